/*
 * Records counts in dd_ckpdb and keeps dd_kcb in line with them. Add reads the stock row, stores
 * the quantity before, the count and their difference, then overwrites the stock; Delete applies
 * the negated difference through StockStore::Move. Each runs in one transaction on the shared
 * connection, so record and stock change together.
 */
#include "masterdata/StocktakeStore.h"

#include "masterdata/StockStore.h"
#include "platform/db/Query.h"

namespace {

const char* const kStockRowSql = "select spmc,xhgg,dw,kcsl from dd_kcb where spbh= :spbh";
const char* const kInsertSql =
    "insert into dd_ckpdb(spbh,spmc,xhgg,dw,kcsl,pdsl,yksl,drq,czy,bzsm )"
    " values(:spbh,:spmc,:xhgg,:dw,:kcsl,:pdsl,:yksl,:drq,:czy,:bzsm )";
const char* const kSetStockSql = "update dd_kcb set kcsl= :sl   where spbh= :spbh";
const char* const kRecordSql = "select spbh,yksl from dd_ckpdb where iid= :iid";
const char* const kDeleteSql = "delete from dd_ckpdb where iid= :iid";

// The parentheses around the three likes are needed: the date conditions are appended with "and",
// which binds tighter than "or" and would otherwise restrict the last like alone.
const char* const kListSql =
    "select * from dd_ckpdb where (spbh like :spbh or  spmc like :spmc or xhgg like :xhgg ) ";
const char* const kFromSql = " and drq>= :rq0 ";
const char* const kToSql = " and drq<= :rq1 ";
const char* const kListOrderSql = " order by iid ";

QString Sql(const char* text) { return QString::fromUtf8(text); }

}  // namespace

bool StocktakeStore::Add(const QString& spbh, double counted, const QString& remark,
                         const QDate& day, const QString& operatorName) {
  Transaction t(conn_);
  Query row(&conn_);
  row.SetSQL(Sql(kStockRowSql));
  row.SetParam("spbh", spbh);
  row.Open();
  if (row.IsEmpty()) return false;
  // With 10 in stock and 7 counted, the record keeps kcsl 10, pdsl 7 and yksl -3, and the stock
  // becomes 7. The old quantity must be read before the stock update, or the difference would be
  // lost.
  const double before = row.AsFloat("kcsl");
  conn_.Execute(Sql(kInsertSql), {{"spbh", spbh},
                                  {"spmc", row.AsString("spmc")},
                                  {"xhgg", row.AsString("xhgg")},
                                  {"dw", row.AsString("dw")},
                                  {"kcsl", before},
                                  {"pdsl", counted},
                                  {"yksl", counted - before},
                                  {"drq", day},
                                  {"czy", operatorName},
                                  {"bzsm", remark}});
  conn_.Execute(Sql(kSetStockSql), {{"sl", counted}, {"spbh", spbh}});
  t.Commit();
  return true;
}

void StocktakeStore::Delete(qint64 iid) {
  const ActionNamed deleting(Undone::Delete);
  Transaction t(conn_);
  Query record(&conn_);
  record.SetSQL(Sql(kRecordSql));
  record.SetParam("iid", iid);
  record.Open();
  // Leaving here keeps a second delete of the same record from moving the stock twice.
  if (record.IsEmpty()) return;
  const double difference = record.AsFloat("yksl");
  // The move is relative, so later movements survive: after a difference of -3, a stock that has
  // since gone from 7 to 5 becomes 8, not the old 10.
  if (difference != 0) StockStore(conn_).Move(record.AsString("spbh"), -difference);
  conn_.Execute(Sql(kDeleteSql), {{"iid", iid}});
  t.Commit();
}

void StocktakeStore::OpenList(Query& list, const QString& filter, const QDate& from,
                              const QDate& to) {
  list.Close();
  QString sql = Sql(kListSql);
  if (from.isValid()) sql += Sql(kFromSql);
  if (to.isValid()) sql += Sql(kToSql);
  list.SetSQL(sql + Sql(kListOrderSql));
  const QString prefix = filter + '%';
  list.SetParam("spbh", prefix).SetParam("spmc", prefix).SetParam("xhgg", prefix);
  // These tests must mirror the ones that built the text, so that a date is bound exactly when its
  // condition is present.
  if (from.isValid()) list.SetParam("rq0", from);
  if (to.isValid()) list.SetParam("rq1", to);
  list.Open();
}
