#include "purchasing/PurchaseOrderStore.h"

#include "documents/DocConversion.h"
#include "documents/DocSave.h"
#include "documents/MoneyEntries.h"
#include "documents/OrderLinks.h"
#include "documents/PurchaseLinks.h"
#include "purchasing/PurchaseOrderKind.h"

DocSaveRules PurchaseOrderSaveRules() {
  DocSaveRules rules;
  rules.lineColumns = QStringLiteral(
                          "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,sl,dj,je,"
                          "czy,bzsm,jhdj,htbh,ddzt")
                          .split(QLatin1Char(','));
  // Every line names the sales order of the header (Edit9).
  rules.linesTakeSource = true;
  // Received: every inbound line of the purchase order and goods, returns not
  // subtracted; outstanding against all lines of that goods.
  rules.lineValues = AddPurchaseProgress;
  rules.headerValues = AddPaidFigures;
  return rules;
}

PurchaseOrderStore::PurchaseOrderStore(Connection& conn, const TGlobal& settings)
    : conn_(conn), settings_(settings) {}

bool PurchaseOrderStore::Save(const DocHeader& h, const QString& operatorName,
                              PrintContext& printed) {
  return DocSave(PurchaseOrderKind(), conn_, settings_).Save(h, operatorName, printed);
}

std::optional<DocHeader> PurchaseOrderStore::TakeOrderLines(Query& orderLines,
                                                            const QString& cgdh) {
  DocConversion pick;
  pick.source = &SalesOrderTables();
  pick.lineSql = PurchaseLineFromOrderLine();
  pick.header = PurchaseHeaderFromOrder;
  return TakePickedLines(conn_, pick, PurchaseOrderKind(), orderLines, cgdh);
}
