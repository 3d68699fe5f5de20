/*
 * Works on the lines of a document being edited, which live in the scratch table of its kind;
 * totals, counts and status are queried from there instead of being cached. The statements are
 * written once with names in braces, and KindSql puts in the tables and columns of the
 * DocEditKind. Lines come in through AddEntry, AddPicked or LoadStored. LogDeleted copies a line
 * out of the scratch table, so it has to run before Delete, and MergeSameGoods sums the amounts as
 * they stand, so RecomputeAmounts belongs before it.
 */
#include "documents/ScratchLines.h"

#include <QStringList>
#include <algorithm>
#include <unordered_map>

#include "documents/PrintBuffers.h"
#include "platform/db/StatementText.h"
#include "shell/Global.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

// Statement texts over the kind's names: {scratch}, {header}, {lines} the
// tables, {no} the number column, {qty} and {amount} the line figures.
const char* const kSumSql =
    "select sum({qty}) as expr1001,sum({amount}) as expr1002 from {scratch}";
const char* const kCountSql = "select count(*) as expr1001 from {scratch}";
const char* const kSelectSql = "select * from {scratch} order by iid";
const char* const kGoodsLineCountSql =
    "select count(*) as expr1001 from {scratch} where {no}= :{no} and spbh= :spbh";
const char* const kAddQuantitySql =
    "update  {scratch} set {qty}=exact_number({qty}+ :t0) where {no}= :{no} and spbh= :spbh";
const char* const kGoodsSql = "select * from dd_spmcb where spbh= :spbh";
const char* const kDeleteLineSql = "delete from {scratch} where iid= :iid";
const char* const kDeleteAllSql = "delete from {scratch}";
const char* const kStoredSql =
    "select (select count(*) from {header} where {no}= :{no})+"
    "(select count(*) from {lines} where {no}= :{no}) as expr1001";
const char* const kClearLogSql = "delete from %1";
// The amount a line is stored with: its quantity times its price. The save
// and the print apply it to every line; a merged line gets it at once.
const char* const kRecomputeSql =
    "update {scratch} set {amount}=exact_number(ifnull({qty},0)*ifnull(dj,0))";
// Put after kRecomputeSql to limit the update to the lines of one goods.
const char* const kOfGoodsWhere = " where {no}= :{no} and spbh= :spbh";
// The order by iid makes the earliest line of a goods the one MergeSameGoods keeps.
const char* const kLinesSql = "select iid,spbh,{qty},dj,{amount} from {scratch} order by iid";
const char* const kMergeSql =
    "update {scratch} set {qty}= :qty,dj= :dj,{amount}= :amount where iid= :iid";
const char* const kFirstStatusSql = "select ddzt from {scratch} order by iid limit 1";
// %1 stands twice, so the column list of the insert and that of the select cannot drift apart.
const char* const kLoadStoredSql =
    "insert into {scratch}(%1) select %1 from {lines} where {no}= :{no} order by iid";
const char* const kLogSql = "insert into %1(%2,drq) select %2, :drq from {scratch} where iid= :iid";

// Columns of the deleted-lines logs besides the numbers and drq.
const char* const kLogColumns =
    "khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,{qty},dj,{amount},czy,bzsm";

}  // namespace

// Table and column names cannot be bound as parameters, so they go in as text. A name behind a
// colon is replaced too: "{no}= :{no}" becomes "cgdh= :cgdh", which is why callers bind the number
// under kind.numberColumn. Markers such as %1 stay for a later arg call.
QString KindSql(const DocEditKind& kind, const char* text) {
  QString sql = QString::fromUtf8(text);
  sql.replace(QStringLiteral("{scratch}"), kind.scratchTable)
      .replace(QStringLiteral("{header}"), kind.headerTable)
      .replace(QStringLiteral("{lines}"), kind.lineTable)
      .replace(QStringLiteral("{no}"), kind.numberColumn)
      .replace(QStringLiteral("{qty}"), kind.qtyColumn)
      .replace(QStringLiteral("{amount}"), kind.amountColumn);
  return sql;
}

ScratchLines::ScratchLines(const DocEditKind& kind, Connection& conn, const QString& operatorName)
    : kind_(kind), conn_(conn), operator_(operatorName) {}

