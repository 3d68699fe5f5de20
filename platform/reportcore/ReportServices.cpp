/*
 * Holds the program's one set of report services, which InstallReportServices replaces as a whole;
 * a pointer from FindReportBridge is good only until then.
 */
#include "platform/reportcore/ReportServices.h"

namespace {
ReportServices& Installed() {
  static ReportServices services;
  return services;
}
}  // namespace

void InstallReportServices(ReportServices services) { Installed() = std::move(services); }

const ReportServices& CurrentReportServices() { return Installed(); }

const ReportBridge* FindReportBridge(const QString& name) {
  for (const ReportBridge& b : Installed().bridges)
    if (b.name.compare(name, Qt::CaseInsensitive) == 0) return &b;
  return nullptr;
}
