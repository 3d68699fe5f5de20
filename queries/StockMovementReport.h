// The stock movement report "进销存报表": per goods item with a stock row, the
// stock at the start of a period, what came in, went back, went out and came
// back within it, and the closing quantity valued at the goods' current
// purchase price. A run rebuilds the work table dd_jxcb, which keeps the last
// run's rows until the next one.
#pragma once

#include <QString>

#include "queries/QueryPeriod.h"

class Connection;
class ProgressSink;
class Query;

class StockMovementReport {
 public:
  explicit StockMovementReport(Connection& conn) : conn_(conn) {}

  // The period the window opens with: the month of today.
  static QueryPeriod DefaultPeriod(const QDate& today) { return MonthOf(today); }

  // Rebuilds dd_jxcb for the stock rows whose goods code or name contains
  // goodsFilter (typed "%" and "_" are wildcards; empty: every stock row),
  // over the period fromText..toText. Both dates are read before dd_jxcb is
  // touched (a Refusal leaves the previous run in place); the rebuild is one
  // transaction.
  void Rebuild(const QString& goodsFilter, const QString& fromText, const QString& toText,
               ProgressSink& progress);

  // Opens the report as shown: the rows with an opening quantity or a
  // movement, by goods code and name.
  static void OpenDisplay(Query& display);

 private:
  Connection& conn_;
};
