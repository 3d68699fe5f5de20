/*
 * Keeps the lines of the document being edited in the kind's scratch table, with SQL put together
 * from the kind's table and column names. Lines arrive by typed entry, by picking goods or by
 * copying a stored document, and are then changed or deleted by iid. Several statements have no
 * filter by document number, so the table is meant to hold one document at a time. Names are
 * spliced into the text, while values travel as bound parameters.
 */
#include "salesorders/ScratchLines.h"

#include <QStringList>
#include <algorithm>

#include "salesorders/PendingShims.h"
#include "shell/Global.h"

namespace {

// Statement texts over the kind's tables and columns: %1 scratch table,
// %2 number column, %3 quantity column, %4 amount column.
const char* const kSumSql = "select sum(%3) as expr1001,sum(%4) as expr1002 from %1";
const char* const kCountSql = "select count(*) as expr1001 from %1";
const char* const kSelectSql = "select * from %1 order by iid";
// The column name also serves as the parameter name: with ddbh, "%2= :%2" becomes "ddbh= :ddbh",
// so callers must bind the value under the kind's number column.
const char* const kGoodsLineCountSql =
    "select count(*) as expr1001 from %1 where %2= :%2 and spbh= :spbh";
const char* const kAddQuantitySql = "update  %1 set %3=%3+ :t0 where %2= :%2 and spbh= :spbh";
const char* const kGoodsSql = "select * from dd_spmcb where spbh= :spbh";
const char* const kDeleteLineSql = "delete from %1 where iid= :iid";
const char* const kDeleteAllSql = "delete from %1";
const char* const kStoredSql = "select count(*) as expr1001 from %1 where %2= :%2";
const char* const kRecomputeSql = "update %1 set %4=ifnull(%3,0)*ifnull(dj,0)";
const char* const kLinesSql = "select iid,spbh,%3,%4 from %1 order by iid";
const char* const kMergeSql = "update %1 set %3= :qty,%4= :amount where iid= :iid";
const char* const kFirstStatusSql = "select ddzt from %1 order by iid limit 1";
const char* const kClearGroupsSql = "update %1 set zdjh= :zdjh";
const char* const kNumbersSql = "select iid,%2 from %1 order by iid";
const char* const kGroupSql = "update %1 set zdjh= :zdjh where iid= :iid";
const char* const kLoadStoredSql = "insert into %1(%3) select %3 from %4 where %2= :%2 order by iid";
const char* const kLogSql = "insert into %1(%3,drq) select %3, :drq from %2 where iid= :iid";

// Columns of the deleted-lines logs besides the numbers and drq.
const char* const kLogColumns =
    "khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,%1,dj,%2,czy,bzsm";

}  // namespace

// Turns values for ddbh and dj into "insert into dd_mxbls(ddbh,dj) values(:ddbh,:dj)". The
// parameters carry the column names, so the same Params must be passed to Execute.
QString InsertText(const QString& table, const Params& values) {
  QStringList names, params;
  for (const auto& [name, value] : values) {
    names << name;
    params << QStringLiteral(":") + name;
  }
  return QStringLiteral("insert into %1(%2) values(%3)")
      .arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
}

// The text has no where clause: CopyHeader runs it as it stands to reach the whole table, while
// Change appends its own. The values must not be empty, or nothing would follow "set".
QString UpdateText(const QString& table, const Params& values) {
  QStringList sets;
  for (const auto& [name, value] : values) sets << name + QStringLiteral("= :") + name;
  return QStringLiteral("update %1 set %2").arg(table, sets.join(QLatin1Char(',')));
}

ScratchLines::ScratchLines(const DocEditKind& kind, Connection& conn) : kind_(kind), conn_(conn) {}

ScratchLines::Totals ScratchLines::Sum() const {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kSumSql).arg(kind_.scratchTable, kind_.numberColumn, kind_.qtyColumn,
                                          kind_.amountColumn));
  q.Open();
  return {q.AsFloat(QStringLiteral("expr1001")), q.AsFloat(QStringLiteral("expr1002"))};
}

int ScratchLines::Count() const {
  return conn_.Scalar(QString::fromUtf8(kCountSql).arg(kind_.scratchTable)).toInt();
}

