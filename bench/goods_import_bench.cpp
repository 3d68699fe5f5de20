// Times the goods import of a large sheet: new goods, then the same sheet
// again as updates. Target: 20000 rows each way in a few seconds.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "app/SubsystemCatalogue.h"
#include "masterdata/GoodsImport.h"
#include "platform/xls/XlsProcess.h"
#include "shell/common/XlsWriter.h"
#include "shell/data/Schema.h"

// Writes one generated sheet to a temporary folder, then reads and imports it twice over the same
// connection, timing the reading and the writing apart. The goods stored by the first pass are
// what make the second one an update, so both passes must share the database. The sheet is read
// afresh in each pass, and a row count that is not a number becomes 0, leaving a sheet with only
// its heading cell.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SetXlsReaderProgram(QStringLiteral(ZV_XLS_READER));
  const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
  QTemporaryDir dir;
  const QString sheetFile = dir.filePath("goods.xls");
  XlsWriter xls;
  if (!xls.Create(sheetFile)) return 1;
  xls.WriteLabel(0, 0, QStringLiteral("商品编号"));
  for (int r = 1; r <= rows; ++r) {
    xls.WriteLabel(r, 0, QStringLiteral("G%1").arg(r, 6, 10, QLatin1Char('0')));
    xls.WriteLabel(r, 1, QStringLiteral("测试商品%1").arg(r));
    xls.WriteLabel(r, 3, QStringLiteral("个"));
    xls.WriteNumber(r, 5, 9.5);
    xls.WriteNumber(r, 8, r % 100);
  }
  if (!xls.Close()) return 1;

  const QString db = dir.filePath("djdb.mdb");
  RegisterSubsystems();
  CreateDatabase(db);
  Connection conn;
  conn.Open(db);
  conn.Execute("insert into jf_qybsp(ID,PID,Caption2) values(1,0,'测试')");
  const CategoryContext category{QStringLiteral("测试"), "1", QStringLiteral("所有"), "0"};

  for (const char* pass : {"insert", "update"}) {
    QElapsedTimer t;
    t.start();
    const GoodsSheet sheet = ReadGoodsSheet(sheetFile);
    // Taken before the import starts, so subtracting it from the final elapsed time leaves the
    // writing alone.
    const qint64 read = t.elapsed();
    GoodsImporter(conn, category).Write(sheet.rows);
    std::printf("%s %d rows: read %lld ms, written %lld ms\n", pass, rows,
                static_cast<long long>(read), static_cast<long long>(t.elapsed() - read));
  }
  return 0;
}
