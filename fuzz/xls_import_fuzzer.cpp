// Bytes as an .xls file chosen for the goods import and for the sales order's
// line import: the reader process may die or hit its limits; this program may
// not crash, and a file it cannot read changes nothing in the database.
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/SubsystemCatalogue.h"
#include "documents/LineImport.h"
#include "masterdata/GoodsImport.h"
#include "platform/db/Connection.h"
#include "platform/xls/XlsReader.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/data/Schema.h"

namespace {

QTemporaryDir* folder = nullptr;
Connection* db = nullptr;

int Count(const char* table) {
  return db->Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  new QCoreApplication(*argc, *argv);
  SetXlsReaderProgram(QStringLiteral(ZV_XLS_READER));
  XlsReadLimits limits;
  limits.memoryMiB = 128;
  limits.cpuSeconds = 5;
  limits.wallSeconds = 10;
  SetXlsReadLimits(limits);
  folder = new QTemporaryDir();
  const QString database = folder->filePath(QStringLiteral("djdb.mdb"));
  RegisterSubsystems();
  CreateDatabase(database);
  db = new Connection();
  db->Open(database);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString file = folder->filePath(QStringLiteral("input.xls"));
  {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const int goodsBefore = Count("dd_spmcb"), linesBefore = Count("dd_mxbls");
  // Every input's writes are undone, so the database stays small.
  Transaction scope(*db);
  try {
    const GoodsSheet sheet = ReadGoodsSheet(file);
    GoodsImporter(*db, {QStringLiteral("家具"), QStringLiteral("2"), QStringLiteral("办公"),
                        QStringLiteral("1")})
        .Write(sheet.rows);
  } catch (const XlsError&) {
    if (Count("dd_spmcb") != goodsBefore) __builtin_trap();
  } catch (const DbError&) {
  }
  try {
    const auto lines = ReadImportSheet(XlsReader(file), QDate(2026, 12, 12));
    ImportLines(*db, SalesOrderKind(), lines, QStringLiteral("DD202612120001"),
                QDate(2026, 12, 12));
  } catch (const XlsError&) {
    if (Count("dd_mxbls") != linesBefore) __builtin_trap();
  } catch (const DbError&) {
  }
  return 0;
}
