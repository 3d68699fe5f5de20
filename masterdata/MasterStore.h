// Writes and checks customer, supplier and goods records: the editors' saves
// (a goods item together with its stock row), the windows' deletes and the
// category checks. Called by the windows; tested without them.
#pragma once

#include <QStringList>
#include <QVariantMap>
#include <utility>
#include <vector>

#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"
#include "platform/db/Connection.h"

class MasterStore {
 public:
  MasterStore(const MasterKind& kind, Connection& conn) : kind_(kind), conn_(conn) {}

  bool CodeExists(const QString& code) const;
  // The names of the records with that code (the code column's comparison),
  // in entry order; none when no record has it.
  QStringList NamesOf(const QString& code) const;

  // A new record filed under the context's category, with its pinyin initials
  // and category ancestry; goods get their stock row in the same transaction.
  // values: column -> value of every editor field (prices as numbers).
  void Insert(const QVariantMap& values, const CategoryContext& context);
  // The same with the ancestry already read (an import files many records
  // under one category) and the new stock row's quantity (the sheet's).
  void Insert(const QVariantMap& values, const CategoryAncestry& ancestry,
              double stockQuantity = 0);
  // Updates the record of values' code; goods also rename their stock row.
  // The category columns and stock figures stay.
  void Update(const QVariantMap& values);

  // Records filed under the category or anywhere below it (the root: all).
  int CountInSubtree(int categoryId) const;

  // Deletes one record by iid (goods with their stock row).
  void Delete(qint64 iid);
  // Deletes the listed goods, each with its stock row, in one transaction.
  void DeleteGoods(const std::vector<std::pair<QString, qint64>>& codeAndIid);

  // Every unit already stored with a goods item, in text order.
  static QStringList GoodsUnits(Connection& conn);
  // A goods item's stock quantity; 0 when it has no stock row.
  static double StockQuantity(Connection& conn, const QString& spbh);

 private:
  Params ValueParams(const QVariantMap& values) const;
  // Writes the goods names into the code's stock row; the number of rows changed.
  int RenameStockRow(const QVariantMap& values);

  const MasterKind& kind_;
  Connection& conn_;
};
