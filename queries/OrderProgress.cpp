#include "queries/OrderProgress.h"

#include "documents/DocPeriod.h"
#include "documents/OrderLinks.h"
#include "documents/PurchaseLinks.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"

namespace {

using columns::C;

// The order lines as the delivery progress shows them: numbers missing on a
// line count as 0, the outstanding quantity is what is left to deliver, not
// below 0. Read straight from the order lines, so a run over the years copies
// nothing and a sorted first screen finds its rows through their indexes.
const char* const kDeliveryLinesSql =
    "(select iid,ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
    "ifnull(ddsl,0) as ddsl,ifnull(dj,0) as dj,ifnull(ddje,0) as ddje,ifnull(yjsl,0) as yjsl,"
    "max(ifnull(ddsl,0)-ifnull(yjsl,0),0) as wjsl,yjrq,drq,czy,bzsm,htbh from dd_mxb)";
// One order's lines of the run into the work table the conversion reads.
const char* const kFillWorkTableSql =
    "insert into dd_mxbqk(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
    "ddsl,dj,ddje,yjsl,wjsl,yjrq,drq,czy,bzsm,htbh) "
    "select ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
    "ddsl,dj,ddje,yjsl,wjsl,yjrq,drq,czy,bzsm,htbh from %1 where (%2) and ddbh= :zvorder "
    "order by %3";
const char* const kEmptyWorkTableSql = "delete from dd_mxbqk ";
const char* const kTotalsSql =
    "select sum(%1) as expr1001,sum(%2) as expr1002,sum(yjsl) as expr1003,sum(wjsl) as expr1004 "
    "from %3 where %4";

// An order's line still to deliver, as an outbound scratch line: the
// outstanding quantity at the line's price, the amount unrounded, the
// goods' current purchase price (0 for goods no longer on file).
LineSql OutboundLineFromProgressRow() {
  const QString outstanding = NumberOf(QStringLiteral("wjsl")),
                price = NumberOf(QStringLiteral("dj"));
  LineSql line = FromSourceLine({{QStringLiteral("ddbh"), TextOf(QStringLiteral("ddbh"))},
                                 {QStringLiteral("xsdh"), QStringLiteral(":number")}},
                                outstanding, price, QStringLiteral("%1*%2").arg(outstanding, price),
                                GoodsPurchasePriceOf(QStringLiteral("spbh")));
  line.condition = outstanding + QStringLiteral(">0");
  return line;
}

// The party text against the lines' code (prefix), name (substring) and
// initials, even when empty; the period by the date the lines were filled in.
void SetPartyAndPeriod(OrderProgressKind& k, const QString& caption, Match initials) {
  k.partyCaption = caption;
  k.filters.partyCaption = caption;
  k.filters.party = {{QStringLiteral("khbh"), Match::Prefix},
                     {QStringLiteral("khmc"), Match::Substring},
                     {QStringLiteral("khpyzjh"), initials}};
  k.filters.partyAlways = true;
  FilterField from = filters::DateFrom();
  from.caption = QStringLiteral("填单日期从");
  k.filters.fields = {from, filters::DateTo()};
}

OrderProgressKind MakeOrderProgress() {
  OrderProgressKind k;
  k.unit = QStringLiteral("ddmxcx");
  k.caption = QStringLiteral("销售订单交单情况查询");
  SetPartyAndPeriod(k, QStringLiteral("客户编号或名称"), Match::Prefix);
  k.convertsFromWorkTable = true;
  k.lineTable = QString::fromUtf8(kDeliveryLinesSql);
  k.datedTable = QStringLiteral("dd_mxb");
  k.numberColumn = QStringLiteral("ddbh");
  // An order's lines as they were entered (the copy into a work table each
  // run once made left them to the plan: so on a dated run, by goods code
  // over every date).
  k.rowsOrder = QStringLiteral("ddbh,iid");
  k.quantityColumn = QStringLiteral("ddsl");
  k.amountColumn = QStringLiteral("ddje");
  k.viewCaptions[0] = QStringLiteral("所有");
  k.viewCaptions[1] = QStringLiteral("已交清");
  k.viewCaptions[2] = QStringLiteral("未交及未交清");
  k.totalsCaptions[0] = QStringLiteral("总订单数量");
  k.totalsCaptions[1] = QStringLiteral("总订单金额");
  k.totalsCaptions[2] = QStringLiteral("已交数量");
  k.totalsCaptions[3] = QStringLiteral("未交数量");
  k.convertCaption = QStringLiteral("未交货数量转入出库单");
  k.columns = {C("ddbh", "订单编号", 110), C("khbh", "客户编号"),     C("khmc", "客户名称", 160),
               C("lxdh", "联系电话", 110), C("spbh", "商品编号", 90), C("spmc", "商品名称", 140),
               C("xhgg", "型号规格", 100), C("dw", "单位", 50),       C("ddsl", "订单数量"),
               C("dj", "单价", 70),        C("ddje", "金额"),         C("yjsl", "已交货数量"),
               C("wjsl", "未交货数量"),    C("yjrq", "预交日期", 85), C("ywy", "业务员"),
               C("czy", "操作员"),         C("bzsm", "备注", 140),    C("drq", "填单日期", 85)};
  // An emptied salesman box lists the lines without a salesman.
  FilterField salesman = filters::Salesman();
  salesman.emptyIsValue = true;
  k.filters.fields.insert(
      k.filters.fields.end(),
      {filters::Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh")),
       filters::Text(QStringLiteral("Edit1"), QStringLiteral("订单号"), QStringLiteral("ddbh")),
       salesman});
  k.conversion.source = &SalesOrderTables();
  k.conversion.sourceLines = QStringLiteral("dd_mxbqk");
  k.conversion.question = QStringLiteral("您确定把订单号为:%1 的记录生成出库单吗？");
  k.conversion.lineSql = OutboundLineFromProgressRow();
  k.conversion.header = OutboundHeaderFromOrder;
  k.editorUnit = QStringLiteral("xzck");
  return k;
}

OrderProgressKind MakePurchaseExecution() {
  OrderProgressKind k;
  k.unit = QStringLiteral("cgqkcx");
  k.caption = QStringLiteral("采购执行情况查询");
  SetPartyAndPeriod(k, QStringLiteral("供货商编号或名称"), Match::Substring);
  k.lineTable = QStringLiteral("dd_cgmxb");
  k.datedTable = k.lineTable;
  k.numberColumn = QStringLiteral("cgdh");
  k.rowsOrder = QStringLiteral("cgdh");
  k.quantityColumn = QStringLiteral("sl");
  k.amountColumn = QStringLiteral("je");
  k.viewCaptions[0] = QStringLiteral("所有");
  k.viewCaptions[1] = QStringLiteral("已采购");
  k.viewCaptions[2] = QStringLiteral("未采购及未采购完");
  k.totalsCaptions[0] = QStringLiteral("总采购数量");
  k.totalsCaptions[1] = QStringLiteral("总采购金额");
  k.totalsCaptions[2] = QStringLiteral("已采购数量");
  k.totalsCaptions[3] = QStringLiteral("未采购数量");
  k.convertCaption = QStringLiteral("未采购数量转入入库单");
  k.columns = {C("cgdh", "采购单号", 110), C("khbh", "供应商编号"),   C("khmc", "供应商名称", 160),
               C("lxdh", "联系电话", 110), C("spbh", "商品编号", 90), C("spmc", "商品名称", 140),
               C("xhgg", "型号规格", 100), C("dw", "单位", 50),       C("sl", "采购数量"),
               C("dj", "单价", 70),        C("je", "金额"),           C("yjsl", "已采购数量"),
               C("wjsl", "未采购数量"),    C("bzsm", "备注", 140),    C("drq", "日期", 85),
               C("czy", "操作员")};
  k.filters.fields.push_back(
      filters::Text(QStringLiteral("Edit1"), QStringLiteral("采购单号"), QStringLiteral("cgdh")));
  k.conversion.source = &PurchaseOrderTables();
  k.conversion.question = QStringLiteral("您确定把采购单号为:%1 的记录生成入库单吗？");
  // Every line of the purchase order still to receive, whatever the filters.
  k.conversion.lineSql = InboundLineFromPurchaseLine();
  k.conversion.lineSql.condition = NumberOf(QStringLiteral("wjsl")) + QStringLiteral(">0");
  k.conversion.header = InboundHeaderFromPurchase;
  k.editorUnit = QStringLiteral("xzrk");
  k.supplier = true;
  return k;
}

}  // namespace

