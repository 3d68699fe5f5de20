/*
 * Defines the line queries of seven document types as descriptors and runs any of them through one
 * function. Each Make function starts from Kind, then sets the order, the filters and the column
 * table; the accessor below keeps the result in a static. RunLineQuery takes such a descriptor
 * with the conditions, opens the lines and returns the totals as a statement still to be run. The
 * quantity and amount columns chosen in Kind feed both the column table and the totals, so the two
 * agree.
 */
#include "queries/LineQueryKinds.h"

#include "documents/DocPeriod.h"

namespace {

using namespace columns;  // the makers of the column tables below

// The party text against the lines' code (prefix), name (substring) and phone.
DocFilterSpec PartyFilter(const char* caption, Match phone) {
  // Only the phone's match varies between callers: a prefix for quotations, contracts and
  // purchases, a substring for orders, inbound, outbound and return lines.
  DocFilterSpec f;
  f.partyCaption = QString::fromUtf8(caption);
  f.party = {{QStringLiteral("khbh"), Match::Prefix},
             {QStringLiteral("khmc"), Match::Substring},
             {QStringLiteral("lxdh"), phone}};
  f.partyAlways = true;
  return f;
}

// The dates, the remark, the document number and the goods, in this order.
std::vector<FilterField> LineFields(const char* numberCaption, const char* numberColumn) {
  return {filters::DateFrom(), filters::DateTo(),
          filters::Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
          filters::Text(QStringLiteral("Edit1"), QString::fromUtf8(numberCaption),
                        QString::fromLatin1(numberColumn)),
          filters::AnyOf(QStringLiteral("Edit6"), QStringLiteral("商品编号或名称或规格"),
                         {{QStringLiteral("spbh"), Match::Substring},
                          {QStringLiteral("spmc"), Match::Substring},
                          {QStringLiteral("xhgg"), Match::Substring}})};
}

// orderColumns picks the column names of the table: true gives ddsl and ddje (orders, quotations,
// contracts), false gives sl and je (purchases, inbound, outbound, returns). A wrong flag would
// name columns by the other group's scheme in both the list and the totals. Captions go through
// fromUtf8 because they hold Chinese text, which fromLatin1 would garble; unit and table are plain
// ASCII.
LineQueryKind Kind(const char* unit, const char* caption, const char* table, bool orderColumns) {
  LineQueryKind k;
  k.unit = QString::fromLatin1(unit);
  k.caption = QString::fromUtf8(caption);
  k.table = QString::fromLatin1(table);
  k.qtyColumn = orderColumns ? QStringLiteral("ddsl") : QStringLiteral("sl");
  k.amountColumn = orderColumns ? QStringLiteral("ddje") : QStringLiteral("je");
  return k;
}

// The column tables are put together from these pieces.
using Columns = std::vector<DocColumn>;

Columns PartyColumns(PartyKind party) {
  // Qualified because this function's own name hides the two-argument one that the using directive
  // brings in.
  return columns::PartyColumns(TitlesOf(party), PartyDetail::None);
}

// The goods, quantity, price and amount of a line.
Columns GoodsColumns(const LineQueryKind& k, const char* qtyTitle = "数量",
                     const char* amountTitle = "金额") {
  // Takes the column names from k, so k must come from Kind before this is called.
  return PricedGoods({k.qtyColumn, QString::fromUtf8(qtyTitle)},
                     {k.amountColumn, QString::fromUtf8(amountTitle)});
}

Columns DateOperatorRemark(const char* dateTitle = "日期") {
  return {C("drq", dateTitle, 85), C("czy", "操作员"), C("bzsm", "备注", 160)};
}

LineQueryKind MakeOrderLines() {
  LineQueryKind k = Kind("xsddmxcx", "订单明细查询", "dd_mxb", true);
  // ddbh is the document's own number in the order, quotation and inbound tables. In the purchase
  // and outbound tables it names the sales order, and their own numbers are cgdh and xsdh.
  k.orderBy = QStringLiteral("ddbh");
  k.amountCaption = QStringLiteral("总订单金额");
  k.filters = PartyFilter("客户编号或名称", Match::Substring);
  k.filters.fields = LineFields("订单号", "ddbh");
  // k.party is not set in this function, so the party titles follow the descriptor's default; the
  // supplier queries set it themselves.
  k.columns = Join({{C("ddbh", "订单编号", 110)},
                    PartyColumns(k.party),
                    GoodsColumns(k, "订单数量"),
                    {C("yjrq", "预交日期", 85), C("yjsl", "已交数量"), C("czy", "操作员"),
                     C("drq", "登记日期", 85), C("bzsm", "备注", 160)}});
  return k;
}

// Quotation and contract lines: the same columns but for the number.
Columns OfferColumns(const LineQueryKind& k, const char* numberField, const char* numberTitle) {
  return Join({PartyColumns(k.party),
               {C(numberField, numberTitle, 110)},
               GoodsColumns(k),
               DateOperatorRemark()});
}

LineQueryKind MakeQuotationLines() {
  LineQueryKind k = Kind("bjmxcx", "报价单明细查询", "dd_bjmxb", true);
  k.orderBy = QStringLiteral("ddbh");
  k.filters = PartyFilter("客户编号或名称", Match::Prefix);
  k.filters.fields = LineFields("报价单号", "ddbh");
  k.searchTakesCode = true;
  k.columns = OfferColumns(k, "ddbh", "报价单号");
  return k;
}

LineQueryKind MakeContractLines() {
  LineQueryKind k = Kind("htmxcx", "合同明细查询", "dd_htmxb", true);
  // The contract number typed on the contract, not its document number.
  k.orderBy = QStringLiteral("htbh");
  k.filters = PartyFilter("客户编号或名称", Match::Prefix);
  k.filters.fields = LineFields("合同号", "htbh");
  k.searchTakesCode = true;
  k.columns = OfferColumns(k, "htbh", "合同号");
  return k;
}

LineQueryKind MakePurchaseLines() {
  LineQueryKind k = Kind("cgmxcx", "采购明细查询", "dd_cgmxb", false);
  k.orderBy = QStringLiteral("cgdh");
  k.filters = PartyFilter("供货商号或名称", Match::Prefix);
  k.filters.fields = LineFields("采购单号", "cgdh");
  // Must come before the column table: PartyColumns(k.party) reads it there, and set later it
  // would leave the default party's titles over the supplier columns.
  k.party = PartyKind::Supplier;
  k.noHitStaysInField = true;
  k.columns = Join({PartyColumns(k.party),
                    {C("cgdh", "采购单号", 110)},
                    GoodsColumns(k),
                    DateOperatorRemark(),
                    {C("ddbh", "订单编号", 110)}});
  return k;
}

LineQueryKind MakeInboundLines() {
  LineQueryKind k = Kind("rkmxcx", "入库明细查询", "dd_rkmxb", false);
  k.orderBy = QStringLiteral("ddbh");
  k.filters = PartyFilter("供货商编号或名称", Match::Substring);
  k.filters.fields = LineFields("入库单号", "ddbh");
  // Set before the column table for the same reason as in the purchase lines.
  k.party = PartyKind::Supplier;
  k.noHitStaysInField = true;
  k.columns = Join({{C("ddbh", "入库单号", 110)},
                    PartyColumns(k.party),
                    GoodsColumns(k),
                    {C("drq", "日期", 85), C("ckmc", "仓库名称"), C("bzsm", "备注", 160),
                     C("czy", "操作员"), C("cgdh", "采购单号", 110)}});
  return k;
}

LineQueryKind MakeOutboundLines() {
  LineQueryKind k = Kind("ckmxcx", "出库明细查询", "dd_ckmxb", false);
  k.orderBy = QStringLiteral("xsdh");
  k.filters = PartyFilter("客户编号或名称", Match::Substring);
  k.filters.fields = LineFields("出库单号", "xsdh");
  // Two numbers appear here: xsdh, the outbound note's own and the one the filter searches, and
  // ddbh, the sales order, at the end.
  k.columns = Join({{C("xsdh", "出库单号", 110)},
                    PartyColumns(k.party),
                    GoodsColumns(k),
                    DateOperatorRemark(),
                    {C("ddbh", "订单编号", 110)}});
  return k;
}

// Party and dates only; a return's lines in the order they were entered.
LineQueryKind MakeOutboundReturnLines() {
  LineQueryKind k = Kind("ckthmxcx", "销售出库退货明细查询", "dd_ckmxbth", false);
  // iid settles the order among lines sharing one xsdh; sorting by xsdh alone would leave their
  // order to the database.
  k.orderBy = QStringLiteral("xsdh,iid");
  k.quantityCaption = QStringLiteral("总退货数量");
  k.amountCaption = QStringLiteral("总退货金额");
  k.filters = PartyFilter("客户编号或名称", Match::Substring);
  k.filters.fields = {filters::DateFrom(), filters::DateTo()};
  k.searchNameAnywhere = true;
  k.columns = Join({{C("xsdh", "出库单号", 110)},
                    PartyColumns(k.party),
                    GoodsColumns(k, "退货数量", "退货金额"),
                    DateOperatorRemark("退货日期")});
  return k;
}

}  // namespace

