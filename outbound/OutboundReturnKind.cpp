#include "outbound/OutboundReturnKind.h"

#include "documents/DocReturns.h"
#include "outbound/OutboundKind.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

DocSaveRules OutboundReturnSaveRules() {
  DocSaveRules rules = ReturnSaveRules(OutboundReturnKind, +1);
  rules.lineColumns = QStringLiteral(
                          "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,sl,dj,je,"
                          "czy,bzsm,jhdj,htbh,ddzt")
                          .split(QLatin1Char(','));
  // The profit a return takes back is recorded on its note, never on itself.
  rules.headerValues = [](Connection&, const QString&, double, Params& header) {
    header.push_back({QStringLiteral("llje"), 0.0});
  };
  return rules;
}

// The outbound note's editor on the return tables, with the return's own
// save, printing and browsing.
DocEditKind MakeOutboundReturnKind() {
  DocEditKind k = ReturnKindOf(OutboundKind());
  k.prefix = QStringLiteral("CT");
  k.nextNumber = NextOutboundReturnNo;

  k.scratchTable = QStringLiteral("dd_ckmxblsth");
  k.lineTable = QStringLiteral("dd_ckmxbth");
  k.headerTable = QStringLiteral("dd_ckhzbth");
  k.storedColumns.removeAll(QStringLiteral("thsl"));
  k.storedColumns.removeAll(QStringLiteral("thje"));
  k.columns.pop_back();  // no source column in the grid
  k.entryRemark = false;

  k.save = OutboundReturnSaveRules();
  k.returns.picker = QStringLiteral("dcckxx");
  k.returns.oneReturn = QStringLiteral("此出库单存在退货单，请直接在以前退货单里修改！");
  k.returns.profit = true;
  k.returns.relinksNoteSource = true;

  k.templateName = ReturnTemplates(QStringLiteral("sdgck"));
  k.companyFromSettings = true;

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("出库退货管理");
  c.number = QStringLiteral("退货单号");
  c.source = QStringLiteral("出库单号");
  c.sourcePick = QStringLiteral("直接选择出库单");
  c.entryGroup = QStringLiteral("输入一行出库退货单");
  return k;
}

}  // namespace

const DocEditKind& OutboundReturnKind() {
  static const DocEditKind kind = MakeOutboundReturnKind();
  return kind;
}
