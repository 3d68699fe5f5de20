// Times what a user of a data set made by ten_years_data waits for: every
// window opened from its menu item built, shown and painted (offscreen);
// 查询 in an open window; the lists and queries with their dates cleared
// (with a party text, sorted by a column title); the editors opened from
// their lists, the pickers opened from the editors; 300-line saves through
// the editor's save button with their commit, beside the store's own save;
// the order -> outbound conversion from the click to the editor showing its
// lines, and with its save; the delivery progress query coming back after
// its conversion; deletes through the list; the statement and
// stock builds and the goods statements' print; the exit copy beside cp; the
// real start to the login window, the upgrade start on a copy lacking three
// indexes, and the real exit.
//
// Each path is beside the raw SQL of the same rows: the statements the
// program ran in that path (recorded through the database's trace, with
// their bound values) replayed on the same connection, each stepped over as
// many rows as the program read, every column read. After a warm-up of
// each, the program and the raw replay alternate; the medians of five runs
// are printed as a Markdown table with each target marked met or not.
//
//   ten_years_bench <program folder> [sections]
//
// sections: a comma-separated choice of windows, dates, summaries (the six
// summaries of dates alone), party (a party text in the lists and pickers over
// every date), totals, typed (a day, a month, 2016-2026 and 2000-2030 typed in
// every list, batch window, line query and summary), typedbefore (the same,
// every period read through its date index as before), summaryfar (a
// summary's Ctrl+End and middle row), editors, saves, writes (a save while another window
// counts), conversions, progress (the delivery progress query after its
// conversion), deletes, exports (导出Excel of every list over every date),
// batch (the batch windows' typed periods, their ticks cleared, 全选 and one
// tick: run it on a copy), wholeprints (the prints and batch actions of whole lists: ticks and
// statement buffers written, run it on a copy), goodsdetail (the per-goods
// detail of the busiest item), builds (statements: its statement builds alone),
// restore (the backup window's copy and the restore of it, stage by stage),
// copy, start, upgrade (with the statistics start of a file an earlier version
// left) (default: all but first); first: the first start of the folder as
// generated, before everything else (it changes the file: run it on a copy).
//
// Run it on a copy of the set: the start and several sections write into the
// folder (bench/README.md says what); the documents a path saves are deleted
// again through their kind's delete. A window or a section that fails is a row
// of its table, and the run goes on; each section says how long it took, its
// memory (its own: the peak is reset as it begins) and what it wrote.
//
// The sections are in bench/ten_years/ (Sections.h), by what they measure;
// the clock, the replay and the table in Harness.h.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "app/SubsystemCatalogue.h"
#include "app/WindowCatalogue.h"
#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Sections.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeepPainted.h"
#include "shell/Global.h"
#include "shell/data/PrintServices.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"
#include "shell/data/dbware.h"

