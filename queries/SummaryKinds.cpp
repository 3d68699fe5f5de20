#include "queries/SummaryKinds.h"

#include <QRegularExpression>
#include <QStringList>

#include "documents/DocPeriod.h"

namespace {

using columns::C;

const char* const kSummarySql = "select %1,%2 from %3 where %4 group by %5 order by %6";
const char* const kTotalsSql = "select %1 from %2 where %3";
// The goods columns, in the summary index's leading order.
const char* const kGoodsTuple = "spbh,spmc,xhgg";
// The limit keeps the text out of the distinct read, which SQLite would
// otherwise test on every line before it skips to the next goods item.
const char* const kMatchedGoods =
    "spbh in (select spbh from (select distinct %1 from %2 limit -1) where %3)";
const char* const kLinesWithoutCode = "select exists(select 1 from %1 where spbh is null)";
// How many goods records the text matches, of how many: the goods records
// stand in for the lines' goods to judge which read is quicker, never for
// what is found.
const char* const kGoodsMatched = "select count(*) from dd_spmcb where %1";
const char* const kGoodsAll = "select count(*) from dd_spmcb";
// The summed amounts' columns: years of sales run to eleven digits and two decimals.
const int kAmountWidth = 110;
// A text matching one goods item in this many or more finds a screen of
// groups sooner among the first lines than the distinct read takes.
const int kCommonText = 16;

// The main filter Edit1: its text against each column, in every run.
DocFilterSpec MainFilter(const char* caption, std::vector<PartyColumn> columns) {
  DocFilterSpec f;
  f.partyComponent = QStringLiteral("Edit1");
  f.partyCaption = QString::fromUtf8(caption);
  f.party = std::move(columns);
  f.partyAlways = true;
  f.lookup = false;
  return f;
}

std::vector<PartyColumn> Goods(Match nameMatch) {
  return {{QStringLiteral("spbh"), Match::Prefix},
          {QStringLiteral("spmc"), nameMatch},
          {QStringLiteral("xhgg"), nameMatch}};
}

std::vector<PartyColumn> Party(Match nameMatch) {
  return {{QStringLiteral("khbh"), Match::Prefix}, {QStringLiteral("khmc"), nameMatch}};
}

// The optional party filter Edit4 of the two customer- or supplier-and-goods members.
FilterField PartyField(const char* caption, Match nameMatch) {
  return filters::AnyOf(QStringLiteral("Edit4"), QString::fromUtf8(caption), Party(nameMatch));
}

SummaryKind Sales(const char* unit, const char* caption, const char* table) {
  SummaryKind k;
  k.unit = QString::fromLatin1(unit);
  k.caption = QString::fromUtf8(caption);
  k.table = QString::fromLatin1(table);
  k.quantity = QStringLiteral("sl-thsl");
  k.amount = QStringLiteral("je-thje");
  // Lines: the price less the purchase price, times the net quantity;
  // headers: the profit the outbound save stored, less the returned profit.
  k.profit = k.table == QLatin1String("dd_ckmxb") ? QStringLiteral("(dj-jhdj)*(sl-thsl)")
                                                  : QStringLiteral("llje-thllje");
  return k;
}

SummaryKind Purchases(const char* unit, const char* caption, const char* table) {
  SummaryKind k = Sales(unit, caption, table);
  k.quantity = QStringLiteral("sl");
  k.amount = QStringLiteral("je");
  k.profit.clear();
  return k;
}

// The summed figures' result columns.
bool IsFigure(const DocColumn& column) { return column.field.startsWith(QLatin1String("expr")); }

// The keys from the kind's columns (those before its figures) and its order
// (the keys when orderBy is null); the run groups from the first ordered key
// on, then the keys before it, so each party's or goods' columns stay together.
SummaryKind Keyed(SummaryKind k, const char* orderBy = nullptr) {
  QStringList keys;
  for (const DocColumn& column : k.columns)
    if (!IsFigure(column)) keys << column.field;
  k.keys = keys.join(QLatin1Char(','));
  k.orderBy = orderBy ? QString::fromLatin1(orderBy) : k.keys;
  const qsizetype lead = keys.indexOf(k.orderBy.section(QLatin1Char(','), 0, 0));
  k.groupOrder = (keys.mid(lead) + keys.mid(0, lead)).join(QLatin1Char(','));
  return k;
}

// The party's code and name, then the goods' code, name and model.
std::vector<DocColumn> PartyAndGoodsColumns(const char* code, const char* name) {
  return {C("khbh", code), C("khmc", name, 160), C("spbh", "商品编号", 100),
          C("spmc", "商品名称", 160), C("xhgg", "型号规格", 120)};
}

SummaryKind MakeCustomerGoods() {
  SummaryKind k = Sales("khsphz", "客户及商品销售汇总", "dd_ckmxb");
  k.filters = MainFilter("商品编号名称规格", Goods(Match::Prefix));
  k.filters.fields = {PartyField("客户编号名称", Match::Prefix), filters::DateFrom(),
                      filters::DateTo()};
  k.columns = PartyAndGoodsColumns("客户编号", "客户名称");
  k.columns.insert(k.columns.end(), {C("expr1001", "数量"), C("expr1002", "销售金额", kAmountWidth),
                                     C("expr1003", "利润金额", kAmountWidth)});
  return Keyed(k, "spbh,spmc");
}

SummaryKind MakeCustomers() {
  SummaryKind k = Sales("ckkhhzcx", "客户汇总统计", "dd_ckhzb");
  k.filters = MainFilter("客户编号或名称", Party(Match::Prefix));
  k.filters.fields = {filters::DateFrom(), filters::DateTo()};
  k.columns = {C("khbh", "客户编号"), C("khmc", "名称", 160), C("expr1001", "数量"),
               C("expr1002", "销售金额", kAmountWidth), C("expr1003", "利润金额", kAmountWidth)};
  return Keyed(k);
}

SummaryKind MakeGoods() {
  SummaryKind k = Sales("sphzcx", "商品出库汇总查询", "dd_ckmxb");
  k.filters = MainFilter("商品编号名称规格", Goods(Match::Prefix));
  k.filters.fields = {filters::DateFrom(), filters::DateTo()};
  k.columns = {C("spbh", "商品编号", 100),
               C("spmc", "商品名称", 160),
               C("xhgg", "型号规格", 120),
               C("expr1001", "数量"),
               C("expr1002", "销售金额", kAmountWidth),
               C("expr1003", "利润金额", kAmountWidth)};
  return Keyed(k, "spbh,spmc");
}

// Notes without a salesman fall out, even with an empty filter.
SummaryKind MakeSalesmen() {
  SummaryKind k = Sales("ywytj", "业务员销售汇总", "dd_ckhzb");
  k.filters = MainFilter("业务员姓名", {{QStringLiteral("ywy"), Match::Prefix}});
  k.filters.fields = {filters::DateFrom(), filters::DateTo()};
  k.columns = {C("ywy", "业务员姓名", 120), C("expr1001", "数量"),
               C("expr1002", "销售金额", kAmountWidth), C("expr1003", "利润金额", kAmountWidth)};
  k.keptByDay = true;
  return Keyed(k);
}

SummaryKind MakeSuppliers() {
  SummaryKind k = Purchases("gystj", "供应商采购汇总", "dd_cghzb");
  k.filters = MainFilter("供货商编号或名称", Party(Match::Substring));
  k.filters.lookup = true;
  k.filters.fields = {filters::DateFrom(), filters::DateTo()};
  k.supplierSearch = QStringLiteral("Edit1");
  k.columns = {C("khbh", "供货商编号"), C("khmc", "供货商名称", 160), C("expr1001", "数量"),
               C("expr1002", "金额", kAmountWidth)};
  return Keyed(k);
}

SummaryKind MakeSupplierGoods() {
  SummaryKind k = Purchases("gyssphz", "供货商及商品采购汇总", "dd_cgmxb");
  k.filters = MainFilter("商品编号名称规格", Goods(Match::Substring));
  FilterField supplier = PartyField("供货商编号名称", Match::Substring);
  supplier.lookup = true;
  k.filters.fields = {supplier, filters::DateFrom(), filters::DateTo()};
  k.supplierSearch = QStringLiteral("Edit4");
  k.columns = PartyAndGoodsColumns("供货商编号", "供货商名称");
  k.columns.insert(k.columns.end(), {C("expr1001", "数量"), C("expr1002", "金额", kAmountWidth)});
  return Keyed(k, "spbh,spmc");
}

// The columns the kind's own covering index holds: its keys in group order,
// the date its periods bound, then the columns its summed figures read.
QStringList OwnIndexColumns(const SummaryKind& kind) {
  static const QRegularExpression name(QStringLiteral("[a-z_][a-z0-9_]*"));
  QStringList columns = kind.groupOrder.split(QLatin1Char(','));
  columns << QStringLiteral("drq");
  for (const QString& figure : {kind.quantity, kind.amount, kind.profit})
    for (const QRegularExpressionMatch& m : name.globalMatch(figure))
      if (!columns.contains(m.captured())) columns << m.captured();
  return columns;
}

// Whether other's index serves kind too: on the same table, grouping first
// by kind's keys in its order and holding every column kind reads.
bool Covers(const SummaryKind& other, const SummaryKind& kind) {
  if (other.table != kind.table) return false;
  const QStringList mine = OwnIndexColumns(kind), theirs = OwnIndexColumns(other);
  const QStringList keys = kind.groupOrder.split(QLatin1Char(','));
  if (theirs.mid(0, keys.size()) != keys) return false;
  for (const QString& column : mine)
    if (!theirs.contains(column)) return false;
  return true;
}

// The party and goods keys: a summary grouped by them alone reads the
// table's plain summary index; one by another key is named after it.
const char* const kPartyAndGoodsKeys[] = {"khbh", "khmc", "spbh", "spmc", "xhgg"};

QString IndexName(const SummaryKind& kind) {
  QStringList others;
  for (const QString& key : kind.groupOrder.split(QLatin1Char(','))) {
    bool plain = false;
    for (const char* k : kPartyAndGoodsKeys) plain = plain || key == QLatin1String(k);
    if (!plain) others << key;
  }
  others.prepend(kind.table);
  others.append(QStringLiteral("summary"));
  return QStringLiteral("ix_") + others.join(QLatin1Char('_'));
}

// Each figure's result column and the expression it sums over the table.
std::vector<std::pair<QString, QString>> Figures(const SummaryKind& kind) {
  std::vector<std::pair<QString, QString>> figures = {{QStringLiteral("expr1001"), kind.quantity},
                                                      {QStringLiteral("expr1002"), kind.amount}};
  if (!kind.profit.isEmpty()) figures.emplace_back(QStringLiteral("expr1003"), kind.profit);
  return figures;
}

// The figures summed, as their result columns; the totals leave out the
// quantity in the sales members. A kind kept by day adds up its kept sums.
QString SummedFigures(const SummaryKind& kind, bool withQuantity) {
  QStringList sums;
  for (const auto& [name, expression] : Figures(kind))
    if (withQuantity || name != QLatin1String("expr1001"))
      sums << QStringLiteral("sum(%1) as %2").arg(kind.keptByDay ? name : expression, name);
  return sums.join(QLatin1Char(','));
}

// What a kind's statements read: its kept sums through their index (the
// rows in the groups' order; the table holds nothing more), or its table
// (through the date index where the conditions name it).
QString Source(const SummaryKind& kind, const DocConditions& conditions) {
  if (!kind.keptByDay) return DatedTable(kind.table, conditions);
  const DeclaredDaySums sums = DaySumsOf(kind);
  return QStringLiteral("%1 indexed by %2").arg(sums.name, DaySumsIndex(sums));
}

}  // namespace

