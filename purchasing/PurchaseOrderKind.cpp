/*
 * Describes the purchase order as data for the shared document editor, save and print code. The
 * descriptor names the tables, the columns, the rules and the captions; it is built on the first
 * call of PurchaseOrderKind and then shared by reference.
 */
#include "purchasing/PurchaseOrderKind.h"

#include "documents/DocKindParts.h"
#include "documents/DocPrint.h"
#include "purchasing/PurchaseOrderStore.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

DocEditKind MakePurchaseOrderKind() {
  DocEditKind k;
  k.prefix = QStringLiteral("CG");
  k.nextNumber = NextPurchaseOrderNo;
  k.printKind = dkPurchaseOrder;

  k.scratchTable = QStringLiteral("dd_cgmxbls");
  k.lineTable = QStringLiteral("dd_cgmxb");
  k.headerTable = QStringLiteral("dd_cghzb");

  k.numberColumn = QStringLiteral("cgdh");
  k.qtyColumn = QStringLiteral("sl");
  k.amountColumn = QStringLiteral("je");
  // The literals join before the split, so the comma that ends each unfinished piece matters:
  // without it "dw" and "sl" would fuse into one column "dwsl".
  k.storedColumns = QStringLiteral(
                        "ddbh,cgdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
                        "sl,dj,je,czy,drq,bzsm,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  // k is passed as filled so far; anything the column maker reads from it must be assigned above
  // this call.
  k.columns = EditorLineColumns(
      k, {.last = {GridColumn(QStringLiteral("ddbh"), QStringLiteral("订单编号"), 110)}});

  SetSourceNumber(k, QStringLiteral("ddbh"));

  // Codes by prefix; names, initials and models by substring.
  SetParty(k, PartyKind::Supplier);
  k.goodsSearchOrder = QStringLiteral("spmc");
  k.goodsPickerOrder = QStringLiteral("spmc");
  k.priceRule = PriceRule::PurchasePrice;

  k.mergeSameGoods = true;
  k.initialsFromCode = true;
  // PurchaseOrderSaveRules must not call PurchaseOrderKind(): that static is still being
  // initialised here, and re-entering it is undefined behaviour.
  k.save = PurchaseOrderSaveRules();

  k.templateName = CodeTemplates(QStringLiteral("sdgcg"));
  k.printLineNumber = QStringLiteral("cgdh");
  k.printCopiesDate = true;

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑采购订单");
  c.number = QStringLiteral("采购单号");
  c.source = QStringLiteral("订单号");
  c.sourcePick = QStringLiteral("直接选择销售订单");
  c.contract = QStringLiteral("合同号");
  c.entryGroup = QStringLiteral("输入一行入库单");
  c.hint = QStringLiteral("按钮整张单录入完后点“保存整张单据”按钮！");
  c.reset = QStringLiteral("重填采购单");
  c.save = QStringLiteral("保存采购单");
  c.design = QStringLiteral("报表设计");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  return k;
}

}  // namespace

const DocEditKind& PurchaseOrderKind() {
  static const DocEditKind kind = MakePurchaseOrderKind();
  return kind;
}