using namespace bench;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  if (argc == 4 && QByteArray(argv[1]) == "--start") return ChildStart(argc, argv);
  UseChineseLocale();
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program folder> [sections]\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  SetProgramName(QStringLiteral("zenvar"));
  SetProgramFolder(folder + '/');
  AppGlobal = new TGlobal();
  // The bench's own settings (no print after a save) stay out of the folder's
  // settings file: they are saved, on exit, into a file of their own.
  const QTemporaryDir settings;
  AppGlobal->IniFileName = settings.filePath(QStringLiteral("zenvar.ini"));
  dbhouse = new Tdbhouse();
  InstallPrintServices();
  KeepWindowsPainted();  // as the program's start does
  RegisterWindows();
  RegisterSubsystems();
  Dialogs::Install(&benchDialogs);
  OperatorName = QStringLiteral("admin");
  AppGlobal->str_savedy = QStringLiteral("否");  // no direct print after a save
  const QStringList only = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(',') : QStringList();
  // A section, when named (all but "first" when none is): its memory is its
  // own (BeginSection); after it, the time it took and what it wrote in the
  // folder. One that fails says so, and the next one runs.
  const auto run = [&](const char* section, const std::function<void()>& step) {
    if (only.isEmpty() ? QByteArray(section) == "first"
                       : !only.contains(QString::fromLatin1(section)))
      return;
    BeginSection();
    const FolderWrites writes(folder);
    QElapsedTimer timer;
    timer.start();
    Guarded(QStringLiteral("the section %1").arg(QString::fromLatin1(section)), step);
    std::printf("\n(%s: %.0f s; memory %.0f MB at its start, its peak %.0f MB; wrote %s)\n",
                section, timer.elapsed() / 1000.0, BeganWithMb(), PeakMb(),
                qPrintable(writes.Since()));
    std::fflush(stdout);
  };
  run("first", [&] { FirstStart(folder); });
  try {
    const FolderWrites started(folder);
    Connection& conn = Conn();
    conn.Open(DatabasePath());
    const double before = QFileInfo(DatabasePath()).size() / 1048576.0;
    QElapsedTimer upgrade;
    upgrade.start();
    EnsureSchema(conn);  // what the start does
    GatherStatistics(conn, StatisticsToGather(conn));
    const double upgradeMs = upgrade.nsecsElapsed() / 1e6;
    IndexSizes(before, upgradeMs);
    std::printf(
        "%s: %.0f MB, %lld orders, %lld order lines, %lld outbound notes, %lld "
        "quotations, %lld contracts, %lld outbound returns, %lld inbound returns; load "
        "average %s\n",
        qPrintable(DatabasePath()), QFileInfo(DatabasePath()).size() / 1048576.0,
        conn.Scalar("select count(*) from dd_hzb").toLongLong(),
        conn.Scalar("select count(*) from dd_mxb").toLongLong(),
        conn.Scalar("select count(*) from dd_ckhzb").toLongLong(),
        conn.Scalar("select count(*) from dd_bjhzb").toLongLong(),
        conn.Scalar("select count(*) from dd_hthzb").toLongLong(),
        conn.Scalar("select count(*) from dd_ckhzbth").toLongLong(),
        conn.Scalar("select count(*) from dd_rkhzbth").toLongLong(), qPrintable(LoadAverage()));
    std::printf("the start (schema, statistics) wrote %s\n", qPrintable(started.Since()));
    QElapsedTimer whole;
    whole.start();
    run("windows", Windows);
    run("dates", [] { DatesCleared(false); });
    run("summaries", [] { DatesCleared(true); });
    run("party", PartyTexts);
    run("totals", TotalsFollow);
    run("typed", [] { TypedPeriods(false); });
    run("typedbefore", [] { TypedPeriods(true); });
    run("summaryfar", SummaryFarRows);
    run("editors", EditorsAndPickers);
    run("saves", [] { Saves(300); });
    run("writes", [] { SaveBesideCount(300); });
    run("conversions", Conversions);
    run("progress", ProgressReturn);
    run("deletes", Deletes);
    run("exports", ExportsOverEveryDate);
    run("wholeprints", WholeListPrints);
    run("waits", WaitsOverEveryDate);
    run("batch", BatchWindows);
    run("goodsdetail", GoodsMovementOfTheBusiestItem);
    run("ends", ListEnds);
    run("sortfind", SortAndFind);
    run("builds", Builds);
    run("statements", [] {
      Header(QStringLiteral("Statement builds (the stores, without a window)"));
      StatementBuilds();
    });
    run("restore", [&] { BackupAndRestore(conn); });
    const QString database = DatabasePath();
    conn.Close();
    run("copy", [&] { ExitCopy(database); });
    run("start", [&] { StartAndExit(folder); });
    run("upgrade", [&] { UpgradeStart(folder); });
    std::printf("\n(the run: %.0f s)\n", whole.elapsed() / 1000.0);
  } catch (const DbError& e) {
    std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
    return 1;
  }
  Dialogs::Install(nullptr);
  delete dbhouse;
  delete AppGlobal;
  return 0;
}
