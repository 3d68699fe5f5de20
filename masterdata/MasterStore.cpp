/*
 * Writes and counts the master records of whichever kind the store was built with, taking tables,
 * columns and most statements from kind_. An editor's values travel as a column-to-value map;
 * ValueParams turns it into bound parameters, to which Insert adds the category ancestry. Goods
 * also have a row in dd_kcb, joined by spbh rather than by iid, so their insert, update and delete
 * touch both tables inside one transaction that ends with Commit.
 */
#include "masterdata/MasterStore.h"

#include "platform/db/Query.h"
#include "platform/db/Rows.h"
#include "shell/common/HzSpell.h"
#include "shell/common/temp.h"

namespace {

const char* const kStockInsertSql =
    "insert into dd_kcb(spbh,spmc,xhgg,sppyzjh,dw,kcsl,dj,kcje,kczt,sx,xx)"
    " values(:spbh,:spmc,:xhgg,:sppyzjh,:dw,:kcsl,:dj,:kcje,:kczt,:sx,:xx)";
const char* const kStockRenameSql =
    "update  dd_kcb set spmc= :spmc,xhgg= :xhgg,sppyzjh= :sppyzjh,dw= :dw where spbh= :spbh";
const char* const kStockDeleteSql = "delete from dd_kcb where spbh= :spbh";
const char* const kDeleteSql = "delete from %1 where iid= :iid";
const char* const kCodeOfIidSql = "select %1 from %2 where iid= :iid";
const char* const kNamesOfCodeSql = "select %1 from %2 where %3= :code order by iid";
const char* const kCountAllSql = "select count(*) from %1";
// A record matches when the id stands in any one of these nine columns, so the count needs no walk
// through the category tree. A record is counted once even if several columns match.
const char* const kCountSubtreeSql =
    "select count(*) from %1 where ( fid= :id or jiid= :id or fid2= :id or fid3= :id or "
    "fid4= :id or fid5= :id or fid6= :id or fid7= :id or fid8= :id )";
const char* const kUnitsSql = "select distinct dw from dd_spmcb order by dw";
const char* const kStockQuantitySql = "select kcsl from dd_kcb where spbh= :spbh";

QString Sql(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The map's keys become the parameter names, so they must be the names that insertSql and
// updateSql bind. The initials are computed here from the name field, which keeps them in step
// with the name on every insert and update.
Params MasterStore::ValueParams(const QVariantMap& values) const {
  Params p;
  for (auto it = values.begin(); it != values.end(); ++it) p.push_back({it.key(), it.value()});
  p.push_back({QStringLiteral("pyzjh"), PinyinInitials(values.value(kind_.nameField).toString())});
  return p;
}

bool MasterStore::CodeExists(const QString& code) const {
  return conn_.Scalar(kind_.countSql, {{kind_.codeField, code}}).toInt() != 0;
}

QStringList MasterStore::NamesOf(const QString& code) const {
  QStringList names;
  for (Rows rows(conn_, Sql(kNamesOfCodeSql).arg(kind_.nameField, kind_.table, kind_.codeField),
                 {{QStringLiteral("code"), code}});
       rows.Next();)
    names << rows.Text(0);
  return names;
}

void MasterStore::Insert(const QVariantMap& values, const CategoryContext& context) {
  // The ancestry is read (and a bad context refused) before anything is written.
  Insert(values, ComputeAncestry(conn_, kind_.categoryTable, context));
}

// The update inside RenameStockRow doubles as the existence test: 0 changed rows means the code
// has no stock row and one is inserted. With an existing row the rename is all that happens, and
// stockQuantity is not used. A new row starts with price and amount 0, upper limit 50 and lower
// limit 10.
void MasterStore::Insert(const QVariantMap& values, const CategoryAncestry& ancestry,
                         double stockQuantity) {
  Params p = ValueParams(values);
  for (auto& a : ancestry.AsParams()) p.push_back(a);

  Transaction t(conn_);
  conn_.Execute(kind_.insertSql, p);
  // A stock row the code already has (its movements, its limits) is kept and
  // renamed; a second one would count the goods twice.
  if (kind_.IsGoods() && RenameStockRow(values) == 0) {
    conn_.Execute(Sql(kStockInsertSql),
                  {{"spbh", values.value("spbh")},
                   {"spmc", values.value("spmc")},
                   {"xhgg", values.value("xhgg")},
                   {"sppyzjh", PinyinInitials(values.value("spmc").toString())},
                   {"dw", values.value("dw")},
                   {"kcsl", stockQuantity},
                   {"dj", 0.0},
                   {"kcje", 0.0},
                   {"kczt", QStringLiteral("正常")},
                   {"sx", 50.0},
                   {"xx", 10.0}});
  }
  t.Commit();
}

// Touches only the descriptive columns, so quantity, price and limits keep their values. Insert
// depends on the returned count; Update ignores it, so goods without a stock row get none there.
int MasterStore::RenameStockRow(const QVariantMap& values) {
  return conn_.Execute(Sql(kStockRenameSql),
                       {{"spmc", values.value("spmc")},
                        {"xhgg", values.value("xhgg")},
                        {"sppyzjh", PinyinInitials(values.value("spmc").toString())},
                        {"dw", values.value("dw")},
                        {"spbh", values.value("spbh")}});
}

void MasterStore::Update(const QVariantMap& values) {
  Transaction t(conn_);
  conn_.Execute(kind_.updateSql, ValueParams(values));
  if (kind_.IsGoods()) RenameStockRow(values);
  t.Commit();
}

int MasterStore::CountInSubtree(int categoryId) const {
  // Id 0 is the root. It is answered without a category condition, so records count whatever their
  // category columns hold.
  if (categoryId == 0) return conn_.Scalar(Sql(kCountAllSql).arg(kind_.table)).toInt();
  return conn_.Scalar(Sql(kCountSubtreeSql).arg(kind_.table), {{"id", categoryId}}).toInt();
}

void MasterStore::Delete(qint64 iid) {
  const ActionNamed deleting(Undone::Delete);
  Transaction t(conn_);
  if (kind_.IsGoods()) {
    // The code has to be read before the record goes, because the stock row is found by code and
    // the iid leads nowhere once its record is deleted. A null result leaves the stock table
    // alone.
    const QVariant code =
        conn_.Scalar(Sql(kCodeOfIidSql).arg(kind_.codeField, kind_.table), {{"iid", iid}});
    if (!code.isNull()) conn_.Execute(Sql(kStockDeleteSql), {{"spbh", code}});
  }
  conn_.Execute(Sql(kDeleteSql).arg(kind_.table), {{"iid", iid}});
  t.Commit();
}

void MasterStore::DeleteGoods(const std::vector<std::pair<QString, qint64>>& codeAndIid) {
  const ActionNamed deleting(Undone::Delete);
  Transaction t(conn_);
  // The two deletes use the pair's halves independently and nothing here checks that they belong
  // together, so the caller must take both from the same record.
  for (const auto& [spbh, iid] : codeAndIid) {
    conn_.Execute(Sql(kStockDeleteSql), {{"spbh", spbh}});
    conn_.Execute(Sql(kDeleteSql).arg(QStringLiteral("dd_spmcb")), {{"iid", iid}});
  }
  t.Commit();
}

QStringList MasterStore::GoodsUnits(Connection& conn) {
  QStringList units;
  Query q(&conn);
  q.SetSQL(Sql(kUnitsSql));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) units << q.AsString(QStringLiteral("dw"));
  return units;
}

double MasterStore::StockQuantity(Connection& conn, const QString& spbh) {
  return conn.Scalar(Sql(kStockQuantitySql), {{"spbh", spbh}}).toDouble();
}
