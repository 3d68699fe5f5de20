/*
 * Builds the descriptor from which the shared document editor, save and printing work on an
 * outbound note: its tables, columns, price rule, save rules, templates and captions. The kind is
 * made once, at the first call of OutboundKind, and handed out by reference. The outbound return
 * starts from the same object and replaces only what differs, so a change here can reach returns
 * too.
 */
#include "outbound/OutboundKind.h"

#include "documents/DocKindParts.h"
#include "documents/DocPrint.h"
#include "outbound/OutboundStore.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

// The twelve outbound templates: goods codes or not, prices and amounts or
// not, by the paper layout.
QString OutboundTemplate(const TGlobal& g) {
  const bool codes = g.strdyspbh == QStringLiteral("是");
  const bool prices = g.s_qydj == QStringLiteral("是");
  QString suffix = codes ? QString() : QStringLiteral("w");
  // With codes and prices the suffix is empty, with codes alone "wdj", with prices alone "w", and
  // with neither "w_dj". RegisterOutboundTemplates lists the same four and has to stay in step.
  if (!prices) suffix += codes ? QStringLiteral("wdj") : QStringLiteral("_dj");
  return PaperTemplate(QStringLiteral("sdgck"), g.strdyxz, suffix);
}

DocEditKind MakeOutboundKind() {
  DocEditKind k;
  k.prefix = QStringLiteral("CK");
  k.nextNumber = NextOutboundNo;
  k.printKind = dkOutbound;

  k.scratchTable = QStringLiteral("dd_ckmxbls");
  k.lineTable = QStringLiteral("dd_ckmxb");
  k.headerTable = QStringLiteral("dd_ckhzb");
  k.deletedLog = QStringLiteral("dd_ckmxblsdel");

  k.numberColumn = QStringLiteral("xsdh");
  k.qtyColumn = QStringLiteral("sl");
  k.amountColumn = QStringLiteral("je");
  k.storedColumns = QStringLiteral(
                        "ddbh,xsdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
                        "sl,dj,je,czy,drq,bzsm,jhdj,htbh,ddzt,thsl,thje")
                        .split(QLatin1Char(','));
  // The order-number column has to stay last: MakeOutboundReturnKind removes it with pop_back. The
  // call is given k as filled so far, so the settings above must come before it.
  k.columns = EditorLineColumns(
      k, {.last = {GridColumn(QStringLiteral("ddbh"), QStringLiteral("订单编号"), 110)}});

  SetSourceNumber(k, QStringLiteral("ddbh"));

  SetParty(k, PartyKind::Customer);
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spbh, spmc");
  k.priceRule = PriceRule::LastOrSalesPrice;
  k.lastPrice = LastOutboundPrice;
  k.priceMemory = QStringLiteral("j_ckb");

  k.save = OutboundSaveRules();

  k.templateName = OutboundTemplate;
  k.printLineNumber = QStringLiteral("xsdh");
  k.printCopiesDate = true;
  k.printCopiesNumber = true;
  k.printCopiesSource = true;

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑销售出库单(出库单保存后自动减库存)");
  c.number = QStringLiteral("出库单号");
  c.source = QStringLiteral("订单号");
  c.sourcePick = QStringLiteral("直接选择订单");
  c.contract = QStringLiteral("合同号");
  c.entryGroup = QStringLiteral("输入一行出库单");
  c.hint = QStringLiteral("按钮整张出库单录入完后点“保存整张单据”按钮！");
  c.reset = QStringLiteral("重填出库单");
  c.save = QStringLiteral("保存整张单据");
  c.design = QStringLiteral("出库单报表设计");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  return k;
}

}  // namespace

const DocEditKind& OutboundKind() {
  // The window kinds store the address of this object, which a function static keeps valid until
  // the program ends.
  static const DocEditKind kind = MakeOutboundKind();
  return kind;
}
