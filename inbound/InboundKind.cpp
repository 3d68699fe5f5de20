/*
 * Describes the inbound note to the shared document editor as one filled-in DocEditKind: tables,
 * columns, party, printing, save rules and captions. InboundReturnKind starts from this descriptor
 * and replaces some of its fields, so a change here can reach the return editor too.
 */
#include "inbound/InboundKind.h"

#include "documents/DocKindParts.h"
#include "documents/DocPrint.h"
#include "inbound/InboundStore.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

DocEditKind MakeInboundKind() {
  DocEditKind k;
  k.prefix = QStringLiteral("RK");
  k.nextNumber = NextInboundNo;
  k.printKind = dkInbound;

  k.scratchTable = QStringLiteral("dd_rkmxbls");
  k.lineTable = QStringLiteral("dd_rkmxb");
  k.headerTable = QStringLiteral("dd_rkhzb");
  k.deletedLog = QStringLiteral("dd_rkmxblsdel");

  k.numberColumn = QStringLiteral("ddbh");
  k.qtyColumn = QStringLiteral("sl");
  k.amountColumn = QStringLiteral("je");
  k.storedColumns = QStringLiteral(
                        "ddbh,cgdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
                        "sl,dj,je,czy,drq,bzsm,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  // EditorLineColumns is handed k itself, so it can draw only on the fields set so far; keep it
  // below the table and column names.
  k.columns = EditorLineColumns(k);

  SetSourceNumber(k, QStringLiteral("cgdh"));

  SetParty(k, PartyKind::Supplier);
  k.searchByPrefix = true;
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spbh,spmc");
  k.priceRule = PriceRule::PurchasePrice;

  k.initialsFromCode = true;
  k.entryTakesSource = true;

  k.templateName = CodeTemplates(QStringLiteral("sdgrk"));
  k.printLineNumber = QStringLiteral("cgdh");
  k.printCopiesDate = true;
  k.printCopiesSource = true;

  k.save = InboundSaveRules();

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑入库单(点保存后，库存自动增加)");
  c.number = QStringLiteral("入库单号");
  c.source = QStringLiteral("采购单号");
  c.sourcePick = QStringLiteral("直接选择采购单");
  c.contract = QStringLiteral("合同号");
  c.entryGroup = QStringLiteral("输入一行入库单");
  c.hint = QStringLiteral("按钮整张单录入完后点“保存整张单据”按钮！");
  c.reset = QStringLiteral("重填入库单");
  c.save = QStringLiteral("保存整张入库单");
  c.design = QStringLiteral("报表设计");
  c.printNumberEmpty = QStringLiteral("入库单号不能为空！");
  return k;
}

}  // namespace

// The descriptor is built on the first call and shared by all later ones, so callers may keep the
// reference or its address.
const DocEditKind& InboundKind() {
  static const DocEditKind kind = MakeInboundKind();
  return kind;
}
