// The file and the process: the exit copy, the backup and its restore, the
// real start and exit, the upgrade start, each start in a child process
// running the program's own start.
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/ProgramBlock.h"
#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "platform/db/Progress.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "shell/DatabaseCopy.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"
#include "shell/data/dbware.h"
#include "shell/ui/UpgradeWindow.h"
#include "shell/ui/login.h"
#include "shell/ui/main.h"

namespace bench {

namespace {

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

// A child process running the program's own start on a folder; it prints the
// moments it meets as "<event> <ms since the epoch>".
struct StartRun {
  qint64 started = 0, ended = 0;
  std::map<QString, qint64> events;
  double Since(const char* event) const {
    auto it = events.find(QString::fromLatin1(event));
    return it == events.end() ? -1 : double(it->second - started);
  }
};

StartRun RunStart(const QString& folder, const char* mode) {
  StartRun run;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  run.started = Now();
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--start"), folder, QString::fromLatin1(mode)});
  child.waitForFinished(-1);
  run.ended = Now();
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() == 2) run.events[QString::fromLatin1(parts[0])] = parts[1].toLongLong();
  }
  return run;
}

void Sync() { ::sync(); }

// The exit copy beside cp of the same file, each after a sync, alternated.
// Both are timed until the copy is on disk: the exit copy syncs its file and

// What upgrade starts showed: how long the window went unserved at most, and
// how its bar moved.
struct UpgradeShown {
  std::vector<double> unserved, still, moves;
  QStringList where;  // the bar's value of its maximum when its longest stand began
  void Add(const StartRun& run) {
    const auto at = [&](const char* event) {
      auto it = run.events.find(QString::fromLatin1(event));
      return it == run.events.end() ? -1.0 : double(it->second);
    };
    unserved.push_back(at("unserved"));
    still.push_back(at("still"));
    moves.push_back(at("moves"));
    where << QStringLiteral("%1/%2").arg(at("stillvalue")).arg(at("stillmax"));
  }
  void Rows(const QString& start) const {
    Row(start + QStringLiteral(": the window unserved at most"), {Median(unserved), 0, 0, 0},
        {QStringLiteral("≤ 100 ms"), Median(unserved) >= 0 && Median(unserved) <= 100},
        QStringLiteral("the longest an event posted every 20 ms waited for the UI thread"));
    Row(start + QStringLiteral(": the bar's longest stand"), {Median(still), 0, 0, 0}, kNoTarget,
        QStringLiteral("%1 values painted; the longest stands from %2")
            .arg(Median(moves), 0, 'f', 0)
            .arg(where.join(QStringLiteral(", "))));
  }
};

