#include "shell/data/PrintServices.h"

#include "platform/reportcore/ReportServices.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ReportXls.h"
#include "shell/data/PrintMarking.h"
#include "shell/data/dbware.h"

namespace {

// The report bridges templates bind to by name, over the data module's print data sets.
struct BridgeRow {
  const char* name;
  Query Tdbhouse::*dataset;
  const char* master;
  const char* link;
  const char* orderBy;  // comma-separated
};
const BridgeRow kBridges[] = {
    // Document printouts: one sheet per page group, its lines by running number.
    {"qkhdb_s", &Tdbhouse::qkh, "", "", "zdjh"},
    {"qdddb_s", &Tdbhouse::qdd, "qkhdb_s", "zdjh", "zdjh,ixh"},
    // Goods statements: one party row each, its lines linked by the party code.
    {"qkhdbd_s", &Tdbhouse::qkhd, "", "", ""},
    {"qddddb_s", &Tdbhouse::qddd, "qkhdbd_s", "khbh", "khbh"},
    // Account statements.
    {"qkhdzdb_s", &Tdbhouse::qkhdz, "", "", "zdjh"},
    {"qdddzdb_s", &Tdbhouse::qdddz, "qkhdzdb_s", "zdjh", "zdjh,ixh"},
    // Receipt and payment vouchers.
    {"qkdst2_s", &Tdbhouse::qkdst2, "", "", ""},
};

}  // namespace

void InstallPrintServices() {
  ReportServices services;
  for (const BridgeRow& row : kBridges) {
    ReportBridge b;
    b.name = QLatin1String(row.name);
    auto member = row.dataset;
    b.dataset = [member]() -> Query* { return dbhouse ? &(dbhouse->*member) : nullptr; };
    b.master = QLatin1String(row.master);
    b.linkField = QLatin1String(row.link);
    b.orderBy = QString::fromLatin1(row.orderBy).split(QLatin1Char(','), Qt::SkipEmptyParts);
    services.bridges.push_back(std::move(b));
  }
  services.printed = MarkPrintedOnceStarted;
  services.defaultTemplate = [](const QString& fileName) { return DefaultTemplateText(fileName); };
  services.writeXls = WriteCellsToXls;
  InstallReportServices(std::move(services));
}
