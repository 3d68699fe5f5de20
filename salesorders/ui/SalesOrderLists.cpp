/*
 * Describes three windows over stored sales orders to the shared window code: the management list,
 * the picker and the batch window. Each Make function fills a descriptor with captions, filters
 * and columns, and the accessors at the end build it once and return the same object afterwards.
 * All three point at SalesOrderKind(), and the list and the batch window share one deletion rule.
 * The list also offers conversions that turn an order into an outbound note, a purchase order or a
 * fresh order.
 */
#include "salesorders/ui/SalesOrderLists.h"

#include <QDate>

#include "documents/OrderLinks.h"
#include "documents/PurchaseLinks.h"
#include "documents/ui/DocConvert.h"
#include "documents/ui/DocEditorRun.h"
#include "platform/db/Query.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/xzdd.h"

namespace {

using namespace filters;  // the makers of the filter fields
using namespace columns;  // and of the column tables below

// The order's lines with the expected date and what was delivered: the
// picker's tick first, the batch window's other costs.
std::vector<DocColumn> OrderLines(std::vector<DocColumn> first, bool otherCosts,
                                  std::vector<DocColumn> delivered) {
  // first is a copy, so appending does not touch the caller's list. The order number comes after
  // whatever was passed in, which keeps the picker's tick in front.
  first.push_back(C("ddbh", "订单编号", 110));
  return Lines({.first = first,
                .quantity = C("ddsl", "订单数量"),
                .amount = C("ddje", "金额"),
                .otherCosts = otherCosts,
                .figures = Join({{C("yjrq", "预交日期", 85)}, delivered})});
}

// "复制新增订单": every line under the fresh number, dated today, nothing
// delivered yet, its status and outstanding quantity left to the defaults.
DocConversion CopyAsNewOrder() {
  DocConversion c;
  c.source = &SalesOrderKind();
  c.question = QStringLiteral("您确定复制订单号为:%1 的记录吗？");
  // Builds the new row column by column, so a line column that should survive copying has to be
  // named here. Quantity, price and amount are taken over as stored, without recalculation.
  c.line = [](Connection&, const Query& line, const QString& number) {
    Params row{{QStringLiteral("ddbh"), number}};
    for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh",
                             "spmc", "xhgg", "sppyzjh", "dw"})
      row.push_back({QString::fromLatin1(text), line.AsString(QString::fromLatin1(text))});
    for (const char* figure : {"ddsl", "dj", "ddje"})
      row.push_back({QString::fromLatin1(figure), line.AsFloat(QString::fromLatin1(figure))});
    // The expected date is copied unchanged while drq becomes today, so in a copy of an old order
    // yjrq can lie before drq.
    row.insert(row.end(), {{QStringLiteral("czy"), line.AsString(QStringLiteral("czy"))},
                           {QStringLiteral("yjrq"), line.Value(QStringLiteral("yjrq"))},
                           {QStringLiteral("drq"), QDate::currentDate()},
                           {QStringLiteral("bzsm"), line.AsString(QStringLiteral("bzsm"))},
                           {QStringLiteral("yjsl"), 0.0},
                           {QStringLiteral("jhdj"), line.AsFloat(QStringLiteral("jhdj"))},
                           {QStringLiteral("htbh"), line.AsString(QStringLiteral("htbh"))}});
    return row;
  };
  return c;
}

// "订单转入出库单": every line with its outstanding quantity on a new
// outbound note of the order; the order itself is not changed.
DocConversion OrderIntoOutbound() {
  DocConversion c;
  c.source = &SalesOrderKind();
  c.question = QStringLiteral("您确定把订单号为:%1 的记录生成出库单吗？");
  // The line SQL is fetched once, while the descriptor is built; the header maker on the next line
  // is handed over as a function to be called later.
  c.lineSql = OutboundLineFromOrderLine();
  c.header = OutboundHeaderFromOrder;
  return c;
}

// "订单转入采购单": every line of the order with its ordered quantity at
// the goods' purchase price on a new purchase order; the order is not changed.
DocConversion OrderIntoPurchase() {
  DocConversion c;
  c.source = &SalesOrderKind();
  c.question = QStringLiteral("您确定把订单号为:%1 的记录生成采购单吗？");
  // Same shape as the outbound conversion: the SQL text is fixed when the descriptor is built, and
  // the header function runs per conversion.
  c.lineSql = PurchaseLineFromOrderLine();
  c.header = PurchaseHeaderFromOrder;
  return c;
}

