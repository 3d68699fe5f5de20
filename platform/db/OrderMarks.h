// Marks along a long list read in an order that leaves no ties: the order's
// values of every 256th row, taken by one walk of the whole list on a
// read connection of its own off the UI thread, which gives way to every
// write of the program's connection (ReadsGiveWay.h). A page far down the
// list is then read from the mark at or before it: a seek through the
// order's index to the mark and a step over fewer than 256 rows, not a
// walk over every row before it. The marks hold only while the database is
// as the walk read it: a write since the walk began, the program's or
// another program's, drops them, and the pages are read by their place
// until a new walk has ended.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/OrderSeek.h"

class OrderMarks {
 public:
  using Row = std::vector<QVariant>;

  // Marks for sql (a select in an order that leaves no ties, with params)
  // over conn's file, whose rows have fields; nullptr where they cannot be
  // had: an order term that is no field of the select, a database without a
  // file or inside a transaction another connection does not see.
  static std::unique_ptr<OrderMarks> For(Connection& conn, const QString& sql, const Params& params,
                                         const QStringList& fields);
  ~OrderMarks();
  OrderMarks(const OrderMarks&) = delete;
  OrderMarks& operator=(const OrderMarks&) = delete;

  // Whether the walk has ended and nothing was written since it began.
  bool Hold() const;
  // Whether the marks are of no more use: the walk failed, or something was
  // written since it began (a new walk is wanted).
  bool Spent() const;
  // The rows [first, first + rows) read from the mark at or before first (as
  // many as there are); nullopt when the marks do not hold. A walk under way
  // is waited for to reach the mark where it has fewer rows to go than
  // stepsElsewhere, the rows a read at the page's place would step over;
  // otherwise nullopt too.
  std::optional<std::vector<Row>> ReadPage(int first, int rows, int stepsElsewhere) const;

  // The fewest rows of a list that are marked once its count is known
  // (fewer are read by their place quickly enough; a list is marked from its
  // open on, before its count).
  static int FromRows();
  // The most rows a read at a page's place steps over: a page nearer an end
  // is read so (a tenth of FromRows).
  static int SteppedAtMost() { return FromRows() / 10; }
  // The rows of a part of the walk, and of any read of a list in parts
  // (a find past the rows read).
  static int PartRows();
  // Every how many rows a mark is taken (256), FromRows (50,000) and the
  // rows of a part of the walk (65,536).
  static void SetSpacing(int every, int fromRows, int partRows = 65'536);
  // Called on the walk's thread with each statement of a walk as it ends
  // (tests count its sorts and steps).
  static std::function<void(sqlite3_stmt*)> AfterPart;
  // What the database's changes stand at, as this connection sees them (our
  // own writes and other programs' commits): reads in parts compare them.
  static std::optional<std::pair<qint64, qint64>> Changes(Connection& conn);

 private:
  struct Walk;
  OrderMarks(Connection& conn, OrderSeek seek);
  static void Take(const std::shared_ptr<Walk>& walk);

  Connection& conn_;
  OrderSeek seek_;                                    // the list's select, read from a mark
  std::optional<std::pair<qint64, qint64>> changes_;  // as the walk began
  std::shared_ptr<Walk> walk_;
  std::thread worker_;
};