const LineQueryKind& OrderLineQuery() {
  // Built on the first call and kept until the program ends, so callers may hold the reference or
  // its address. The other accessors work the same way.
  static const LineQueryKind k = MakeOrderLines();
  return k;
}

const LineQueryKind& QuotationLineQuery() {
  static const LineQueryKind k = MakeQuotationLines();
  return k;
}

const LineQueryKind& ContractLineQuery() {
  static const LineQueryKind k = MakeContractLines();
  return k;
}

const LineQueryKind& PurchaseLineQuery() {
  static const LineQueryKind k = MakePurchaseLines();
  return k;
}

const LineQueryKind& InboundLineQuery() {
  static const LineQueryKind k = MakeInboundLines();
  return k;
}

const LineQueryKind& OutboundLineQuery() {
  static const LineQueryKind k = MakeOutboundLines();
  return k;
}

const LineQueryKind& OutboundReturnLineQuery() {
  static const LineQueryKind k = MakeOutboundReturnLines();
  return k;
}

std::vector<const LineQueryKind*> LineQueryKinds() {
  // The pointers lead to the accessors' statics and stay valid after the vector is gone. Calling
  // this builds every descriptor not yet built; a new query has to be added here to be in the
  // list.
  return {&OrderLineQuery(),         &QuotationLineQuery(), &ContractLineQuery(),
          &PurchaseLineQuery(),      &InboundLineQuery(),   &OutboundLineQuery(),
          &OutboundReturnLineQuery()};
}

// The query must already have its connection, which is dereferenced below. For the purchase lines,
// the list comes from dd_cgmxb ordered by cgdh, and the returned statement sums sl and je.
SumsStatement RunLineQuery(Query& lines, const LineQueryKind& kind,
                           const DocConditions& conditions) {
  lines.Close();
  // From here on only c counts, not the conditions passed in: the table expression, both
  // statements and both sets of parameters come from it. Mixing the two could pair a statement
  // with parameters that do not belong to it.
  const DocConditions c = PeriodRead(*lines.GetConnection(), kind.table, conditions, kind.orderBy);
  const QString from = DatedTable(kind.table, c);
  lines.SetSQL(ListSql(from, c, kind.orderBy));
  lines.SetParams(c.params);
  lines.Open();
  // Shares from and c with the list above, so the totals cover the same selection; the statement
  // is not run here.
  return {TotalsSql(from, kind.qtyColumn, kind.amountColumn, c), c.params};
}