const OrderProgressKind& OrderDeliveryProgress() {
  static const OrderProgressKind kind = MakeOrderProgress();
  return kind;
}

const OrderProgressKind& PurchaseExecution() {
  static const OrderProgressKind kind = MakePurchaseExecution();
  return kind;
}

OrderProgressStore::OrderProgressStore(Connection& conn, const OrderProgressKind& kind)
    : conn_(conn), kind_(kind) {}

void OrderProgressStore::FillWorkTable(const DocConditions& conditions, const QString& number,
                                       ProgressSink& progress) {
  if (!kind_.convertsFromWorkTable) return;
  progress.Start(0);
  Params params = conditions.params;
  params.emplace_back(QStringLiteral("zvorder"), number);
  Transaction t(conn_);
  conn_.Execute(QString::fromUtf8(kEmptyWorkTableSql));
  conn_.Execute(
      QString::fromUtf8(kFillWorkTableSql).arg(kind_.lineTable, conditions.where, kind_.rowsOrder),
      params);
  t.Commit();
  progress.Finish();
}

DocConditions OrderProgressStore::PeriodOf(const DocConditions& conditions) const {
  return PeriodRead(conn_, kind_.datedTable, conditions, kind_.rowsOrder);
}

QString OrderProgressStore::Where(const DocConditions& conditions, ProgressView view) const {
  QString where = conditions.where;
  if (view == ProgressView::Finished) where += QStringLiteral(" and wjsl<= :t0");
  if (view == ProgressView::Outstanding) where += QStringLiteral(" and wjsl> :t0");
  return where;
}

Params OrderProgressStore::RowsParams(const DocConditions& conditions) const {
  Params p = conditions.params;
  p.emplace_back(QStringLiteral("t0"), 0);
  return p;
}

QString OrderProgressStore::RowsSql(const DocConditions& conditions, ProgressView view) const {
  return QStringLiteral("select * from %1 where %2 order by %3")
      .arg(kind_.lineTable, Where(conditions, view), kind_.rowsOrder);
}

SumsStatement OrderProgressStore::TotalsStatement(const DocConditions& conditions,
                                                  ProgressView view) const {
  return {
      QString::fromUtf8(kTotalsSql)
          .arg(kind_.quantityColumn, kind_.amountColumn, kind_.lineTable, Where(conditions, view)),
      RowsParams(conditions)};
}

ProgressTotals OrderProgressStore::Totals(const DocConditions& conditions, ProgressView view) {
  const SumsStatement totals = TotalsStatement(conditions, view);
  Query q(&conn_);
  q.SetSQL(totals.sql);
  q.SetParams(totals.params);
  q.Open();
  return {q.AsFloat(QStringLiteral("expr1001")), q.AsFloat(QStringLiteral("expr1002")),
          q.AsFloat(QStringLiteral("expr1003")), q.AsFloat(QStringLiteral("expr1004"))};
}