const SummaryKind& CustomerGoodsSales() {
  static const SummaryKind k = MakeCustomerGoods();
  return k;
}

const SummaryKind& CustomerSales() {
  static const SummaryKind k = MakeCustomers();
  return k;
}

const SummaryKind& GoodsSales() {
  static const SummaryKind k = MakeGoods();
  return k;
}

const SummaryKind& SalesmanSales() {
  static const SummaryKind k = MakeSalesmen();
  return k;
}

const SummaryKind& SupplierPurchases() {
  static const SummaryKind k = MakeSuppliers();
  return k;
}

const SummaryKind& SupplierGoodsPurchases() {
  static const SummaryKind k = MakeSupplierGoods();
  return k;
}

std::vector<const SummaryKind*> SummaryKinds() {
  return {&CustomerGoodsSales(), &CustomerSales(),     &GoodsSales(),
          &SalesmanSales(),      &SupplierPurchases(), &SupplierGoodsPurchases()};
}

QString SummarySql(const SummaryKind& kind, const DocConditions& conditions) {
  return QString::fromLatin1(kSummarySql)
      .arg(kind.keys, SummedFigures(kind, true), Source(kind, conditions), conditions.where,
           kind.groupOrder, kind.groupOrder);
}

QString SummaryTotalsSql(const SummaryKind& kind, const DocConditions& conditions) {
  return QString::fromLatin1(kTotalsSql)
      .arg(SummedFigures(kind, !kind.TotalsInPanels()), Source(kind, conditions), conditions.where);
}

