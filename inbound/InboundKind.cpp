#include "inbound/InboundKind.h"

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
  k.sourceColumn = QStringLiteral("cgdh");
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
               GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注说明"), 170).Editable()};

  k.edit9 = Edit9Role::SourceNumber;
  k.ini2KeepsParty = true;
  k.ini2ShowsLines = true;

  k.party = PartyKind::Supplier;
  k.searchByPrefix = true;
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spbh,spmc");
  k.priceRule = PriceRule::PurchasePrice;

  k.initialsFromCode = true;
  k.entryTakesSource = true;
  k.enterChain = false;

  k.templateName = [](const TGlobal& g) {
    return PaperTemplate(QStringLiteral("sdgrk"), g.strdyxz,
                         g.strdyspbh == QStringLiteral("是") ? QString() : QStringLiteral("w"));
  };
  k.printLineNumber = QStringLiteral("cgdh");
  k.printCopiesDate = true;
  k.printCopiesSource = true;

  k.save = InboundSaveRules();

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑入库单(点保存后，库存自动增加)");
  c.number = QStringLiteral("入库单号");
  c.source = QStringLiteral("采购单号");
  c.sourcePick = QStringLiteral("直接选择采购单");
  c.partyCode = QStringLiteral("供货商编号");
  c.partyName = QStringLiteral("供货商名");
  c.contract = QStringLiteral("合同号");
  c.addParty = QStringLiteral("先添加供货商");
  c.entryGroup = QStringLiteral("输入一行入库单");
  c.hint = QStringLiteral("按钮整张单录入完后点“保存整张单据”按钮！");
  c.reset = QStringLiteral("重填入库单");
  c.save = QStringLiteral("保存整张入库单");
  c.design = QStringLiteral("报表设计");
  c.partyCodeEmpty = QStringLiteral("供货商编号不能为空！");
  c.partyNameEmpty = QStringLiteral("供货商名称不能为空！");
  c.printNumberEmpty = QStringLiteral("入库单号不能为空！");
  c.printPartyCodeEmpty = QStringLiteral("供商商编号不能为空！");
  c.printPartyNameEmpty = QStringLiteral("供商商名称不能为空！");
  return k;
}

}  // namespace

const DocEditKind& InboundKind() {
  static const DocEditKind kind = MakeInboundKind();
  return kind;
}