// Over an empty table the query still gives one row, with null sums that are read as 0.
ScratchLines::Totals ScratchLines::Sum() const {
  Query q(&conn_);
  q.SetSQL(KindSql(kind_, kSumSql));
  q.Open();
  return {q.AsFloat(QStringLiteral("expr1001")), q.AsFloat(QStringLiteral("expr1002"))};
}

int ScratchLines::Count() const { return conn_.Scalar(KindSql(kind_, kCountSql)).toInt(); }

QString ScratchLines::SelectText() const { return KindSql(kind_, kSelectSql); }

// On a merging kind a goods already listed just gets the quantity added; the line keeps its own
// price, name and remark. A line of 5 at 2.00 and an entry of 3 at 2.50 give 8 at 2.00, amount 16.
// Otherwise a new line is inserted with the amount as entered.
void ScratchLines::AddEntry(const Entry& e) {
  const QString& no = kind_.numberColumn;
  const Params goods{{no, e.number}, {QStringLiteral("spbh"), e.code}};
  if (kind_.mergeSameGoods &&
      conn_.Scalar(KindSql(kind_, kGoodsLineCountSql), goods).toInt() != 0) {
    // The merged line shows at once the amount the save will store for it.
    Transaction t(conn_);
    Params added{{QStringLiteral("t0"), e.quantity}};
    added.insert(added.end(), goods.begin(), goods.end());
    conn_.Execute(KindSql(kind_, kAddQuantitySql), added);
    // Has to follow the quantity update, since it reads the quantity from the table; before it,
    // the amount would be that of the old quantity.
    conn_.Execute(KindSql(kind_, kRecomputeSql) + KindSql(kind_, kOfGoodsWhere), goods);
    t.Commit();
    return;
  }
  Params v{{no, e.number}};
  // A kind with a source column that does not take the entry's source still writes the column, as
  // empty text.
  if (!kind_.sourceColumn.isEmpty())
    v.push_back({kind_.sourceColumn, kind_.entryTakesSource ? e.source : QString()});
  v.insert(v.end(),
           {{QStringLiteral("spbh"), e.code},
            {QStringLiteral("spmc"), e.name},
            {QStringLiteral("xhgg"), e.model},
            {QStringLiteral("sppyzjh"), PinyinInitials(kind_.initialsFromCode ? e.code : e.name)},
            {QStringLiteral("dw"), e.unit},
            {kind_.qtyColumn, e.quantity},
            {QStringLiteral("dj"), e.price},
            {kind_.amountColumn, e.amount},
            {QStringLiteral("czy"), operator_}});
  // The insert names its columns after these values, so yjrq, and yjsl further down, may go in
  // just for kinds whose scratch table has them.
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjrq"), e.expected});
  v.push_back({QStringLiteral("drq"), e.date});
  v.push_back({QStringLiteral("bzsm"), kind_.entryRemark ? e.remark : QString()});
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjsl"), 0.0});
  // Looked up as the line is entered and stored with it, so a later change of the goods' price
  // does not alter the line.
  v.push_back({QStringLiteral("jhdj"), PurchasePriceOf(e.code)});
  Insert(v);
}

// Two rules answer straight from the goods. LastOrSalesPrice leaves the switch and tries the
// party's last price before the sales price.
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
  // Any setting but 否 keeps the last price in use. The kind may come without a lastPrice function,
  // so that is tested before the call.
  if (settings.strdcjg != QStringLiteral("否") && kind_.lastPrice) {
    const double last = kind_.lastPrice(partyCode, goods.code);
    // 0 counts as no last price and falls through to the sales price.
    if (last != 0) return last;
  }
  return goods.salesPrice;
}