bool GroupsByGoodsFirst(const SummaryKind& kind) {
  return (kind.groupOrder + QLatin1Char(','))
      .startsWith(QString::fromLatin1(kGoodsTuple) + QLatin1Char(','));
}

DeclaredIndex SummaryIndex(const SummaryKind& kind) {
  const SummaryKind* widest = &kind;
  for (const SummaryKind* other : SummaryKinds())
    if (Covers(*other, kind) && OwnIndexColumns(*other).size() > OwnIndexColumns(*widest).size())
      widest = other;
  return {kind.table,
          IndexName(*widest),
          OwnIndexColumns(*widest).join(QLatin1Char(',')),
          GroupsByGoodsFirst(*widest),
          {}};
}

DeclaredDaySums DaySumsOf(const SummaryKind& kind) {
  const QStringList keys = kind.groupOrder.split(QLatin1Char(','));
  QStringList read = OwnIndexColumns(kind);
  read.removeIf([&](const QString& column) {
    return keys.contains(column) || column == QLatin1String("drq");
  });
  return {kind.table,
          QStringLiteral("%1_%2_days").arg(kind.table, keys.join(QLatin1Char('_'))),
          kind.caption,
          keys,
          QStringLiteral("drq"),
          Figures(kind),
          read};
}

void RegisterSummaryStorage() {
  for (const SummaryKind* kind : SummaryKinds()) {
    RegisterIndex(SummaryIndex(*kind));
    if (kind->keptByDay) RegisterDaySums(DaySumsOf(*kind));
  }
}

