// A list in an order that leaves no ties, read from one of its rows on: the
// list's own statement with, in its own where, the rows at or past that row
// written out term by term (each term's direction and collation; nulls first
// ascending, last descending), the first term bounding the read so that the
// order's index seeks to the row rather than walking every row before it.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/StepRow.h"

class OrderSeek {
 public:
  using Row = std::vector<QVariant>;
  struct Term {
    QString column;    // the field as the select names it
    QString compared;  // the column as its order compares it, collation included
    bool descending = false;
    int field = -1;  // where the select's rows hold it
  };

  // The seek for sql (a select in an order that leaves no ties, with params)
  // whose rows have fields; nullopt where a term of its order is no field of
  // the select, or where a read from a row would sort what the list's own
  // read takes from an index (it would gain nothing).
  static std::optional<OrderSeek> For(Connection& conn, const QString& sql, const Params& params,
                                      const QStringList& fields);

  const std::vector<Term>& Terms() const { return terms_; }
  // Whether the list's own read sorts its rows (so does every read from a row).
  bool Sorts() const { return sorts_; }
  // Whether it sorts every row, so that each read from a row sorts all the
  // rows past it again (no index gives even the first term's order).
  bool SortsEveryRow() const { return sortsEvery_; }
  // The order's values of a row of the list (held, or of a statement under way).
  Row TermsOf(const Row& row) const;
  Row TermsOf(const StepRow& row) const;
  // The statements that read, in the order, the rows at the row whose order
  // values are terms (with at) or past it: one, or two where a descending
  // first term leaves its nulls after every other row; an empty statement
  // where the condition has no place in the list's.
  std::vector<std::pair<QString, Params>> RowsFrom(const Row& terms, bool at) const;

 private:
  OrderSeek(QString sql, Params params, std::vector<Term> terms)
      : sql_(std::move(sql)), params_(std::move(params)), terms_(std::move(terms)) {}

  QString sql_;
  Params params_;
  std::vector<Term> terms_;
  bool sorts_ = false;
  bool sortsEvery_ = false;
};
