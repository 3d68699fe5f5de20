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

DocEditKind MakeOutboundReturnKind() {
  DocEditKind k;
  k.prefix = QStringLiteral("CT");
  k.nextNumber = NextOutboundReturnNo;
  k.printKind = dkReturn;

  k.scratchTable = QStringLiteral("dd_ckmxblsth");
  k.lineTable = QStringLiteral("dd_ckmxbth");
  k.headerTable = QStringLiteral("dd_ckhzbth");
  k.gridQuery = &Tdbhouse::qckbd;

  k.numberColumn = QStringLiteral("xsdh");
  k.sourceColumn = QStringLiteral("ddbh");
  k.qtyColumn = QStringLiteral("sl");
  k.amountColumn = QStringLiteral("je");
  k.storedColumns = QStringLiteral(
                        "ddbh,xsdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
                        "sl,dj,je,czy,drq,bzsm,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  k.columns = {GridColumn(QStringLiteral("spbh"), QStringLiteral("商品编号"), 119),
               GridColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 175),
               GridColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 113),
               GridColumn(QStringLiteral("dw"), QStringLiteral("单位"), 47),
               GridColumn(QStringLiteral("sl"), QStringLiteral("退货数量"), 70).Editable(),
               GridColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).Editable(),
               GridColumn(QStringLiteral("je"), QStringLiteral("金额"), 80).Editable(),
               GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注说明"), 170).Editable()};

  k.edit9 = Edit9Role::SourceNumber;
  k.ini2KeepsParty = true;
  k.ini2ShowsLines = true;

  k.party = PartyKind::Customer;
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spbh, spmc");
  k.priceRule = PriceRule::LastOrSalesPrice;
  k.lastPrice = LastOutboundPrice;
  k.entryRemark = false;
  k.addButtons = false;

  k.save = OutboundReturnSaveRules();
  k.returns.note = &OutboundKind();
  k.returns.picker = QStringLiteral("dcckxx");
  k.returns.oneReturn = QStringLiteral("此出库单存在退货单，请直接在以前退货单里修改！");
  k.returns.profit = true;
  k.returns.relinksNoteSource = true;

  k.templateName = ReturnTemplate;
  k.printLineNumber = QStringLiteral("xsdh");
  k.printCopiesDate = true;
  k.printCopiesNumber = true;
  k.printCopiesSource = true;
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
  c.partyCode = QStringLiteral("客户编号");
  c.partyName = QStringLiteral("客户名称");
  c.contract = QStringLiteral("合同号");
  c.entryGroup = QStringLiteral("输入一行出库退货单");
  c.quantity = QStringLiteral("退货数量");
  c.hint = QStringLiteral("按钮整张出库单录入完后点“保存整张单据”按钮！");
  c.reset = QStringLiteral("重填出库单");
  c.save = QStringLiteral("保存整张单据");
  c.design = QStringLiteral("出库单报表设计");
  c.partyCodeEmpty = QStringLiteral("客户编号不能为空！");
  c.partyNameEmpty = QStringLiteral("客户名称不能为空！");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  c.printPartyCodeEmpty = QStringLiteral("客户编号不能为空！");
  c.printPartyNameEmpty = QStringLiteral("客户名称不能为空！");
  return k;
}

}  // namespace

const DocEditKind& OutboundReturnKind() {
  static const DocEditKind kind = MakeOutboundReturnKind();
  return kind;
}
