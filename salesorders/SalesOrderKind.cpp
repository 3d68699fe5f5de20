/*
 * Describes the sales order to the shared document code as one filled-in descriptor of tables,
 * columns, captions, price rule and save rules. It is built on the first call to SalesOrderKind()
 * and the same object is returned from then on, so classes that keep a reference to it, as
 * DocPrint does, stay valid.
 */
#include "salesorders/SalesOrderKind.h"

#include "documents/DocKindParts.h"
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
  // ScratchLines::LoadStored names this list on both sides of its copy, so each column must exist
  // in dd_mxb and in dd_mxbls.
  k.storedColumns = QStringLiteral(
                        "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,"
                        "dj,ddje,czy,yjrq,drq,bzsm,yjsl,jhdj,htbh,ddzt")
                        .split(QLatin1Char(','));
  // The helper gets k as filled so far: column names must be set above this call, and later
  // assignments cannot reach it.
  k.columns = EditorLineColumns(
      k,
      {.quantityTitle = QStringLiteral("订单数量"),
       .figures = {GridColumn(QStringLiteral("yjrq"), QStringLiteral("预交日期"), 90).Editable()}});

  k.edit9 = Edit9Role::ExpectedDate;
  k.list5 = QStringLiteral("付款方式");
  k.list6 = QStringLiteral("送货方式");

  SetParty(k, PartyKind::Customer);
  k.goodsSearchOrder = QStringLiteral("spbh,spmc");
  k.goodsPickerOrder = QStringLiteral("spmc");
  k.priceRule = PriceRule::LastOrSalesPrice;
  k.lastPrice = LastOrderPrice;
  k.priceMemory = QStringLiteral("j_ddb");

  k.save = SalesOrderSaveRules();
  // Typing goods already on the order adds to that line's quantity; picking them again is refused.
  k.mergeSameGoods = true;
  k.expectedDate = true;
  k.wheelMovesGrid = true;

  k.templateName = CodeTemplates(QStringLiteral("sdgdd"));
  k.printLineNumber = QStringLiteral("ddbh");

  DocEditCaptions& c = k.captions;
  c.window = QStringLiteral("编辑订单");
  c.number = QStringLiteral("订单编号");
  c.source = QStringLiteral("预交日期");
  c.contract = QStringLiteral("合同号");
  c.entryGroup = QStringLiteral("输入一行出库单");
  c.hint = QStringLiteral("按钮整张订单录入完后点“保存整张订单”按钮！");
  c.reset = QStringLiteral("重填订单");
  c.save = QStringLiteral("保存整张订单");
  c.design = QStringLiteral("订单报表设计");
  c.printNumberEmpty = QStringLiteral("订单号不能为空！");
  return k;
}

}  // namespace

const DocEditKind& SalesOrderKind() {
  static const DocEditKind kind = MakeSalesOrderKind();
  return kind;
}
