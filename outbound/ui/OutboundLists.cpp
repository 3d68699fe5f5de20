/*
 * Describes the outbound windows as data: the document kind each one shows, its filters, columns
 * and captions, and for the two lists also the editor and the deletion. The Make functions fill
 * the descriptors and share NoteLines for the line columns. The public functions keep each result
 * in a static built at the first call and return a reference, which the form constructors pass to
 * their base class. The deletions are statics of their own, which the list descriptors take in
 * while they are being built.
 */
#include "outbound/ui/OutboundLists.h"

#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/xzckth.h"
#include "outbound/ui/xzgk.h"

namespace {

using namespace filters;  // the makers of the filter fields
using namespace columns;  // and of the column tables below

// The note's lines: the picker's tick first; the list and batch window end
// with the source order, the batch window shows the other costs.
std::vector<DocColumn> NoteLines(std::vector<DocColumn> first, bool otherCosts,
                                 std::vector<DocColumn> last) {
  // The note number goes in behind whatever the caller passed: {Tick()} gives tick, then number,
  // while {} lets the number lead.
  first.push_back(C("xsdh", "出库单号", 110));
  return Lines({.first = first,
                .quantity = C("sl", "数量"),
                .amount = C("je", "金额"),
                .otherCosts = otherCosts,
                .last = last});
}

const DocColumn kSourceOrder = C("ddbh", "订单编号", 110);

DocListKind MakeList() {
  DocListKind k;
  // Only the address is stored; it stays valid because OutboundKind returns a function static.
  k.doc = &OutboundKind();
  k.caption = QStringLiteral("销售出库单管理(出库单保存后自动减库存)");
  k.headerGroup = QStringLiteral("出库单汇总列表");
  k.linesGroup = QStringLiteral("出库单明细列表");
  k.linesTab = QStringLiteral("出库单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.attachments = {QStringLiteral("dd_ckwjb"), QStringLiteral("xsdh"), QStringLiteral("出库单号")};
  k.filters.party = filters::Party();
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("订单号"), QStringLiteral("ddbh")),
      filters::Status(QStringLiteral("单据状态")),
      filters::Salesman()};
  // The groups are joined in the order written, so the customer's columns stand between the note
  // number and the figures.
  k.headerColumns =
      Join({{C("xsdh", "出库单号", 110)},
            PartyColumns(kCustomer, PartyDetail::Address),
            {C("sl", "数量"), C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("ddbh", "来源订单编号", 110), C("htbh", "合同号", 100),
             C("bzsm", "备注说明", 160), C("ddzt", "单据状态")}});
  k.lineColumns = NoteLines({}, false, {kSourceOrder});
  k.fileColumns = Files("xsdh", "出库单号");
  k.deletion = OutboundDeletion();
  k.editor = TFormxzck::Create;
  return k;
}

DocPickKind MakePick() {
  DocPickKind k;
  k.doc = &OutboundKind();
  k.caption = QStringLiteral("出库信息查询");
  k.headerGroup = QStringLiteral("订单汇总列表");
  k.linesGroup = QStringLiteral("订单明细列表");
  k.amountCaption = QStringLiteral("总订单金额");
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh"))};
  k.lookupTakesCode = true;
  k.headerColumns =
      Join({{C("xsdh", "出库单号", 110)},
            PartyColumns(kCustomer, PartyDetail::Contact),
            {C("sl", "数量"), C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("htbh", "合同号", 100), C("bzsm", "订单备注说明", 160)}});
  // The tick sits on the lines here, so single lines of a note can be chosen; the batch window
  // puts it on the note headers instead.
  k.lineColumns = NoteLines({Tick()}, false, {});
  k.wheelMovesRows = false;
  return k;
}