// Unlike AddEntry, it refuses a goods already listed on a merging kind: it returns false and
// leaves the table as it was. A new line starts with quantity 1, so its amount equals the price,
// and takes jhdj from the goods passed in without another query.
bool ScratchLines::AddPicked(const QString& number, const QString& source, const QDate& date,
                             const Goods& goods, double price) {
  const QString& no = kind_.numberColumn;
  if (kind_.mergeSameGoods && conn_.Scalar(KindSql(kind_, kGoodsLineCountSql),
                                           {{no, number}, {QStringLiteral("spbh"), goods.code}})
                                      .toInt() != 0)
    return false;
  Params v{{no, number}};
  if (!kind_.sourceColumn.isEmpty())
    v.push_back({kind_.sourceColumn, kind_.entryTakesSource ? source : QString()});
  v.insert(v.end(), {{QStringLiteral("spbh"), goods.code},
                     {QStringLiteral("spmc"), goods.name},
                     {QStringLiteral("xhgg"), goods.model},
                     {QStringLiteral("sppyzjh"), PinyinInitials(goods.name)},
                     {QStringLiteral("dw"), goods.unit},
                     {kind_.qtyColumn, 1.0},
                     {QStringLiteral("dj"), price},
                     {kind_.amountColumn, 1 * price},
                     {QStringLiteral("czy"), operator_}});
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjrq"), QVariant()});
  v.push_back({QStringLiteral("drq"), date});
  v.push_back({QStringLiteral("bzsm"), QString()});
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjsl"), 0.0});
  v.push_back({QStringLiteral("jhdj"), goods.purchasePrice});
  Insert(v);
  return true;
}

double ScratchLines::PurchasePriceOf(const QString& code) const {
  return GoodsPurchasePrice(conn_, code);
}

// Rounds to two decimals, so 3 at 0.333 gives 1.00. RecomputeAmounts does not round this way, so
// the two can give different amounts for one line.
void RoundTypedAmount(const DocEditKind& kind, Query& line) {
  line.SetValue(
      kind.amountColumn,
      RoundToDecimals(line.AsFloat(kind.qtyColumn) * line.AsFloat(QStringLiteral("dj")), 2));
}

// A code without a goods row gives 0 instead of a read from an empty result.
double GoodsPurchasePrice(Connection& conn, const QString& code) {
  Query q(&conn);
  q.SetSQL(QString::fromUtf8(kGoodsSql));
  q.SetParam(QStringLiteral("spbh"), code);
  q.Open();
  return q.IsEmpty() ? 0.0 : q.AsFloat(QStringLiteral("jhdj"));
}

// Stores the amount as given, without checking it against quantity times price.
void ScratchLines::Change(qint64 iid, double quantity, double price, double amount,
                          const QString& remark, const QVariant& expected) {
  Params v{{kind_.qtyColumn, quantity},
           {QStringLiteral("dj"), price},
           {kind_.amountColumn, amount},
           {QStringLiteral("bzsm"), remark}};
  if (kind_.expectedDate) v.push_back({QStringLiteral("yjrq"), expected});
  // UpdateText makes its set list from v, so iid goes into a second list that is just bound; in v
  // it would be set as a column as well.
  Params all = v;
  all.push_back({QStringLiteral("iid"), iid});
  conn_.Execute(UpdateText(kind_.scratchTable, v) + QStringLiteral(" where iid= :iid"), all);
}

void ScratchLines::Delete(qint64 iid) {
  conn_.Execute(KindSql(kind_, kDeleteLineSql), {{QStringLiteral("iid"), iid}});
}

void ScratchLines::Clear() { conn_.Execute(KindSql(kind_, kDeleteAllSql)); }

// Copies the line by its iid, so the line must still be in the scratch table. The log's drq is the
// date passed in, not the line's own. Kinds without a log do nothing.
void ScratchLines::LogDeleted(qint64 iid, const QDate& date) {
  if (kind_.deletedLog.isEmpty()) return;
  // ddbh always leads; the kind's number and source columns follow if they are set and not listed
  // yet. Number cgdh with source ddbh gives "ddbh,cgdh". A name listed twice would make the insert
  // fail.
  QStringList numbers{QStringLiteral("ddbh")};
  for (const QString& c : {kind_.numberColumn, kind_.sourceColumn})
    if (!c.isEmpty() && !numbers.contains(c)) numbers << c;
  // kLogColumns goes through KindSql by itself, because arg puts it into kLogSql after the braces
  // there have been replaced.
  const QString columns =
      numbers.join(QLatin1Char(',')) + QLatin1Char(',') + KindSql(kind_, kLogColumns);
  conn_.Execute(KindSql(kind_, kLogSql).arg(kind_.deletedLog, columns),
                {{QStringLiteral("drq"), date}, {QStringLiteral("iid"), iid}});
}

void ScratchLines::ClearLog() {
  if (!kind_.deletedLog.isEmpty())
    conn_.Execute(QString::fromUtf8(kClearLogSql).arg(kind_.deletedLog));
}

