/*
 * Describes the inbound note's list, batch and picker windows and the inbound return's list as
 * data: captions, filters, column tables, editor factories and delete rules. The Make functions
 * fill one kind each, and the public accessors hold the result in a local static, so a kind is
 * built at first use and the same object is handed out from then on. The two deletions are held
 * the same way and are fetched while the list kinds are being built. Each deletion names the
 * document kind whose save effects it takes back.
 */
#include "inbound/ui/InboundLists.h"

#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/xzrk.h"
#include "inbound/ui/xzrkth.h"

namespace {

using namespace filters;  // the makers of the filter fields
using namespace columns;  // and of the column tables below

// The note's lines in its list and batch window (which adds the other costs).
std::vector<DocColumn> NoteLines(bool otherCosts) {
  // The list passes false and the batch window true; the rest is shared, so a column changed here
  // changes in both windows.
  return Lines({.first = {C("ddbh", "入库单号", 110)},
                .quantity = C("sl", "数量"),
                .amount = C("je", "金额"),
                .otherCosts = otherCosts,
                .last = {C("cgdh", "采购单号", 110)}});
}

DocListKind MakeList() {
  DocListKind k;
  // Only the address is kept, so the document kind must live as long as this one, which the
  // accessor holds until the program ends.
  k.doc = &InboundKind();
  k.caption = QStringLiteral("入库管理(采购单入库加库存)");
  k.headerGroup = QStringLiteral("采购入库单汇总列表");
  k.linesGroup = QStringLiteral("入库单明细列表");
  k.linesTab = QStringLiteral("入库单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  // The other three kinds here match the supplier by prefix; this list also finds the text in the
  // middle of a name.
  k.filters.party = filters::Party(Match::Substring);
  // A Text filter ties a named edit control to its caption and to the column it searches, as Edit6
  // to htbh; the control name has to stay in step with the window.
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("入库单号"), QStringLiteral("ddbh")),
      filters::Status(QStringLiteral("单据状态"))};
  k.headerColumns =
      Join({{C("ddbh", "入库单号", 110)},
            PartyColumns(kSupplier, PartyDetail::Address),
            {C("sl", "数量"), C("je", "金额"), C("yfkje", "已付款金额"), C("wfkje", "未付款金额"),
             C("drq", "日期", 85), C("ywy", "业务员"), C("czy", "操作员"), C("htbh", "合同号", 100),
             C("bzsm", "备注说明", 160), C("cgdh", "采购单号", 110), C("ddzt", "单据状态")}});
  k.lineColumns = NoteLines(false);
  k.deletion = InboundDeletion();
  // Hands over the factory function itself; no editor is created while the kind is built.
  k.editor = TFormxzrk::Create;
  return k;
}

DocBatchKind MakeBatch() {
  DocBatchKind k;
  k.doc = &InboundKind();
  k.caption = QStringLiteral("入库单批量操作管理");
  k.linesGroup = QStringLiteral("明细列表");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      filters::Status(QStringLiteral("单据状态"))};
  // The tick stands on the header rows here, so whole notes are chosen; the picker below puts it
  // on the lines instead.
  k.headerColumns =
      Join({{Tick(), C("ddzt", "出库单状态"), C("ddbh", "入库单号", 110)},
            PartyColumns(kSupplier, PartyDetail::None),
            {C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"), C("htbh", "合同号", 100),
             C("bzsm", "备注说明", 160), C("czy", "操作员")}});
  k.lineColumns = NoteLines(true);
  return k;
}