QString ScratchLines::SelectText() const {
  return QString::fromUtf8(kSelectSql).arg(kind_.scratchTable);
}

// For a merging kind, goods already entered under this number only raise the quantity of the
// existing line; otherwise a full row is put together and inserted. The amount is stored as the
// caller passes it, not worked out from quantity and price.
void ScratchLines::AddEntry(const Entry& e) {
  const QString& no = kind_.numberColumn;
  if (kind_.mergeSameGoods &&
      conn_.Scalar(QString::fromUtf8(kGoodsLineCountSql).arg(kind_.scratchTable, no),
                   {{no, e.number}, {QStringLiteral("spbh"), e.code}})
              .toInt() != 0) {
    // Only the quantity changes here. The new entry's price, amount, remark and expected date are
    // not used, and the line keeps its own.
    conn_.Execute(QString::fromUtf8(kAddQuantitySql).arg(kind_.scratchTable, no, kind_.qtyColumn),
                  {{QStringLiteral("t0"), e.quantity}, {no, e.number}, {QStringLiteral("spbh"), e.code}});
    return;
  }
  Params v{{no, e.number}};
  // A kind with a source column gets it written either way; if its entries take no source, the
  // text is empty.
  if (!kind_.sourceColumn.isEmpty())
    v.push_back({kind_.sourceColumn, kind_.entryTakesSource ? e.source : QString()});
  v.insert(v.end(), {{QStringLiteral("spbh"), e.code},
                     {QStringLiteral("spmc"), e.name},
                     {QStringLiteral("xhgg"), e.model},
                     {QStringLiteral("sppyzjh"), PinyinInitials(kind_.initialsFromCode ? e.code : e.name)},
                     {QStringLiteral("dw"), e.unit},
                     {kind_.qtyColumn, e.quantity},
                     {QStringLiteral("dj"), e.price},
                     {kind_.amountColumn, e.amount},
                     {QStringLiteral("czy"), OperatorName}});
  // yjrq and yjsl are named only for kinds with an expected date, so the scratch tables of other
  // kinds need not have these columns.
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjrq"), e.expected});
  v.push_back({QStringLiteral("drq"), e.date});
  v.push_back({QStringLiteral("bzsm"), kind_.entryRemark ? e.remark : QString()});
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjsl"), 0.0});
  // The purchase price is looked up at entry and stored with the line, so a later price change in
  // dd_spmcb does not alter it.
  v.push_back({QStringLiteral("jhdj"), PurchasePriceOf(e.code)});
  Insert(v);
}

ScratchLines::Goods ScratchLines::Goods::FromRow(const Query& row) {
  return {row.AsString(QStringLiteral("spbh")), row.AsString(QStringLiteral("spmc")),
          row.AsString(QStringLiteral("xhgg")), row.AsString(QStringLiteral("dw")),
          row.AsFloat(QStringLiteral("jhdj")),  row.AsFloat(QStringLiteral("xsdj"))};
}

// Suggests a price by the kind's rule; partyCode and settings matter only for LastOrSalesPrice.
// With a last price of 12.5 and a sales price of 15 it returns 12.5; with a last price of 0, or
// the setting strdcjg at "否", it returns 15.
double ScratchLines::OfferedPrice(const Goods& goods, const QString& partyCode,
                                  const TGlobal& settings) const {
  switch (kind_.priceRule) {
    case PriceRule::SalesPrice:
      return goods.salesPrice;
    case PriceRule::PurchasePrice:
      return goods.purchasePrice;
    case PriceRule::LastOrSalesPrice:
      break;
  }
  // The last-price routine is optional in the descriptor, so it is tested before it is called.
  if (settings.strdcjg != QStringLiteral("否") && kind_.lastPrice) {
    const double last = kind_.lastPrice(partyCode, goods.code);
    if (last != 0) return last;
  }
  return goods.salesPrice;
}

