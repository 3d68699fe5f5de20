/*
 * Builds the descriptors on which the purchase order's list and batch windows run, and the two
 * sets of tables their deletions cover. Both windows point at the same PurchaseOrderKind and
 * differ in filters, columns and deletion; the list also gets an editor and the conversion into an
 * inbound note. Each descriptor is a function-local static, built on its first request and from
 * then on returned by reference.
 */
#include "purchasing/ui/PurchaseOrderLists.h"

#include "documents/PurchaseLinks.h"
#include "documents/ui/DocConvert.h"
#include "documents/ui/DocEditorRun.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/ui/xzcg.h"

namespace {

using namespace filters;  // the makers of the filter fields
using namespace columns;  // and of the column tables below

// A table with the column that holds the purchase number in it. These three are built during
// static initialisation, so the deletions below must not be requested from another file's static
// initialiser, which might run first.
const KeyedTable kAttachments{QStringLiteral("dd_cgwjb"), QStringLiteral("cgdh")};
const KeyedTable kLines{QStringLiteral("dd_cgmxb"), QStringLiteral("cgdh")};
const KeyedTable kHeader{QStringLiteral("dd_cghzb"), QStringLiteral("cgdh")};

// "采购单转入入库单": every line with its outstanding quantity on a new
// inbound note of the purchase order; the purchase order is not changed.
DocConversion PurchaseIntoInbound() {
  DocConversion c;
  // A pointer may be kept here because PurchaseOrderKind returns a static that outlives the
  // conversion.
  c.source = &PurchaseOrderKind();
  c.question = QStringLiteral("您确定把采购单号为:%1 的记录生成入库单吗？");
  c.lineSql = InboundLineFromPurchaseLine();
  c.header = InboundHeaderFromPurchase;
  return c;
}

DocListKind MakeList() {
  DocListKind k;
  k.doc = &PurchaseOrderKind();
  k.caption = QStringLiteral("采购订单管理");
  k.headerGroup = QStringLiteral("采购单汇总列表");
  k.linesGroup = QStringLiteral("采购单明细列表");
  k.linesTab = QStringLiteral("采购单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.attachments = {QStringLiteral("dd_cgwjb"), QStringLiteral("cgdh"), QStringLiteral("采购单号")};
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  // Code and phone from their start, name and initials anywhere inside.
  k.filters.party = filters::Party(Match::Substring);
  // The first argument names the input field, the last the column it filters. The names are reused
  // with other meanings between the windows: Edit1 filters the source order ddbh here, but the
  // purchase number cgdh in the batch window.
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      // The sales order the purchase order was made from.
      Text(QStringLiteral("Edit1"), QStringLiteral("订单号"), QStringLiteral("ddbh")),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      filters::Status(QStringLiteral("单据状态"))};
  k.headerColumns =
      Join({{C("cgdh", "采购单号", 110)},
            PartyColumns(kSupplier, PartyDetail::Address),
            {C("sl", "数量"), C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("ddbh", "来源订单编号", 110), C("htbh", "合同号", 100),
             C("bzsm", "备注说明", 160), C("ddzt", "单据状态")}});
  k.lineColumns = Lines({.first = {C("cgdh", "采购单号", 110)},
                         .quantity = C("sl", "采购单数量"),
                         .amount = C("je", "金额"),
                         .figures = {C("yjsl", "已采购数量"), C("wjsl", "未采购数量")},
                         .last = {C("ddbh", "订单编号", 110)}});
  k.fileColumns = Files("cgdh", "采购单号");
  k.deletion = PurchaseOrderDeletion();
  // Only the factory's address is stored, so building the descriptor creates no editor.
  k.editor = TFormxzcg::Create;
  // The inbound editor is looked up by its name "xzrk", which spares this file an include of that
  // editor's class; the purchase editor above is named directly.
  k.actions = {ConversionAction(QStringLiteral("spSkinButton7"), QStringLiteral("采购单转入入库单"),
                                PurchaseIntoInbound(), DocEditorOf(QStringLiteral("xzrk")), false)};
  return k;
}

DocBatchKind MakeBatch() {
  DocBatchKind k;
  k.doc = &PurchaseOrderKind();
  k.caption = QStringLiteral("采购单批量操作管理");
  k.linesGroup = QStringLiteral("明细列表");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  // A prefix match, where the list uses a substring match: the same party text can find fewer
  // documents in this window.
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("采购单号"), QStringLiteral("cgdh")),
      filters::Status(QStringLiteral("单据状态"))};
  k.headerColumns = Join({{Tick(), C("ddzt", "出库单状态"), C("cgdh", "采购单号", 110)},
                          PartyColumns(kSupplier, PartyDetail::None),
                          {C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
                           C("htbh", "合同号", 100), C("bzsm", "备注说明", 160)}});
  k.lineColumns = Lines({.first = {C("cgdh", "采购单号", 110)},
                         .quantity = C("sl", "数量"),
                         .amount = C("je", "金额"),
                         .otherCosts = true,
                         .last = {C("ddbh", "订单编号", 110)}});
  k.deletion = PurchaseOrderBatchDeletion();
  return k;
}

}  // namespace

const DocDeletion& PurchaseOrderDeletion() {
  // The money table dd_hkb holds the purchase number in qkdh, not in cgdh, so its entry carries
  // its own key column. With cgdh there, the entry would no longer select by the column the
  // bookings use.
  static const DocDeletion deletion{
      {kAttachments, {QStringLiteral("dd_hkb"), QStringLiteral("qkdh")}, kLines, kHeader}, {}};
  return deletion;
}

const DocDeletion& PurchaseOrderBatchDeletion() {
  // The same tables as the list's deletion but for dd_hkb; adding that entry here would make a
  // batch delete drop the booked money too.
  static const DocDeletion deletion{{kAttachments, kLines, kHeader}, {}};
  return deletion;
}

const DocListKind& PurchaseOrderListKind() {
  static const DocListKind kind = MakeList();
  return kind;
}

const DocBatchKind& PurchaseOrderBatchKind() {
  static const DocBatchKind kind = MakeBatch();
  return kind;
}
