#include "outbound/OutboundStore.h"

#include "documents/DocConversion.h"
#include "documents/DocSave.h"
#include "documents/OrderLinks.h"
#include "outbound/OutboundKind.h"
#include "platform/db/Query.h"
#include "shell/common/TypedInput.h"

namespace {

// The profit of the scratch lines at the goods' purchase prices of today (0
// for goods no longer on file), not the price stored on the line.
const char* const kProfitSql =
    "select sum(ifnull(s.sl,0)*(ifnull(s.dj,0)-"
    "ifnull((select g.jhdj from dd_spmcb g where g.spbh=s.spbh),0))) as expr1001 "
    "from dd_ckmxbls s";

}  // namespace

DocSaveRules OutboundSaveRules() {
  DocSaveRules rules;
  // thsl/thje come back from the stored lines on load, so a re-save keeps
  // what an outbound return recorded on them.
  rules.lineColumns = QStringLiteral(
                          "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,sl,dj,je,"
                          "czy,bzsm,jhdj,htbh,ddzt,thsl,thje")
                          .split(QLatin1Char(','));
  rules.linesTakeSource = true;
  rules.keptHeaderColumns = {QStringLiteral("thsl"), QStringLiteral("thje"),
                             QStringLiteral("thllje")};
  rules.stock = MovesStock(-1);
  rules.headerValues = [](Connection& conn, const QString&, double, Params& header) {
    header.push_back({QStringLiteral("llje"),
                      CheckedNumber(conn.Scalar(QString::fromUtf8(kProfitSql)).toDouble())});
  };
  rules.relink = RelinkOrderLine;
  rules.relinkSource = RelinkShippedAmount;
  return rules;
}

OutboundStore::OutboundStore(Connection& conn, const TGlobal& settings)
    : conn_(conn), settings_(settings) {}

bool OutboundStore::Save(const DocHeader& h, const QString& operatorName, PrintContext& printed) {
  return DocSave(OutboundKind(), conn_, settings_).Save(h, operatorName, printed);
}

std::optional<DocHeader> OutboundStore::TakeOrderLines(Query& orderLines, const QString& number) {
  DocConversion pick;
  pick.source = &SalesOrderTables();
  pick.lineSql = OutboundLineFromOrderLine();
  pick.header = OutboundHeaderFromOrder;
  return TakePickedLines(conn_, pick, OutboundKind(), orderLines, number);
}