// Adds up header and line rows, so a number counts as stored even when just one of the two tables
// holds it.
bool ScratchLines::Stored(const QString& number) const {
  const QString& no = kind_.numberColumn;
  return conn_.Scalar(KindSql(kind_, kStoredSql), {{no, number}}).toInt() != 0;
}

// Covers the whole scratch table in one update; a null quantity or price counts as 0.
void ScratchLines::RecomputeAmounts() { conn_.Execute(KindSql(kind_, kRecomputeSql)); }

// Reads the lines first and writes afterwards: the earliest line of a goods takes the sums, and
// the later ones are deleted. It opens no transaction itself, so one around the call is needed for
// its updates and deletes to stand or fall together.
void ScratchLines::MergeSameGoods() {
  Query q(&conn_);
  q.SetSQL(KindSql(kind_, kLinesSql));
  q.Open();
  struct Kept {
    qint64 iid;
    QString code;
    double qty, amount, price;
    bool merged, pricesDiffer;
  };
  std::vector<Kept> kept;
  std::unordered_map<QString, size_t> keptOf;  // by the code as the database compares it
  std::vector<qint64> dropped;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString code = q.AsString(QStringLiteral("spbh"));
    const double qty = q.AsFloat(kind_.qtyColumn), amount = q.AsFloat(kind_.amountColumn);
    const double price = q.AsFloat(QStringLiteral("dj"));
    // The size before the push_back is the index the new entry gets. Indexes are stored rather
    // than pointers because kept may move its entries as it grows.
    const auto [at, isNew] = keptOf.try_emplace(EqualityKey(code), kept.size());
    if (isNew) {
      kept.push_back({q.AsInteger(QStringLiteral("iid")), code, qty, amount, price, false, false});
      continue;
    }
    Kept& same = kept[at->second];
    same.qty = CheckedSum(same.qty, qty);
    same.amount = CheckedSum(same.amount, amount);
    same.merged = true;
    // Compares with the price of the kept line, which does not change during the loop; one
    // differing line is enough to set the flag for good.
    same.pricesDiffer = same.pricesDiffer || price != same.price;
    dropped.push_back(q.AsInteger(QStringLiteral("iid")));
  }
  // Lines of 2 at 10 and 3 at 12 become quantity 5, amount 56 and price 11.2. Quantities that
  // cancel out, such as 5 and -5, would divide by zero, so the kept line's price stays.
  for (const Kept& k : kept) {
    if (!k.merged) continue;
    // Differing prices become the one that gives the summed amount, so a
    // later re-save (amount := quantity x price) keeps it.
    const double price = k.pricesDiffer && k.qty != 0 ? k.amount / k.qty : k.price;
    conn_.Execute(KindSql(kind_, kMergeSql), {{QStringLiteral("qty"), k.qty},
                                              {QStringLiteral("dj"), price},
                                              {QStringLiteral("amount"), k.amount},
                                              {QStringLiteral("iid"), k.iid}});
  }
  // Last, when the kept lines already hold the sums.
  for (qint64 iid : dropped) Delete(iid);
}

// Without a where clause, so each scratch line gets the same header values.
void ScratchLines::CopyHeader(const Params& values) {
  conn_.Execute(UpdateText(kind_.scratchTable, values), values);
}

// Takes the status of the earliest line for the whole document.
QString ScratchLines::FirstStatus() const {
  return conn_.Scalar(KindSql(kind_, kFirstStatusSql)).toString();
}

// The leading :: reaches the free function, which this method's own name would hide. The empty
// condition covers the whole scratch table, and the last key it returns is dropped.
void ScratchLines::AssignPageGroups(int groupSize) {
  ::AssignPageGroups(conn_, kind_.scratchTable, kind_.numberColumn, QString(), {}, groupSize);
}

// Adds to what the scratch table holds; Reload is the form that replaces it.
void ScratchLines::LoadStored(const QString& number) {
  const QString& no = kind_.numberColumn;
  conn_.Execute(KindSql(kind_, kLoadStoredSql).arg(kind_.storedColumns.join(QLatin1Char(','))),
                {{no, number}});
}

// Clearing and loading share one transaction, so an emptied scratch table is not committed without
// the stored lines.
void ScratchLines::Reload(const QString& number) {
  Transaction t(conn_);
  Clear();
  LoadStored(number);
  t.Commit();
}

void ScratchLines::Insert(const Params& values) {
  conn_.Execute(InsertText(kind_.scratchTable, values), values);
}
