/*
 * Supplies what the sales order adds to the shared save and hands loading to shared helpers. The
 * rules travel inside the SalesOrderKind() descriptor, which Save passes to DocSave; their
 * callbacks work out the delivered and outstanding quantities of a line and the paid and shipped
 * figures of the header.
 */
#include "salesorders/SalesOrderStore.h"

#include <algorithm>

#include "documents/DocHeaderRow.h"
#include "documents/DocSave.h"
#include "documents/MoneyEntries.h"
#include "documents/OrderLinks.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "salesorders/SalesOrderKind.h"

// Runs while SalesOrderKind() is still building its static object, so a direct call to
// SalesOrderKind() here would re-enter that initialisation, which C++ leaves undefined.
DocSaveRules SalesOrderSaveRules() {
  DocSaveRules rules;
  rules.lineColumns = QStringLiteral(
                          "khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,ddsl,dj,ddje,"
                          "czy,yjrq,bzsm,jhdj,htbh,fkfs,shfs,ddzt")
                          .split(QLatin1Char(','));
  rules.linesInPlace = true;
  rules.keptHeaderColumns = {QStringLiteral("sfxz")};
  // Delivered: every outbound line of the order and goods, returns not subtracted.
  rules.lineValues = [](Connection& conn, const QString& number, const Query& line,
                        Params& values) {
    const double delivered = DeliveredQuantity(conn, number, line.AsString(QStringLiteral("spbh")));
    const double ordered = line.AsFloat(QStringLiteral("ddsl"));
    values.push_back({QStringLiteral("yjsl"), delivered});
    // Over-delivery counts as nothing outstanding: 10 ordered and 12 delivered give 0, not -2.
    values.push_back({QStringLiteral("wjsl"), std::max(ordered - delivered, 0.0)});
  };
  rules.headerValues = [](Connection& conn, const QString& number, double amount, Params& header) {
    AddPaidFigures(conn, number, amount, header);
    header.push_back({QStringLiteral("fhje"), ShippedAmount(conn, number)});
  };
  return rules;
}

SalesOrderStore::SalesOrderStore(Connection& conn, const TGlobal& settings)
    : conn_(conn), settings_(settings) {}

bool SalesOrderStore::Save(const DocHeader& h, const QString& operatorName, PrintContext& printed) {
  return DocSave(SalesOrderKind(), conn_, settings_).Save(h, operatorName, printed);
}

void SalesOrderStore::LoadLines(const QString& number) {
  ScratchLines(SalesOrderKind(), conn_).Reload(number);
}

DocHeader SalesOrderStore::StoredHeader(const QString& number) {
  return ReadStoredHeader(conn_, SalesOrderKind(), number);
}

std::optional<double> SalesOrderStore::FirstDeposit(const QString& number) {
  return FirstMoneyEntry(conn_, number);
}
