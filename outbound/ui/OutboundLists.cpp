#include "outbound/ui/OutboundLists.h"

#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/xzckth.h"
#include "outbound/ui/xzgk.h"

namespace {

using filters::DateFrom;
using filters::DateTo;
using filters::Text;

using columns::C;
using columns::Tick;

DocListKind MakeList() {
  DocListKind k;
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
  k.headerColumns = {C("xsdh", "出库单号", 110),
                     C("khbh", "客户编号"),
                     C("khmc", "客户名称", 160),
                     C("khdz", "地址", 140),
                     C("lxr", "联系人"),
                     C("lxdh", "电话", 125),
                     C("sl", "数量"),
                     C("je", "金额"),
                     C("drq", "日期", 85),
                     C("ywy", "业务员"),
                     C("czy", "操作员"),
                     C("ddbh", "来源订单编号", 110),
                     C("htbh", "合同号", 100),
                     C("bzsm", "备注说明", 160),
                     C("ddzt", "单据状态")};
  k.lineColumns = {C("xsdh", "出库单号", 110),
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "数量"),
                   C("dj", "单价"),
                   C("je", "金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160),
                   C("ddbh", "订单编号", 110)};
  k.fileColumns = {C("xsdh", "出库单号", 110), C("wjmc", "文件名称", 200),
                   C("bzsm", "文件说明", 200), C("drq", "上传日期", 85), C("czy", "上传人")};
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
  k.headerColumns = {C("xsdh", "出库单号", 110),
                     C("khbh", "客户编号"),
                     C("khmc", "客户名称", 160),
                     C("lxr", "联系人"),
                     C("lxdh", "电话", 125),
                     C("sl", "数量"),
                     C("je", "金额"),
                     C("drq", "日期", 85),
                     C("ywy", "业务员"),
                     C("czy", "操作员"),
                     C("htbh", "合同号", 100),
                     C("bzsm", "订单备注说明", 160)};
  k.lineColumns = {Tick(),
                   C("xsdh", "出库单号", 110),
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "数量"),
                   C("dj", "单价"),
                   C("je", "金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160)};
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
  k.headerColumns = {Tick(),
                     C("ddzt", "出库单状态"),
                     C("xsdh", "出库单号", 110),
                     C("khbh", "客户编号"),
                     C("khmc", "客户名称", 160),
                     C("je", "金额"),
                     C("drq", "日期", 85),
                     C("ywy", "业务员"),
                     C("htbh", "合同号", 100),
                     C("bzsm", "备注说明", 160)};
  k.lineColumns = {C("xsdh", "出库单号", 110),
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
                   C("ddbh", "订单编号", 110)};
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
  k.filters.fields = {
      DateFrom(),
      DateTo(),
      Text(QStringLiteral("Edit5"), QStringLiteral("备注"), QStringLiteral("bzsm")),
      Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
      Text(QStringLiteral("Edit1"), QStringLiteral("出库单号"), QStringLiteral("ddbh")),
      filters::Salesman()};
  k.headerColumns = {
      C("xsdh", "退货单号", 110), C("khbh", "客户编号"), C("khmc", "客户名称", 160),
      C("khdz", "地址", 140),     C("lxr", "联系人"),    C("lxdh", "电话", 125),
      C("sl", "退货数量"),        C("je", "退货金额"),   C("drq", "日期", 85),
      C("ywy", "业务员"),         C("czy", "操作员"),    C("htbh", "合同号", 100),
      C("bzsm", "备注说明", 160), C("ddzt", "单据状态"), C("ddbh", "原出库单号", 110)};
  k.lineColumns = {C("xsdh", "出库单号", 110),
                   C("spbh", "商品编号", 100),
                   C("spmc", "商品名称", 160),
                   C("xhgg", "型号规格", 120),
                   C("dw", "单位", 50),
                   C("sl", "数量"),
                   C("dj", "单价"),
                   C("je", "金额"),
                   C("czy", "操作员"),
                   C("bzsm", "备注", 160)};
  k.deletion = OutboundReturnDeletion();
  k.editor = TFormxzckth::Create;
  k.wheelMovesRows = false;
  return k;
}

}  // namespace

const DocDeletion& OutboundDeletion() {
  static const DocDeletion deletion = [] {
    DocDeletion d;
    d.tables = {{QStringLiteral("dd_ckwjb"), QStringLiteral("xsdh")},
                {QStringLiteral("dd_ckmxb"), QStringLiteral("xsdh")},
                {QStringLiteral("dd_ckhzb"), QStringLiteral("xsdh")}};
    d.before = RefuseWhenNamed(QStringLiteral("dd_ckhzbth"), QStringLiteral("ddbh"),
                               QStringLiteral("此出库单存在退货单，请先删除退货单！"));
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