DocConditions SummaryConditions(Connection& conn, const SummaryKind& kind,
                                const DocConditions& conditions) {
  const QString goods = QString::fromLatin1(kGoodsTuple);
  const bool goodsText = conditions.partyTyped && !conditions.bothDates &&
                         GroupsByGoodsFirst(kind) &&
                         conditions.partyColumns.join(QLatin1Char(',')) == goods;
  if (!goodsText || conn.Scalar(QString::fromLatin1(kLinesWithoutCode).arg(kind.table)).toBool())
    return conditions;
  const qint64 all = conn.Scalar(QString::fromLatin1(kGoodsAll)).toLongLong();
  const qint64 matched =
      conn.Scalar(QString::fromLatin1(kGoodsMatched).arg(conditions.party), conditions.params)
          .toLongLong();
  if (all > 0 && matched * kCommonText >= all) return conditions;
  // The goods' lines come through the summary index, a date tested on each.
  DocConditions c = conditions;
  c.where = QString::fromLatin1(kMatchedGoods).arg(goods, kind.table, conditions.party) +
            QStringLiteral(" and ") + conditions.where;
  c.dated.clear();
  return c;
}

SumsStatement OpenSummary(Query& rows, const SummaryKind& kind, const DocConditions& conditions) {
  Connection& conn = *rows.GetConnection();
  rows.Close();
  // The kept sums are few: any period reads them as typed.
  const DocConditions read =
      kind.keptByDay ? conditions : PeriodRead(conn, kind.table, conditions, kind.groupOrder);
  const DocConditions c = SummaryConditions(conn, kind, read);
  rows.SetFetchOnDemand(true);
  rows.SetReadsOn(kGroupsKept);
  rows.SetSQL(SummarySql(kind, c));
  rows.SetParams(c.params);
  rows.Open();
  return {SummaryTotalsSql(kind, c), c.params};
}
