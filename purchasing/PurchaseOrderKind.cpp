#include "purchasing/PurchaseOrderKind.h"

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
  k.sourceColumn = QStringLiteral("ddbh");
  k.qtyColumn = QStringLiteral("sl");
  k.amountColumn = QStringLiteral("je");
  k.storedColumns = QStringLiteral(
                        "ddbh,cgdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
                        "sl,dj,je,czy,drq,bzsm,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  k.columns = {GridColumn(QStringLiteral("spbh"), QStringLiteral("商品编号"), 119),
               GridColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 175),
               GridColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 113),
               GridColumn(QStringLiteral("dw"), QStringLiteral("单位"), 47),
               GridColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70).Editable(),
               GridColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).Editable(),
               GridColumn(QStringLiteral("je"), QStringLiteral("金额"), 80).Editable(),
               GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注说明"), 170).Editable(),
               GridColumn(QStringLiteral("ddbh"), QStringLiteral("订单编号"), 110)};

  k.edit9 = Edit9Role::SourceNumber;
  k.ini2KeepsParty = true;
  k.ini2ShowsLines = true;

  // Codes by prefix; names, initials and models by substring.
  k.party = PartyKind::Supplier;
  k.goodsSearchOrder = QStringLiteral("spmc");
  k.goodsPickerOrder = QStringLiteral("spmc");
  k.priceRule = PriceRule::PurchasePrice;

  k.mergeSameGoods = true;
  k.initialsFromCode = true;
  k.save = PurchaseOrderSaveRules();

  k.templateName = [](const TGlobal& g) {
    return PaperTemplate(QStringLiteral("sdgcg"), g.strdyxz,
                         g.strdyspbh == QStringLiteral("是") ? QString() : QStringLiteral("w"));
  };
  k.printLineNumber = QStringLiteral("cgdh");
  k.printCopiesDate = true;

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑采购订单");
  c.number = QStringLiteral("采购单号");
  c.source = QStringLiteral("订单号");
  c.sourcePick = QStringLiteral("直接选择销售订单");
  c.partyCode = QStringLiteral("供货商编号");
  c.partyName = QStringLiteral("供货商名");
  c.contract = QStringLiteral("合同号");
  c.addParty = QStringLiteral("先添加供货商");
  c.entryGroup = QStringLiteral("输入一行入库单");
  c.hint = QStringLiteral("按钮整张单录入完后点“保存整张单据”按钮！");
  c.reset = QStringLiteral("重填采购单");
  c.save = QStringLiteral("保存采购单");
  c.design = QStringLiteral("报表设计");
  c.partyCodeEmpty = QStringLiteral("供货商编号不能为空！");
  c.partyNameEmpty = QStringLiteral("供货商名称不能为空！");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  c.printPartyCodeEmpty = QStringLiteral("供商商编号不能为空！");
  c.printPartyNameEmpty = QStringLiteral("供商商名称不能为空！");
  return k;
}

}  // namespace

const DocEditKind& PurchaseOrderKind() {
  static const DocEditKind kind = MakePurchaseOrderKind();
  return kind;
}
