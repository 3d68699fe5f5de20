#include "inbound/ui/InboundLists.h"

#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/xzrk.h"
#include "inbound/ui/xzrkth.h"

namespace {

using filters::DateFrom;
using filters::DateTo;
using filters::Text;

using columns::C;

DocListKind MakeList() {
  DocListKind k;
  k.doc = &InboundKind();
  k.caption = QStringLiteral("入库管理(采购单入库加库存)");
  k.headerGroup = QStringLiteral("采购入库单汇总列表");
  k.linesGroup = QStringLiteral("入库单明细列表");
  k.linesTab = QStringLiteral("入库单明细");
  k.amountCaption = QStringLiteral("总金额");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  k.filters.party = filters::Party(Match::Substring);
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("入库单号"), QStringLiteral("ddbh")),
      filters::Status(QStringLiteral("单据状态"))};
  k.headerColumns = {C("ddbh", "入库单号", 110),
                     C("khbh", "供货商编号"),
                     C("khmc", "供货商名称", 160),
                     C("khdz", "地址", 140),
                     C("lxr", "联系人"),
                     C("lxdh", "电话", 125),
                     C("sl", "数量"),
                     C("je", "金额"),
                     C("yfkje", "已付款金额"),
                     C("wfkje", "未付款金额"),
                     C("drq", "日期", 85),
                     C("ywy", "业务员"),
                     C("czy", "操作员"),
                     C("htbh", "合同号", 100),
                     C("bzsm", "备注说明", 160),
                     C("cgdh", "采购单号", 110),
                     C("ddzt", "单据状态")};
  k.lineColumns = {C("ddbh", "入库单号", 110),
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "数量"),
                   C("dj", "单价"),
                   C("je", "金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160),
                   C("cgdh", "采购单号", 110)};
  k.deletion = InboundDeletion();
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
  k.headerColumns = {{QStringLiteral("sfxz"), QStringLiteral("选择"), 40, true},
                     C("ddzt", "出库单状态"),
                     C("ddbh", "入库单号", 110),
                     C("khbh", "供货商编号"),
                     C("khmc", "供货商名称", 160),
                     C("je", "金额"),
                     C("drq", "日期", 85),
                     C("ywy", "业务员"),
                     C("htbh", "合同号", 100),
                     C("bzsm", "备注说明", 160),
                     C("czy", "操作员")};
  k.lineColumns = {C("ddbh", "入库单号", 110),
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "数量"),
                   C("dj", "单价"),
                   C("qtfy", "其它费用"),
                   C("je", "金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160),
                   C("cgdh", "采购单号", 110)};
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
  k.headerColumns = {C("ddbh", "入库单号", 110),
                     C("khbh", "供货商编号"),
                     C("khmc", "供货商名称", 160),
                     C("lxr", "联系人"),
                     C("lxdh", "电话", 125),
                     C("sl", "数量"),
                     C("je", "金额"),
                     C("drq", "日期", 85),
                     C("czy", "操作员"),
                     C("htbh", "合同号", 100),
                     C("bzsm", "订单备注说明", 160)};
  k.lineColumns = {{QStringLiteral("sfxz"), QStringLiteral("选择"), 40, true},
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "数量"),
                   C("dj", "单价"),
                   C("je", "金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160)};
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
  k.filters.fields = {
      DateFrom(), DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("退货单号"), QStringLiteral("ddbh"))};
  k.headerColumns = {
      C("ddbh", "退货单号", 110), C("khbh", "供货商编号"), C("khmc", "供货商名称", 160),
      C("khdz", "地址", 140),     C("lxr", "联系人"),      C("lxdh", "电话", 125),
      C("sl", "退货数量"),        C("je", "退货金额"),     C("drq", "日期", 85),
      C("ywy", "业务员"),         C("czy", "操作员"),      C("htbh", "合同号", 100),
      C("bzsm", "备注说明", 160), C("ddzt", "单据状态"),   C("cgdh", "原采购单号", 110)};
  k.lineColumns = {C("ddbh", "退货单号", 110),
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "退货数量"),
                   C("dj", "单价"),
                   C("je", "退货金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160)};
  k.deletion = InboundReturnDeletion();
  k.editor = TFormxzrkth::Create;
  return k;
}

}  // namespace

const DocDeletion& InboundReturnDeletion() {
  static const DocDeletion deletion = [] {
    DocDeletion d;
    d.tables = {{QStringLiteral("dd_rkmxbth"), QStringLiteral("ddbh")},
                {QStringLiteral("dd_rkhzbth"), QStringLiteral("ddbh")}};
    // Stock back; the note's returned figures derived again (0 without a return).
    d.undoes = &InboundReturnKind();
    return d;
  }();
  return deletion;
}

const DocListKind& InboundReturnListKind() {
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