// Adds one unit of the picked goods. Where AddEntry would raise the quantity of an existing line,
// this returns false and leaves that line alone, so the caller can tell that nothing was added.
bool ScratchLines::AddPicked(const QString& number, const QString& source, const QDate& date,
                             const Goods& goods, double price) {
  const QString& no = kind_.numberColumn;
  if (kind_.mergeSameGoods &&
      conn_.Scalar(QString::fromUtf8(kGoodsLineCountSql).arg(kind_.scratchTable, no),
                   {{no, number}, {QStringLiteral("spbh"), goods.code}})
              .toInt() != 0)
    return false;
  Params v{{no, number}};
  if (!kind_.sourceColumn.isEmpty())
    v.push_back({kind_.sourceColumn, kind_.entryTakesSource ? source : QString()});
  // The quantity starts at 1, so the amount equals the price: 8.5 gives 8.5.
  v.insert(v.end(), {{QStringLiteral("spbh"), goods.code},
                     {QStringLiteral("spmc"), goods.name},
                     {QStringLiteral("xhgg"), goods.model},
                     {QStringLiteral("sppyzjh"), PinyinInitials(goods.name)},
                     {QStringLiteral("dw"), goods.unit},
                     {kind_.qtyColumn, 1.0},
                     {QStringLiteral("dj"), price},
                     {kind_.amountColumn, 1 * price},
                     {QStringLiteral("czy"), OperatorName}});
  // A picked line has no expected date yet, so yjrq is written as null until Change sets it.
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjrq"), QVariant()});
  v.push_back({QStringLiteral("drq"), date});
  v.push_back({QStringLiteral("bzsm"), QString()});
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjsl"), 0.0});
  // Unlike AddEntry, no lookup is needed: the picked goods already carry their purchase price.
  v.push_back({QStringLiteral("jhdj"), goods.purchasePrice});
  Insert(v);
  return true;
}

double ScratchLines::PurchasePriceOf(const QString& code) const {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kGoodsSql));
  q.SetParam(QStringLiteral("spbh"), code);
  q.Open();
  // An unknown goods code counts as a purchase price of 0, so the entry still goes in.
  return q.IsEmpty() ? 0.0 : q.AsFloat(QStringLiteral("jhdj"));
}

// Overwrites the editable fields of one line with what the caller passes. The amount is not
// checked against quantity times price, and expected is ignored by kinds without that date.
void ScratchLines::Change(qint64 iid, double quantity, double price, double amount,
                          const QString& remark, const QVariant& expected) {
  Params v{{kind_.qtyColumn, quantity},
           {QStringLiteral("dj"), price},
           {kind_.amountColumn, amount},
           {QStringLiteral("bzsm"), remark}};
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjrq"), expected});
  // The set list is built from v alone and the binding from this copy; adding iid to v itself
  // would put it among the updated columns.
  Params all = v;
  all.push_back({QStringLiteral("iid"), iid});
  conn_.Execute(UpdateText(kind_.scratchTable, v) + QStringLiteral(" where iid= :iid"), all);
}

void ScratchLines::Delete(qint64 iid) {
  conn_.Execute(QString::fromUtf8(kDeleteLineSql).arg(kind_.scratchTable), {{QStringLiteral("iid"), iid}});
}

void ScratchLines::Clear() { conn_.Execute(QString::fromUtf8(kDeleteAllSql).arg(kind_.scratchTable)); }

// Copies the line from the scratch table into the kind's log, so it has to run before Delete
// removes that row. Kinds without a log skip it.
void ScratchLines::LogDeleted(qint64 iid, const QDate& date) {
  if (kind_.deletedLog.isEmpty()) return;
  QStringList numbers{QStringLiteral("ddbh")};
  // ddbh is always in the list, and the contains test stops it from being named twice when it is
  // also the number column, as for the sales order; SQL rejects an insert that lists a column
  // twice.
  for (const QString& c : {kind_.numberColumn, kind_.sourceColumn})
    if (!c.isEmpty() && !numbers.contains(c)) numbers << c;
  const QString columns = numbers.join(QLatin1Char(',')) + QLatin1Char(',') +
                          QString::fromUtf8(kLogColumns).arg(kind_.qtyColumn, kind_.amountColumn);
  conn_.Execute(QString::fromUtf8(kLogSql).arg(kind_.deletedLog, kind_.scratchTable, columns),
                {{QStringLiteral("drq"), date}, {QStringLiteral("iid"), iid}});
}

// Looks in the header table, so lines stored without a header do not make a document count as
// stored.
bool ScratchLines::Stored(const QString& number) const {
  const QString& no = kind_.numberColumn;
  return conn_.Scalar(QString::fromUtf8(kStoredSql).arg(kind_.headerTable, no), {{no, number}})
             .toInt() != 0;
}

