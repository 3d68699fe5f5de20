// Makes a program folder holding the ten-years data set
// (bench/generator/ShopData.h).
//
//   ten_years_data <new program folder> [years=10] [volume=1]
//
// years: how far back the documents go (1 gives the one-year set); volume:
// the share of the daily volume and of the master data (0.01 for a quick set).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

#include "app/SubsystemCatalogue.h"
#include "bench/generator/ShopData.h"
#include "platform/db/Connection.h"
#include "shell/data/Schema.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <new program folder> [years=10] [volume=1]\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int years = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
  const double volume = argc > 3 ? std::max(0.001, atof(argv[3])) : 1.0;
  QDir().mkpath(folder + QStringLiteral("/dat"));
  const QString path = folder + QStringLiteral("/dat/djdb.mdb");
  QElapsedTimer timer;
  timer.start();
  RegisterSubsystems();
  try {
    CreateDatabase(path);
    Connection conn;
    conn.Open(path);
    // A bulk load: no journal, no syncs, a large cache (the file is new).
    conn.Execute(QStringLiteral("pragma journal_mode=off"));
    conn.Execute(QStringLiteral("pragma synchronous=off"));
    conn.Execute(QStringLiteral("pragma cache_size=-1000000"));
    std::printf("%s: %d years, volume %.3g\n", qPrintable(path), years, volume);
    GenerateShop(conn, years, volume);
  } catch (const DbError& e) {
    std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
    return 1;
  }
  std::printf("done in %.0f s, %.0f MB\n", timer.elapsed() / 1000.0,
              QFileInfo(path).size() / 1048576.0);
  return 0;
}
