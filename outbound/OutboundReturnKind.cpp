#include "outbound/OutboundReturnKind.h"

#include "documents/DocPrint.h"
#include "documents/DocReturns.h"
#include "outbound/OutboundKind.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

// The six return templates: goods codes or not, by the paper layout.
QString ReturnTemplate(const TGlobal& g) {
  const bool codes = g.strdyspbh == QStringLiteral("是");
  return PaperTemplate(QStringLiteral("sdgck"), g.strdyxz,
                       codes ? QStringLiteral("t") : QStringLiteral("wt"));
}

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
  DocEditKind k = OutboundKind();
  k.prefix = QStringLiteral("CT");
  k.nextNumber = NextOutboundReturnNo;
  k.printKind = dkReturn;

  k.scratchTable = QStringLiteral("dd_ckmxblsth");
  k.lineTable = QStringLiteral("dd_ckmxbth");
  k.headerTable = QStringLiteral("dd_ckhzbth");
  k.deletedLog.clear();
  k.storedColumns.removeAll(QStringLiteral("thsl"));
  k.storedColumns.removeAll(QStringLiteral("thje"));
  // No source column in the grid; the quantity is the returned one.
  k.columns.pop_back();
  k.columns[4] = GridColumn(QStringLiteral("sl"), QStringLiteral("退货数量"), 70).Editable();

  k.priceMemory.clear();  // a return remembers no price
  k.entryRemark = false;
  k.addButtons = false;

  k.save = OutboundReturnSaveRules();
  k.returns.note = &OutboundKind();
  k.returns.picker = QStringLiteral("dcckxx");
  k.returns.oneReturn = QStringLiteral("此出库单存在退货单，请直接在以前退货单里修改！");
  k.returns.profit = true;
  k.returns.relinksNoteSource = true;

  k.templateName = ReturnTemplate;
  k.companyFromSettings = true;

  k.lastOfDayByScratch = true;
  k.lineImport = false;
  k.lineExport = false;
  k.deleteAll = false;

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("出库退货管理");
  c.number = QStringLiteral("退货单号");
  c.source = QStringLiteral("出库单号");
  c.sourcePick = QStringLiteral("直接选择出库单");
  c.addParty.clear();
  c.entryGroup = QStringLiteral("输入一行出库退货单");
  c.quantity = QStringLiteral("退货数量");
  return k;
}

}  // namespace

const DocEditKind& OutboundReturnKind() {
  static const DocEditKind kind = MakeOutboundReturnKind();
  return kind;
}