// parent times. "login" ends at the login window; "upgrade" also tells the
// upgrade window's show and hide, how long the window went unserved at most
// (a thread posts the watcher an event every 20 ms while the window is
// shown: "unserved" is the longest any of them waited for the UI thread), and
// how its bar moved ("moves": the values it painted, "still": the longest
// time between two of them); "exit" logs in, closes the main window and lets
// the program end.
class StartWatcher : public QObject {
 public:
  explicit StartWatcher(QString mode) : mode_(std::move(mode)) {}
  ~StartWatcher() override { StopProbe(); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<TUpgradeWindow*>(object) && !upgrading_) {
      upgrading_ = true;
      Tell("upgrade", Now());
      lastMove_ = Now();
      StartProbe();
      connect(object, &QObject::destroyed, this, [this] {
        StopProbe();
        QCoreApplication::sendPostedEvents(this, kProbe);  // those that waited to the end
        Tell("built", Now());
        NoteStand(lastValue_, lastMax_);
        Tell("unserved", unserved_);
        Tell("moves", moves_);
        Tell("still", still_);
        Tell("stillvalue", stillValue_);
        Tell("stillmax", stillMax_);
      });
    }
    if (event->type() == QEvent::Paint && probing_) {
      if (auto* bar = qobject_cast<QProgressBar*>(object);
          bar && qobject_cast<TUpgradeWindow*>(bar->window()) && bar->value() != lastValue_) {
        NoteStand(lastValue_, lastMax_);
        lastValue_ = bar->value();
        lastMax_ = bar->maximum();
        ++moves_;
        lastMove_ = Now();
      }
    }
    if (event->type() == QEvent::Show && !loggedIn_) {
      if (auto* login = qobject_cast<Tloginfm*>(object)) {
        Tell("login", Now());
        if (mode_ != QStringLiteral("exit")) _exit(0);
        loggedIn_ = true;
        QTimer::singleShot(0, login, [login] {
          login->Edit1->setText(QStringLiteral("admin"));
          login->Edit2->setText(QStringLiteral("1"));
          login->BitBtn1Click();
          QTimer::singleShot(300, [] {
            Tell("closing", Now());
            if (Formmain) Formmain->close();
          });
        });
      }
    }
    return false;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kProbe) return QObject::event(event);
    unserved_ = std::max(unserved_, Now() - static_cast<Probe*>(event)->posted);
    return true;
  }

 private:
  static inline const auto kProbe = static_cast<QEvent::Type>(QEvent::User + 7);
  struct Probe : QEvent {
    Probe() : QEvent(kProbe), posted(Now()) {}
    qint64 posted;
  };
  static void Tell(const char* what, qint64 value) {
    std::printf("%s %lld\n", what, value);
    std::fflush(stdout);
  }
  void StartProbe() {
    probing_ = true;
    probe_ = std::thread([this] {
      while (probing_) {
        QCoreApplication::postEvent(this, new Probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  void StopProbe() {
    probing_ = false;
    if (probe_.joinable()) probe_.join();
  }
  // The bar stood at value of max since its last move: the longest such stand, and where.
  void NoteStand(int value, int max) {
    if (Now() - lastMove_ <= still_) return;
    still_ = Now() - lastMove_;
    stillValue_ = value;
    stillMax_ = max;
  }

  QString mode_;
  bool loggedIn_ = false, upgrading_ = false;
  std::atomic_bool probing_ = false;
  std::thread probe_;
  qint64 unserved_ = 0, still_ = 0, lastMove_ = 0, moves_ = 0, stillValue_ = -1, stillMax_ = -1;
  int lastValue_ = -1, lastMax_ = -1;
};

}  // namespace

void ExitCopy(const QString& database) {
  Header(QStringLiteral(
      "Exit copy (program: the automatic copy, synced; raw: cp, then sync of the file; sync "
      "before each run)"));
  QTemporaryDir target(QFileInfo(database).absolutePath() + QStringLiteral("/../bench-XXXXXX"));
  const auto clear = [&] {
    for (const QFileInfo& f : QDir(target.path()).entryInfoList(QDir::Files))
      QFile::remove(f.filePath());
    Sync();
  };
  std::vector<double> copy, cp;
  for (int r = 0; r <= kRuns; ++r) {
    clear();
    QElapsedTimer timer;
    timer.start();
    AutoBackupCopy(database, target.path(), QDateTime::currentDateTime());
    if (r > 0) copy.push_back(timer.nsecsElapsed() / 1e6);
    clear();
    timer.restart();
    const QString command =
        QStringLiteral("cp '%1' '%2/cp.mdb' && sync '%2/cp.mdb'").arg(database, target.path());
    if (std::system(command.toLocal8Bit().constData()) != 0)
      std::fprintf(stderr, "cp or sync failed\n");
    if (r > 0) cp.push_back(timer.nsecsElapsed() / 1e6);
  }
  clear();
  const Timing t{Median(copy), Median(cp), 0, 0};
  Row(QStringLiteral("exit copy of %1 MB").arg(QFileInfo(database).size() / 1048576), t,
      {QStringLiteral("≤ cp"), t.program <= t.raw}, QStringLiteral("cp and sync: the raw column"));
}

// The backup window's copy and the restore of that backup, stage by stage,
// beside cp of the same file (then a sync of the copy); a sync before each.
// One run of each: a restore of ten years takes minutes. The restore puts the
// same data back, with the planner's statistics the start would gather.
void BackupAndRestore(Connection& conn) {
  Header(QStringLiteral(
      "Backup and restore (one run each; raw: cp of the database, then sync of the copy; sync "
      "before each)"));
  const QString database = DatabasePath();
  const double mb = QFileInfo(database).size() / 1048576.0;
  QTemporaryDir target(QFileInfo(database).absolutePath() + QStringLiteral("/../bench-XXXXXX"));
  const QString saved = target.filePath(kBackupFileName);
  Sync();
  QElapsedTimer timer;
  timer.start();
  const QString command =
      QStringLiteral("cp '%1' '%2/cp.mdb' && sync '%2/cp.mdb'").arg(database, target.path());
  if (std::system(command.toLocal8Bit().constData()) != 0) std::fprintf(stderr, "cp failed\n");
  const double cp = timer.nsecsElapsed() / 1e6;
  QFile::remove(target.filePath(QStringLiteral("cp.mdb")));
  Sync();
  timer.restart();
  const CopyResult backedUp = BackupDatabase(database, saved);
  const double backup = timer.nsecsElapsed() / 1e6;
  Row(QStringLiteral("数据备份 of %1 MB").arg(mb, 0, 'f', 0), {backup, cp, 0, 0},
      {QStringLiteral("—"), true},
      backedUp == CopyResult::Ok ? QString() : CopyFailureCause(backedUp));
  // Each stage's time, from its name to the next one's (the last to the end),
  // and the longest its bar stood between two values (from its start to its
  // finish; a check's busy bar has none).
  struct Stages : ProgressSink {
    void Stage(const QString& name) override {
      names.push_back(name);
      at.push_back(Now());
      stands.push_back(-1);
    }
    void Start(int total) override {
      counting = total > 0;
      moved = Now();
      value = 0;
    }
    void Step(int done) override {
      if (!counting || done == value) return;
      Stand();
      value = done;
    }
    void Finish() override {
      if (counting) Stand();
      counting = false;
    }
    void Stand() {
      stands.back() = std::max(stands.back(), Now() - moved);
      moved = Now();
    }
    double Now() const { return clock.nsecsElapsed() / 1e6; }
    QElapsedTimer clock;
    std::vector<QString> names;
    std::vector<double> at, stands;
    bool counting = false;
    double moved = 0;
    int value = 0;
  } stages;
  Sync();
  stages.clock.start();
  const RestoreOutcome outcome = RestoreDatabase(conn, saved, stages);
  const double whole = stages.clock.nsecsElapsed() / 1e6;
  // Only the copy of the chosen file is the work cp does: the other stages
  // have no raw figure.
  for (size_t i = 0; i < stages.names.size(); ++i) {
    const bool copy = stages.names[i] == RestoreStageName(RestoreStage::Copy);
    Row(QStringLiteral("restore: %1").arg(stages.names[i]),
        {(i + 1 < stages.at.size() ? stages.at[i + 1] : whole) - stages.at[i], copy ? cp : 0, 0, 0},
        kNoTarget,
        (stages.stands[i] < 0
             ? QStringLiteral("a busy bar")
             : QStringLiteral("the bar stood %1 ms at most").arg(stages.stands[i], 0, 'f', 0)) +
            (copy ? QStringLiteral("; raw: cp and sync of the file") : QString()));
  }
  Row(QStringLiteral("restore of %1 MB, whole").arg(mb, 0, 'f', 0), {whole, 0, 0, 0},
      {QStringLiteral("< 5 min"), outcome.result == RestoreResult::Ok && whole < 300000},
      (outcome.result == RestoreResult::Ok ? QString() : outcome.cause + QStringLiteral("; ")) +
          QStringLiteral("cp and sync of the file %1 ms").arg(cp, 0, 'f', 0));
  // What the next start would still gather: nothing, as right after a start.
  const size_t left = StatisticsToGather(conn).size();
  Row(QStringLiteral("statistics the start would still gather after it"), {0, 0, 0, 0},
      {QStringLiteral("none"), left == 0}, QStringLiteral("%1 indexes").arg(left));
}

// The real start to the login window, the upgrade start on a copy lacking
// three indexes, and the real exit (from the main window's close to the
// process's end), each in a child process running the program's start.
void StartAndExit(const QString& folder) {
  Header(QStringLiteral("The real start and exit (a child process running the program)"));
  std::vector<double> login, exit, exitCopy;
  for (int r = 0; r <= kRuns; ++r) {
    const StartRun start = RunStart(folder, "login");
    if (r > 0) login.push_back(start.Since("login"));
    const StartRun end = RunStart(folder, "exit");
    if (r > 0 && end.events.count(QStringLiteral("closing")))
      exit.push_back(double(end.ended - end.events.at(QStringLiteral("closing"))));
    QDir(folder + QStringLiteral("/backup")).removeRecursively();
  }
  Row(QStringLiteral("start to the login window"), {Median(login), 0, 0, 0}, kNoTarget,
      QStringLiteral("the login is armed by a 1 s timer at start"));
  Row(QStringLiteral("exit: the main window's close to the process's end"), {Median(exit), 0, 0, 0},
      kNoTarget, QStringLiteral("the exit copy, the teardown"));
}

void UpgradeStart(const QString& folder) {
  Header(QStringLiteral(
      "Upgrade start (a copy lacking three indexes; raw: the three create statements)"));
  const char* const dropped[][2] = {{"ix_dd_mxb_ddbh_spbh", "dd_mxb (ddbh,spbh)"},
                                    {"ix_dd_ckmxb_spbh_drq", "dd_ckmxb (spbh,drq,sl)"},
                                    {"ix_dd_hzb_drq", "dd_hzb (drq,ddsl,ddje)"}};
  const QString copyFolder = folder + QStringLiteral("-upgrade");
  QDir(copyFolder).removeRecursively();
  QDir().mkpath(copyFolder + QStringLiteral("/dat"));
  const QString path = copyFolder + QStringLiteral("/dat/djdb.mdb");
  if (!QFile::copy(folder + QStringLiteral("/dat/djdb.mdb"), path)) return;
  const auto drop = [&] {
    Connection copy;
    copy.Open(path);
    for (const auto& index : dropped)
      copy.Execute(QStringLiteral("drop index if exists %1").arg(QString::fromUtf8(index[0])));
  };
  std::vector<double> window, login, gap, raw;
  UpgradeShown shown;
  for (int r = 0; r <= kRuns; ++r) {
    drop();
    Sync();
    const StartRun run = RunStart(copyFolder, "upgrade");
    if (r > 0) {
      window.push_back(run.Since("upgrade"));
      login.push_back(run.Since("login"));
      gap.push_back(run.Since("login") - run.Since("built"));
      shown.Add(run);
    }
    drop();
    Sync();
    Connection copy;
    copy.Open(path);
    QElapsedTimer timer;
    timer.start();
    for (const auto& index : dropped)
      copy.Execute(QStringLiteral("create index %1 on %2")
                       .arg(QString::fromUtf8(index[0]), QString::fromUtf8(index[1])));
    if (r > 0) raw.push_back(timer.nsecsElapsed() / 1e6);
  }
  Row(QStringLiteral("upgrade start: the progress window shown"), {Median(window), 0, 0, 0},
      Under(Median(window), 1000));
  const double built = Median(login) - Median(gap);
  Row(QStringLiteral("upgrade start: the indexes built (program) beside the create statements"),
      {built, Median(raw), 0, 0}, kNoTarget);
  Row(QStringLiteral("upgrade start: the login window shown"), {Median(login), 0, 0, 0},
      {QStringLiteral("≤ 1 s after the build"), Median(gap) <= 1000},
      QStringLiteral("%1 ms after the indexes were built").arg(Median(gap), 0, 'f', 0));
  shown.Rows(QStringLiteral("upgrade start"));

  // A file an earlier version started holds sampled statistics: the start
  // gathers whole ones where they are needed.
  Header(
      QStringLiteral("Statistics start (the copy as an earlier version left it: "
                     "user_version 0; raw: analyze of the indexes the start gathered)"));
  std::vector<double> gathered, statsRaw;
  UpgradeShown statsShown;
  const auto earlier = [&] {
    Connection copy;
    copy.Open(path);
    copy.Execute(QStringLiteral("pragma user_version=0"));
  };
  for (int r = 0; r <= kRuns; ++r) {
    earlier();
    Sync();
    const StartRun run = RunStart(copyFolder, "upgrade");
    if (r > 0) {
      gathered.push_back(run.Since("built") - run.Since("upgrade"));
      statsShown.Add(run);
    }
    earlier();
    Connection copy;
    copy.Open(path);
    const std::vector<IndexOfTable> wanted = StatisticsToGather(copy);
    QElapsedTimer timer;
    timer.start();
    copy.Execute(QStringLiteral("pragma analysis_limit=0"));
    for (const IndexOfTable& index : wanted) copy.Execute(QStringLiteral("analyze ") + index.index);
    if (r > 0) statsRaw.push_back(timer.nsecsElapsed() / 1e6);
  }
  Row(QStringLiteral("statistics start: the window shown until its work ended"),
      {Median(gathered), Median(statsRaw), 0, 0}, kNoTarget);
  statsShown.Rows(QStringLiteral("statistics start"));
  QDir(copyFolder).removeRecursively();
}

// The first start of a folder as ten_years_data made it (once: it changes the
// file), before the benchmark's own start does the same work.
void FirstStart(const QString& folder) {
  Header(QStringLiteral("First start of the generated file (once)"));
  const StartRun run = RunStart(folder, "upgrade");
  UpgradeShown shown;
  shown.Add(run);
  Row(QStringLiteral("first start: the window shown until its work ended"),
      {run.Since("built") - run.Since("upgrade"), 0, 0, 0}, kNoTarget,
      QStringLiteral("the window shown %1 ms after the launch; the login %2 ms")
          .arg(run.Since("upgrade"), 0, 'f', 0)
          .arg(run.Since("login"), 0, 'f', 0));
  shown.Rows(QStringLiteral("first start"));
}

// The indexes the summaries, the line queries and the lists read in their
// order (the summaries' groups, the contract numbers, the party names, the
// headers' party texts) and what each takes of the file (where SQLite has
// its page statistics), and what the start built on a file without them.
void IndexSizes(double mbBefore, double upgradeMs) {
  Connection& conn = Conn();
  const double after = QFileInfo(DatabasePath()).size() / 1048576.0;
  if (after > mbBefore)
    std::printf("the start built indexes for %.0f ms: the file grew from %.0f to %.0f MB\n",
                upgradeMs, mbBefore, after);
  Query indexes(&conn);
  indexes.SetSQL(QStringLiteral(
      "select name, tbl_name from sqlite_master where type='index' and (name like '%summary' "
      "or name like '%party' or substr(name, -5) = '_khmc' or name = 'ix_dd_htmxb_htbh') order "
      "by name"));
  indexes.Open();
  for (; !indexes.Eof(); indexes.Next()) {
    const QString name = indexes.AsString(QStringLiteral("name"));
    QVariant bytes;
    try {
      bytes = conn.Scalar(QStringLiteral("select sum(pgsize) from dbstat where name= :n"),
                          {{QStringLiteral("n"), name}});
    } catch (const DbError&) {
    }
    std::printf("index %s on %s: %s\n", qPrintable(name),
                qPrintable(indexes.AsString(QStringLiteral("tbl_name"))),
                bytes.isNull() ? "size unknown (no dbstat)"
                               : qPrintable(QStringLiteral("%1 MB").arg(
                                     bytes.toDouble() / 1048576.0, 0, 'f', 0)));
  }
  std::fflush(stdout);
}

int ChildStart(int argc, char** argv) {
  UseChineseLocale();
  Application app(argc, argv);
  SetProgramName(QStringLiteral("zenvar"));
  SetProgramFolder(QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + '/');
  StartWatcher watcher(QString::fromLatin1(argv[3]));
  app.installEventFilter(&watcher);
  // A start that never reaches its end (a box nobody answers) is cut off.
  QTimer::singleShot(600000, [] { _exit(3); });
  return RunProgram(app);
}

}  // namespace bench