DocBatchKind MakeBatch() {
  DocBatchKind k;
  k.doc = &OutboundKind();
  k.caption = QStringLiteral("出库单批量操作管理");
  k.linesGroup = QStringLiteral("明细列表");
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("出库单号"), QStringLiteral("xsdh")),
      filters::Status(QStringLiteral("单据状态"))};
  // Whole notes are ticked in this window, so the tick leads the header columns and NoteLines
  // below gets none.
  k.headerColumns = Join({{Tick(), C("ddzt", "出库单状态"), C("xsdh", "出库单号", 110)},
                          PartyColumns(kCustomer, PartyDetail::None),
                          {C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
                           C("htbh", "合同号", 100), C("bzsm", "备注说明", 160)}});
  k.lineColumns = NoteLines({}, true, {kSourceOrder});
  return k;
}

DocListKind MakeReturnList() {
  DocListKind k;
  k.doc = &OutboundReturnKind();
  k.caption = QStringLiteral("出库退货管理");
  k.headerGroup = QStringLiteral("出库退货汇总列表");
  k.linesGroup = QStringLiteral("出库退货明细列表");
  k.linesTab = QStringLiteral("退货单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.filters.party = filters::Party(Match::Prefix, false);
  // On a return, ddbh holds the number of the outbound note it came from, whereas on the note
  // itself it holds the sales order's number. The same column is therefore captioned differently
  // in the two lists.
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("出库单号"), QStringLiteral("ddbh")),
      filters::Salesman()};
  k.headerColumns =
      Join({{C("xsdh", "退货单号", 110)},
            PartyColumns(kCustomer, PartyDetail::Address),
            {C("sl", "退货数量"), C("je", "退货金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("htbh", "合同号", 100), C("bzsm", "备注说明", 160),
             C("ddzt", "单据状态"), C("ddbh", "原出库单号", 110)}});
  k.lineColumns = NoteLines({}, false, {});
  k.deletion = OutboundReturnDeletion();
  k.editor = TFormxzckth::Create;
  k.wheelMovesRows = false;
  return k;
}

}  // namespace

const DocDeletion& OutboundDeletion() {
  static const DocDeletion deletion = [] {
    DocDeletion d;
    // Attachment rows and lines are named before the header they belong to. A new table keyed by
    // the note number needs an entry here, or its rows would outlive the note.
    d.tables = {{QStringLiteral("dd_ckwjb"), QStringLiteral("xsdh")},
                {QStringLiteral("dd_ckmxb"), QStringLiteral("xsdh")},
                {QStringLiteral("dd_ckhzb"), QStringLiteral("xsdh")}};
    // A return header carries its note's number in ddbh, so one such row is enough to refuse the
    // delete. Otherwise the return would point to a note that no longer exists.
    d.before = RefuseWhenNamed(QStringLiteral("dd_ckhzbth"), QStringLiteral("ddbh"),
                               QStringLiteral("此出库单存在退货单，请先删除退货单！"));
    // The deletion reverses what this kind's save did. Its stock rule is MovesStock(-1), so a line
    // of 5 that took 5 out of stock gives 5 back.
    d.undoes = &OutboundKind();
    return d;
  }();
  return deletion;
}

const DocDeletion& OutboundReturnDeletion() {
  static const DocDeletion deletion = [] {
    DocDeletion d;
    d.tables = {{QStringLiteral("dd_ckmxbth"), QStringLiteral("xsdh")},
                {QStringLiteral("dd_ckhzbth"), QStringLiteral("xsdh")}};
    // The return's save rules are built with +1, the opposite sign to the note's: a returned line
    // of 5 put 5 into stock, and deleting it takes 5 out again.
    d.undoes = &OutboundReturnKind();
    return d;
  }();
  return deletion;
}

const DocListKind& OutboundReturnListKind() {
  static const DocListKind kind = MakeReturnList();
  return kind;
}

const DocListKind& OutboundListKind() {
  // MakeList asks for OutboundKind and OutboundDeletion while this static is being built. Neither
  // may call OutboundListKind in turn, since re-entering a static's initialisation is undefined
  // behaviour.
  static const DocListKind kind = MakeList();
  return kind;
}

const DocPickKind& OutboundPickKind() {
  static const DocPickKind kind = MakePick();
  return kind;
}

const DocBatchKind& OutboundBatchKind() {
  static const DocBatchKind kind = MakeBatch();
  return kind;
}