DocListKind MakeList() {
  DocListKind k;
  k.doc = &SalesOrderKind();
  k.caption = QStringLiteral("销售订单管理");
  k.hint = QStringLiteral("提示：请先点击“新增”按钮");
  k.headerGroup = QStringLiteral("订单汇总列表");
  k.linesGroup = QStringLiteral("订单明细列表");
  k.linesTab = QStringLiteral("订单明细");
  k.amountCaption = QStringLiteral("总订单金额");
  // Attachments sit in dd_wjb under the order number; SalesOrderDeletion names the same table and
  // column, so a change here has to be made there too.
  k.attachments = {QStringLiteral("dd_wjb"), QStringLiteral("ddbh"), QStringLiteral("订单号")};
  k.filters.party = filters::Party();
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("订单号"), QStringLiteral("ddbh")),
      filters::Status(),
      filters::Salesman()};
  k.headerColumns =
      Join({{C("ddbh", "订单编号", 110)},
            PartyColumns(kCustomer, PartyDetail::Address),
            {C("ddsl", "订单数量"), C("ddje", "订单金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("htbh", "合同号", 100), C("bzsm", "订单备注说明", 160),
             C("fkfs", "付款方式"), C("shfs", "送货方式"), C("ddzt", "订单状态")}});
  // Shows both delivered and outstanding quantities; the picker and the batch window show only the
  // delivered one.
  k.lineColumns = OrderLines({}, false, {C("yjsl", "已交货数量"), C("wjsl", "未交货数量")});
  k.fileColumns = Files("ddbh", "订单编号");
  k.deletion = SalesOrderDeletion();
  k.editor = TFormxzdd::Create;
  // Each action pairs a conversion with the editor for the document it creates: the outbound and
  // purchase editors are found by name, while the copy uses the sales-order editor itself.
  k.actions = {ConversionAction(QStringLiteral("spSkinButton7"), QStringLiteral("订单转入出库单"),
                                OrderIntoOutbound(), DocEditorOf(QStringLiteral("xzck")), true),
               ConversionAction(QStringLiteral("spSkinButton8"), QStringLiteral("订单转入采购单"),
                                OrderIntoPurchase(), DocEditorOf(QStringLiteral("xzcg")), true),
               ConversionAction(QStringLiteral("spSkinButton9"), QStringLiteral("复制新增订单"),
                                CopyAsNewOrder(), TFormxzdd::Create, false)};
  return k;
}

DocPickKind MakePick() {
  DocPickKind k;
  k.doc = &SalesOrderKind();
  k.caption = QStringLiteral("查询订单信息");
  k.headerGroup = QStringLiteral("订单汇总列表");
  k.linesGroup = QStringLiteral("订单明细列表");
  k.amountCaption = QStringLiteral("总订单金额");
  // The picker and the batch window ask for prefix matching on the party, whereas the list keeps
  // the filter's defaults.
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh"))};
  k.lookupTakesCode = true;
  k.headerColumns =
      Join({{C("ddbh", "订单号", 110)},
            PartyColumns(kCustomer, PartyDetail::Contact),
            {C("ddsl", "订单数量"), C("ddje", "订单金额"), C("yfkje", "已付款金额"),
             C("wfkje", "未付款金额"), C("drq", "日期", 85), C("ywy", "业务员"), C("czy", "操作员"),
             C("htbh", "合同号", 100), C("bzsm", "订单备注说明", 160)}});
  // The tick sits on the lines, so single lines of an order can be chosen.
  k.lineColumns = OrderLines({Tick()}, false, {C("yjsl", "已交数量")});
  return k;
}

DocBatchKind MakeBatch() {
  DocBatchKind k;
  k.doc = &SalesOrderKind();
  k.caption = QStringLiteral("订单批量操作");
  k.linesGroup = QStringLiteral("订单明细列表");
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("订单号"), QStringLiteral("ddbh")),
      filters::Status()};
  // Here the tick is a header column, so whole orders are marked, unlike in the picker.
  k.headerColumns = Join({{Tick(), C("ddzt", "订单状态"), C("ddbh", "订单编号", 110)},
                          PartyColumns(kCustomer, PartyDetail::None),
                          {C("ddje", "订单金额"), C("drq", "日期", 85), C("ywy", "业务员"),
                           C("htbh", "合同号", 100), C("bzsm", "订单备注说明", 160)}});
  k.lineColumns = OrderLines({}, true, {C("yjsl", "已交数量")});
  k.deletion = SalesOrderDeletion();
  return k;
}

}  // namespace

// Pairs each table with the column that holds the order number: ddbh for attachments, lines and
// header, but qkdh for the money entries in dd_hkb. A further table with rows per order has to be
// added here to be covered by the deletion from both the list and the batch window.
const DocDeletion& SalesOrderDeletion() {
  static const DocDeletion deletion{{{QStringLiteral("dd_wjb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_mxb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_hzb"), QStringLiteral("ddbh")},
                                     {QStringLiteral("dd_hkb"), QStringLiteral("qkdh")}},
                                    {}};
  return deletion;
}

const DocListKind& SalesOrderListKind() {
  // Built on first use instead of at program start, so MakeList can call SalesOrderKind() without
  // depending on the order in which source files initialise their statics. The same holds for the
  // two accessors below.
  static const DocListKind kind = MakeList();
  return kind;
}

const DocPickKind& SalesOrderPickKind() {
  static const DocPickKind kind = MakePick();
  return kind;
}

const DocBatchKind& SalesOrderBatchKind() {
  static const DocBatchKind kind = MakeBatch();
  return kind;
}