DocPickKind MakePick() {
  DocPickKind k;
  k.doc = &InboundKind();
  k.caption = QStringLiteral("入库信息查询");
  k.headerGroup = QStringLiteral("汇总列表");
  k.linesGroup = QStringLiteral("明细列表");
  k.amountCaption = QStringLiteral("总金额");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {DateFrom(), DateTo()};
  k.lookupTakesCode = true;
  k.headerColumns =
      Join({{C("ddbh", "入库单号", 110)},
            PartyColumns(kSupplier, PartyDetail::Contact),
            {C("sl", "数量"), C("je", "金额"), C("drq", "日期", 85), C("czy", "操作员"),
             C("htbh", "合同号", 100), C("bzsm", "订单备注说明", 160)}});
  // With the tick on the lines, a return can take some of a note's lines and leave the others.
  k.lineColumns =
      Lines({.first = {Tick()}, .quantity = C("sl", "数量"), .amount = C("je", "金额")});
  return k;
}

DocListKind MakeReturnList() {
  DocListKind k;
  k.doc = &InboundReturnKind();
  k.caption = QStringLiteral("入库退货管理");
  k.headerGroup = QStringLiteral("入库退货汇总列表");
  k.linesGroup = QStringLiteral("入库退货明细列表");
  k.linesTab = QStringLiteral("入库退货明细");
  k.amountCaption = QStringLiteral("总金额");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  k.filters.party = filters::Party(Match::Prefix, false);
  // There is no status filter among these fields, although the status column ddzt is still shown
  // in the header table.
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("退货单号"), QStringLiteral("ddbh"))};
  k.headerColumns =
      Join({{C("ddbh", "退货单号", 110)},
            PartyColumns(kSupplier, PartyDetail::Address),
            {C("sl", "退货数量"), C("je", "退货金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("htbh", "合同号", 100), C("bzsm", "备注说明", 160),
             C("ddzt", "单据状态"), C("cgdh", "原采购单号", 110)}});
  k.lineColumns = Lines({.first = {C("ddbh", "退货单号", 110)},
                         .quantity = C("sl", "退货数量"),
                         .amount = C("je", "退货金额")});
  k.deletion = InboundReturnDeletion();
  k.editor = TFormxzrkth::Create;
  return k;
}

}  // namespace

const DocDeletion& InboundReturnDeletion() {
  static const DocDeletion deletion = [] {
    DocDeletion d;
    // Both tables are keyed by the document number ddbh, with the lines listed ahead of their
    // header.
    d.tables = {{QStringLiteral("dd_rkmxbth"), QStringLiteral("ddbh")},
                {QStringLiteral("dd_rkhzbth"), QStringLiteral("ddbh")}};
    // Stock back; the note's returned figures derived again (0 without a return).
    d.undoes = &InboundReturnKind();
    return d;
  }();
  return deletion;
}

const DocListKind& InboundReturnListKind() {
  // Built inside the function because it draws on other accessors; as a global it could run before
  // the objects it needs are initialised in other files.
  static const DocListKind kind = MakeReturnList();
  return kind;
}

const DocPickKind& InboundPickKind() {
  static const DocPickKind kind = MakePick();
  return kind;
}

const DocDeletion& InboundDeletion() {
  static const DocDeletion deletion = [] {
    DocDeletion d;
    d.tables = {{QStringLiteral("dd_rkmxb"), QStringLiteral("ddbh")},
                {QStringLiteral("dd_rkhzb"), QStringLiteral("ddbh")}};
    // Looks for the note's number in cgdh of the return headers. While a return still names the
    // note the delete is refused with this message, since it would leave that return without its
    // source; returns have to be deleted first.
    d.before = RefuseWhenNamed(QStringLiteral("dd_rkhzbth"), QStringLiteral("cgdh"),
                               QStringLiteral("此入库单存在退货单，请先删除退货单！"));
    // Stock down again; the purchase order's lines re-derived from the
    // inbound lines that remain.
    d.undoes = &InboundKind();
    return d;
  }();
  return deletion;
}

const DocListKind& InboundListKind() {
  static const DocListKind kind = MakeList();
  return kind;
}

const DocBatchKind& InboundBatchKind() {
  static const DocBatchKind kind = MakeBatch();
  return kind;
}
