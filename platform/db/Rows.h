// Row-at-a-time access for stores that walk or write many rows and keep
// none of them (sums, builds), where a buffered Query would hold them all:
// a select stepped once from its first row to its last (Rows), and one
// statement run again and again with its values bound by position
// (RepeatedStatement).
#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/Connection.h"

// The rows of a select, stepped once. The statement is the connection's
// cached one: read on to the end (or drop the cursor) before the same text
// runs again.
class Rows {
 public:
  Rows(Connection& conn, const QString& sql, const Params& params = {});
  ~Rows();
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  // Steps to the next row; false after the last.
  bool Next();

  // The columns of the current row, by position from 0.
  bool IsNull(int col) const;
  QString Text(int col) const;  // "" where the column has no value
  // The text's bytes (UTF-8), valid until the cursor moves.
  QByteArrayView Utf8(int col) const;
  double Number(int col) const;  // 0 where the column has no value
  std::optional<double> OptionalNumber(int col) const;
  // The first ten characters read as "yyyy-MM-dd"; a null date where they
  // are no date.
  QDate Date(int col) const;

 private:
  Connection& conn_;
  sqlite3_stmt* stmt_;
};

// One statement run once per row with its values bound by position (1 for
// the first parameter of the text), compiled once: the bulk writes of a
// build. A value stays bound until it is bound again, so what every row
// shares is bound once. The statement is the connection's cached one.
class RepeatedStatement {
 public:
  RepeatedStatement(Connection& conn, const QString& sql);
  RepeatedStatement(const RepeatedStatement&) = delete;
  RepeatedStatement& operator=(const RepeatedStatement&) = delete;

  void Bind(int index, const QString& text);
  void Bind(int index, double number);
  void Bind(int index, const std::optional<double>& number);  // no value: null
  void Bind(int index, const QDate& date);                    // "yyyy-MM-dd"; a null date: null
  void BindNull(int index);
  // Runs the statement with the values bound now; the values stay bound.
  void Run();

 private:
  void Check(int rc) const;

  Connection& conn_;
  sqlite3_stmt* stmt_;
};
