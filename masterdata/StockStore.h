// Writes the stock table: the one relative move every document save makes,
// the opening stock and the upper and lower limits with their stored status.
#pragma once

#include <QString>
#include <vector>

#include "platform/db/Connection.h"

class Query;

// Makes list a stock list: edits go to dd_kcb, and each row gets the live
// status word kczt2 from its quantity and limits (the stored kczt may be older).
void PrepareStockList(Query& list);

class StockStore {
 public:
  explicit StockStore(Connection& conn) : conn_(conn) {}

  // kcsl = kcsl + n for the goods item, nothing read first and no check: stock
  // may go negative. A document save calls it once per line inside its own
  // transaction. A code without a stock row changes nothing; returns the rows
  // changed.
  int Move(const QString& spbh, double n);

  // Sets the current and the opening quantity. False, and nothing written,
  // when the code has no stock row.
  bool SetOpening(const QString& spbh, double kcsl, double qcsl);

  // Sets the limits of the rows and their stored status word from each row's
  // present quantity, in one transaction.
  void SetLimits(const std::vector<qint64>& iids, double sx, double xx);

  // Ticks or clears the limits dialog's tick on every stock row (the user's
  // 全选, named so).
  void SetAllTicks(bool on);
  // Clears the ticks left from before, as the dialog's list is read: a step of
  // that read, which writes only where a row is ticked (mostly none: then
  // another program's read does not keep the list out).
  void ClearTicks();
  // Stock rows ticked, listed or not.
  int CountTicked();

 private:
  Connection& conn_;
};
