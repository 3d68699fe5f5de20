#include "salesorders/SalesOrderKind.h"

#include "documents/DocPrint.h"
#include "salesorders/SalesOrderStore.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

DocEditKind MakeSalesOrderKind() {
  DocEditKind k;
  k.prefix = QStringLiteral("DD");
  k.nextNumber = NextSalesOrderNo;
  k.printKind = dkSalesOrder;

  k.scratchTable = QStringLiteral("dd_mxbls");
  k.lineTable = QStringLiteral("dd_mxb");
  k.headerTable = QStringLiteral("dd_hzb");

  k.numberColumn = QStringLiteral("ddbh");
  k.qtyColumn = QStringLiteral("ddsl");
  k.amountColumn = QStringLiteral("ddje");
  k.storedColumns = QStringLiteral(
                        "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,"
                        "dj,ddje,czy,yjrq,drq,bzsm,yjsl,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  k.columns = {GridColumn(QStringLiteral("spbh"), QStringLiteral("商品编号"), 119),
               GridColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 175),
               GridColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 113),
               GridColumn(QStringLiteral("dw"), QStringLiteral("单位"), 47),
               GridColumn(QStringLiteral("ddsl"), QStringLiteral("订单数量"), 70).Editable(),
               GridColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).Editable(),
               GridColumn(QStringLiteral("ddje"), QStringLiteral("金额"), 80).Editable(),
               GridColumn(QStringLiteral("yjrq"), QStringLiteral("预交日期"), 90).Editable(),
               GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注说明"), 170).Editable()};

  k.edit9 = Edit9Role::ExpectedDate;
  k.list5 = QStringLiteral("付款方式");
  k.list6 = QStringLiteral("送货方式");

  k.party = PartyKind::Customer;
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spmc");
  k.priceRule = PriceRule::LastOrSalesPrice;
  k.lastPrice = LastOrderPrice;
  k.priceMemory = QStringLiteral("j_ddb");

  k.save = SalesOrderSaveRules();
  k.mergeSameGoods = true;
  k.expectedDate = true;
  k.wheelMovesGrid = true;

  k.templateName = [](const TGlobal& g) {
    return PaperTemplate(QStringLiteral("sdgdd"), g.strdyxz,
                         g.strdyspbh == QStringLiteral("是") ? QString() : QStringLiteral("w"));
  };
  k.printLineNumber = QStringLiteral("ddbh");

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑订单");
  c.number = QStringLiteral("订单编号");
  c.source = QStringLiteral("预交日期");
  c.partyCode = QStringLiteral("客户编号");
  c.partyName = QStringLiteral("客户名称");
  c.contract = QStringLiteral("合同号");
  c.addParty = QStringLiteral("先添加客户");
  c.entryGroup = QStringLiteral("输入一行出库单");
  c.hint = QStringLiteral("按钮整张订单录入完后点“保存整张订单”按钮！");
  c.reset = QStringLiteral("重填订单");
  c.save = QStringLiteral("保存整张订单");
  c.design = QStringLiteral("订单报表设计");
  c.partyCodeEmpty = QStringLiteral("客户编号不能为空！");
  c.partyNameEmpty = QStringLiteral("客户名称不能为空！");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  c.printPartyCodeEmpty = QStringLiteral("客户编号不能为空！");
  c.printPartyNameEmpty = QStringLiteral("客户名称不能为空！");
  return k;
}

}  // namespace

const DocEditKind& SalesOrderKind() {
  static const DocEditKind kind = MakeSalesOrderKind();
  return kind;
}
