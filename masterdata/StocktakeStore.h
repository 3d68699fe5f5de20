// Stocktaking records: a count sets the stock to the counted quantity and
// keeps the difference; deleting a record takes that difference back.
#pragma once

#include <QDate>
#include <QString>

#include "platform/db/Connection.h"

class Query;

class StocktakeStore {
 public:
  explicit StocktakeStore(Connection& conn) : conn_(conn) {}

  // Records the count of a goods item and sets its stock to the counted
  // quantity, in one transaction. The previous quantity and the goods item's
  // name, model and unit are the stock row's at this moment, so the record's
  // difference is exactly what the stock moved. False, and nothing written,
  // when the code has no stock row.
  bool Add(const QString& spbh, double counted, const QString& remark, const QDate& day,
           const QString& operatorName);

  // Deletes a record and moves the stock back by its difference, in one
  // transaction. A record no longer stored changes nothing.
  void Delete(qint64 iid);

  // Opens the list of records whose code, name or model begins with the filter,
  // between the two days (a null date leaves that end open), in entry order.
  static void OpenList(Query& list, const QString& filter, const QDate& from, const QDate& to);

 private:
  Connection& conn_;
};
