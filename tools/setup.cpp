// Lays out a complete program folder: the folders beside the program, a fresh
// database when none is there, the report templates and the import sample.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "app/SubsystemCatalogue.h"
#include "documents/LineImport.h"
#include "masterdata/GoodsImport.h"
#include "platform/db/Connection.h"
#include "platform/program/ProgramFolder.h"
#include "platform/text/IniFile.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/data/Schema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: zenvar-setup <program folder>\n");
    return 2;
  }
  SetProgramFolder(QString::fromLocal8Bit(argv[1]));
  SetProgramName(QStringLiteral("zenvar"));
  QDir folder(ProgramFolder());
  for (const char* sub : {"dat", "report", "backup", "path", "操作说明", "导入模板"})
    folder.mkpath(QString::fromUtf8(sub));
  RegisterSubsystems();
  try {
    if (!QFileInfo::exists(DatabasePath())) CreateDatabase(DatabasePath());
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  try {
    // A settings file with every key at its default; one already there is kept as it is.
    if (!QFileInfo::exists(SettingsFilePath())) TGlobal().Save();
  } catch (const IniError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  // Shipped templates only where missing: templates the operator designed stay.
  WriteMissingTemplates(ProgramFolder() + QStringLiteral("report"));
  // The sample goods import sheet; one already there (perhaps edited) is kept.
  const QString sample = ProgramFolder() + QStringLiteral("导入模板/商品资料导入格式.xls");
  if (!QFileInfo::exists(sample) && !WriteGoodsImportTemplate(sample)) {
    std::fprintf(stderr, "cannot write %s\n", sample.toLocal8Bit().constData());
    return 1;
  }
  // The editors' line import samples, likewise kept when there.
  for (const auto& [name, withDate] :
       {std::pair{kLineImportSample, false}, std::pair{kLineImportSampleWithDate, true}}) {
    const QString file = ProgramFolder() + QString::fromUtf8(name);
    if (!QFileInfo::exists(file) && !WriteLineImportTemplate(file, withDate)) {
      std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
      return 1;
    }
  }
  return 0;
}