void ScratchLines::RecomputeAmounts() {
  conn_.Execute(QString::fromUtf8(kRecomputeSql)
                    .arg(kind_.scratchTable, kind_.numberColumn, kind_.qtyColumn, kind_.amountColumn));
}

void ScratchLines::MergeSameGoods() {
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kLinesSql)
               .arg(kind_.scratchTable, kind_.numberColumn, kind_.qtyColumn, kind_.amountColumn));
  q.Open();
  // One entry per goods code, holding the first line found for it. merged marks the entries that
  // took in a later line, so the others are not rewritten.
  struct Kept {
    qint64 iid;
    QString code;
    double qty, amount;
    bool merged;
  };
  std::vector<Kept> kept;
  std::vector<qint64> dropped;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString code = q.AsString(QStringLiteral("spbh"));
    const double qty = q.AsFloat(kind_.qtyColumn), amount = q.AsFloat(kind_.amountColumn);
    // Codes match when CollateText returns 0, not by plain string equality.
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](const Kept& k) { return CollateText(k.code, code) == 0; });
    if (same == kept.end()) {
      kept.push_back({q.AsInteger(QStringLiteral("iid")), code, qty, amount, false});
      continue;
    }
    same->qty += qty;
    same->amount += amount;
    same->merged = true;
    // The earliest line by iid survives with its iid, and later ones are noted for deletion.
    // Nothing is written until the whole result has been read.
    dropped.push_back(q.AsInteger(QStringLiteral("iid")));
  }
  for (const Kept& k : kept)
    if (k.merged)
      conn_.Execute(
          QString::fromUtf8(kMergeSql).arg(kind_.scratchTable, kind_.numberColumn, kind_.qtyColumn,
                                           kind_.amountColumn),
          {{QStringLiteral("qty"), k.qty}, {QStringLiteral("amount"), k.amount}, {QStringLiteral("iid"), k.iid}});
  for (qint64 iid : dropped) Delete(iid);
}

// Writes the same header values onto every scratch line, since the statement has no where clause.
void ScratchLines::CopyHeader(const Params& values) {
  conn_.Execute(UpdateText(kind_.scratchTable, values), values);
}

QString ScratchLines::FirstStatus() const {
  return conn_.Scalar(QString::fromUtf8(kFirstStatusSql).arg(kind_.scratchTable)).toString();
}

// Labels lines in iid order as number, underscore, group. With a group size of 3, seven lines get
// _1 three times, _2 three times and _3 once. A size of 0 or less puts each line in a group of its
// own.
void ScratchLines::AssignPageGroups(int groupSize) {
  conn_.Execute(QString::fromUtf8(kClearGroupsSql).arg(kind_.scratchTable),
                {{QStringLiteral("zdjh"), QString()}});
  Query q(&conn_);
  q.SetSQL(QString::fromUtf8(kNumbersSql).arg(kind_.scratchTable, kind_.numberColumn));
  q.Open();
  int i = 0, n = 1;
  for (q.First(); !q.Eof(); q.Next()) {
    conn_.Execute(QString::fromUtf8(kGroupSql).arg(kind_.scratchTable),
                  {{QStringLiteral("zdjh"), q.AsString(kind_.numberColumn) + QStringLiteral("_") +
                                                QString::number(n)},
                   {QStringLiteral("iid"), q.AsInteger(QStringLiteral("iid"))}});
    if (++i >= groupSize) {
      i = 0;
      ++n;
    }
  }
}

// Adds the stored lines to whatever the scratch table already holds; call Clear first to replace
// them. The sales order's column list leaves out iid, so a scratch iid need not match the stored
// one.
void ScratchLines::LoadStored(const QString& number) {
  const QString& no = kind_.numberColumn;
  conn_.Execute(QString::fromUtf8(kLoadStoredSql)
                    .arg(kind_.scratchTable, no, kind_.storedColumns.join(QLatin1Char(',')),
                         kind_.lineTable),
                {{no, number}});
}

// One Params builds the text and supplies the binding, so column names and values cannot drift
// apart.
void ScratchLines::Insert(const Params& values) {
  conn_.Execute(InsertText(kind_.scratchTable, values), values);
}
