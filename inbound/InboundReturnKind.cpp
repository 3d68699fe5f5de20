#include "inbound/InboundReturnKind.h"

#include "documents/DocReturns.h"
#include "inbound/InboundKind.h"
#include "shell/common/temp.h"

namespace {

// The inbound note's editor on the return tables, with the return's own
// save (stock out, each line keeping its remark), printing and browsing.
DocEditKind MakeInboundReturnKind() {
  DocEditKind k = ReturnKindOf(InboundKind());
  k.prefix = QStringLiteral("JT");
  k.nextNumber = NextInboundReturnNo;

  k.scratchTable = QStringLiteral("dd_rkmxblsth");
  k.lineTable = QStringLiteral("dd_rkmxbth");
  k.headerTable = QStringLiteral("dd_rkhzbth");

  k.searchByPrefix = false;  // names, initials and models by substring

  k.save = ReturnSaveRules(InboundReturnKind, -1);
  k.save.lineColumns = InboundKind().save.lineColumns;
  k.returns.picker = QStringLiteral("dcrkxx");
  k.returns.oneReturn = QStringLiteral("此入库单存在退货单，请直接在以前退货单里修改！");

  k.templateName = ReturnTemplates(QStringLiteral("sdgrk"));

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("入库退货管理");
  c.number = QStringLiteral("退货单号");
  c.source = QStringLiteral("入库单号");
  c.sourcePick = QStringLiteral("直接选择入库单");
  c.entryGroup = QStringLiteral("输入一行入库退货单");
  return k;
}

}  // namespace

const DocEditKind& InboundReturnKind() {
  static const DocEditKind kind = MakeInboundReturnKind();
  return kind;
}
