// A restore and a backup on a large file show what they do: the wait box is
// on screen with its text before the work starts, modal, and its bar moves
// through every named stage while the work runs off the UI thread. A restore
// cut off in any stage, by a failure or by the program being killed, leaves
// the database as it was.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>

#include "platform/program/ProgramFolder.h"
#include "shell/DatabaseCopy.h"
#include "shell/common/ui/ts.h"
#include "shell/data/dbware.h"
#include "shell/ui/xtbf.h"
#include "support/TestFiles.h"
#include "tests/shell/BackupFixture.h"

namespace {

// What a sink was told, one line each: "stage <name>", "start <n>", "step <n>", "finish".
struct Recorder : ProgressSink {
  void Stage(const QString& name) override { Seen(QStringLiteral("stage ") + name); }
  void Start(int total) override { Seen(QStringLiteral("start %1").arg(total)); }
  void Step(int done) override { Seen(QStringLiteral("step %1").arg(done)); }
  void Finish() override { Seen(QStringLiteral("finish")); }
  virtual void Seen(const QString& line) { lines << line; }
  // The stages named, in order.
  QStringList Stages() const {
    QStringList stages;
    for (const QString& line : lines)
      if (line.startsWith(QLatin1String("stage "))) stages << line.mid(6);
    return stages;
  }
  QStringList lines;
};

QStringList AllStages() {
  QStringList names;
  for (RestoreStage stage : kRestoreStages) names << RestoreStageName(stage);
  return names;
}

class RestoreProgress : public Backup {
 protected:
  // Rows enough for the copies and the install to take several steps (about
  // 34 MB, more than one step's pages).
  void MakeLarge() {
    Transaction t(Db());
    Db().Execute(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i+1 from n where i<24000) "
        "insert into dd_khmcb(khbh,khmc,bzsm) select 'K'||i, '客户'||i, hex(randomblob(500)) "
        "from n"));
    t.Commit();
  }
  QString SavedCopy() {
    const QString saved = Folder() + QStringLiteral("saved.mdb");
    EXPECT_EQ(CopyDatabase(DatabasePath(), saved), CopyResult::Ok);
    return saved;
  }
  QStringList DatFiles() { return QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files); }
};

// The box as the watcher sees it on the UI thread, at every report.
struct BoxWatcher : Recorder {
  void Seen(const QString& line) override {
    Recorder::Seen(line);
    auto* box = qobject_cast<Ttsfm*>(QApplication::activeModalWidget());
    EXPECT_TRUE(box && box->isVisible()) << line.toStdString();
    EXPECT_EQ(QThread::currentThread(), qApp->thread());
    if (!box) return;
    messages << box->Label1->text();
    if (line.startsWith(QLatin1String("stage "))) {
      EXPECT_EQ(box->Label2->text(), line.mid(6));
    }
    if (line == QLatin1String("finish")) {
      EXPECT_EQ(box->Animate1->value(), box->Animate1->maximum());
    }
  }
  QStringList messages;
};

// The steps of each counted stage rise from its start to its total.
void ExpectRisingSteps(const QStringList& lines) {
  int total = -1;
  int last = 0;
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1String("start "))) {
      total = line.mid(6).toInt();
      last = 0;
    } else if (line.startsWith(QLatin1String("step "))) {
      const int done = line.mid(5).toInt();
      EXPECT_GE(done, last) << line.toStdString();
      if (total > 0) {
        EXPECT_LE(done, total) << line.toStdString();
      }
      last = done;
    }
  }
}

TEST_F(RestoreProgress, TheRestoreShowsEachStageOnTheBarOfAModalBoxPaintedFirst) {
  MakeLarge();
  const QString saved = SavedCopy();
  AddEntry();
  BoxWatcher watcher;
  WatchWaitBox(&watcher);
  TFormxtbf& w = Window();
  w.rb3->click();
  w.Edit2->setText(saved);
  dialogs_.AnswerQuestion(true);
  w.BitBtn2Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据已经恢复!"));
  EXPECT_EQ(Entries(Db()), 0);

  EXPECT_EQ(watcher.Stages(), AllStages());
  watcher.messages.removeDuplicates();
  EXPECT_EQ(watcher.messages, QStringList({QStringLiteral("系统正在进行数据恢复,请稍候...")}));
  ExpectRisingSteps(watcher.lines);
  // The copy, the rows and the install count their steps, and each reaches its end.
  for (RestoreStage counted : {RestoreStage::Copy, RestoreStage::Rebuild, RestoreStage::Install}) {
    const qsizetype at =
        watcher.lines.indexOf(QStringLiteral("stage ") + RestoreStageName(counted));
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 2, watcher.lines.size());
    EXPECT_TRUE(watcher.lines[at + 1].startsWith(QLatin1String("start ")));
    EXPECT_GT(watcher.lines[at + 1].mid(6).toInt(), 0) << RestoreStageName(counted).toStdString();
    const qsizetype end = watcher.lines.indexOf(QStringLiteral("finish"), at);
    EXPECT_GT(end, at + 2) << "no step between start and finish";
  }
  EXPECT_EQ(watcher.lines.last(), QStringLiteral("finish"));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the box is gone
  EXPECT_EQ(DatFiles(), QStringList({QStringLiteral("djdb.mdb")}));
}

TEST_F(RestoreProgress, TheBackupBoxShowsItsTextAndThePagesCopied) {
  MakeLarge();
  QDir(Folder()).mkpath(QStringLiteral("backup"));
  BoxWatcher watcher;
  WatchWaitBox(&watcher);
  Window().BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据备份完毕"));
  window_ = nullptr;
  FlushDeletes();
  ASSERT_FALSE(watcher.lines.isEmpty());
  EXPECT_TRUE(watcher.lines.first().startsWith(QLatin1String("start ")));
  EXPECT_GT(watcher.lines.first().mid(6).toInt(), 4096);
  EXPECT_EQ(watcher.lines.last(), QStringLiteral("finish"));
  ExpectRisingSteps(watcher.lines);
  watcher.messages.removeDuplicates();
  EXPECT_EQ(watcher.messages, QStringList({QStringLiteral("系统正在进行数据备份,请稍候...")}));
  EXPECT_TRUE(IsSystemDatabase(Folder() + QStringLiteral("backup/djdb.mdb")));
}

// A sink that does something to the files when the restore names a stage.
struct AtStage : Recorder {
  AtStage(RestoreStage stage, std::function<void()> act) : stage(stage), act(std::move(act)) {}
  void Stage(const QString& name) override {
    Recorder::Stage(name);
    if (name == RestoreStageName(stage)) act();
  }
  RestoreStage stage;
  std::function<void()> act;
};

// Writes garbage over the middle of a file, as a bad sector would.
void Damage(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(f.size() / 2 / 4096 * 4096);
  f.write(QByteArray(3 * 4096, '\x5a'));
}

// A failure in each stage: the outcome names it, the database is byte for
// byte as it was, still connected and writable, and no staging file is left.
TEST_F(RestoreProgress, AFailureInEachStageLeavesTheDatabaseAsItWas) {
  const QString saved = SavedCopy();
  AddEntry();
  const QString staged = DatabasePath() + QStringLiteral(".restore-source");
  const QString rebuilt = DatabasePath() + QStringLiteral(".restore");
  std::unique_ptr<Connection> other;  // another program
  const struct Case {
    RestoreStage stage;
    std::function<void()> act;
    const char* cause;
  } cases[] = {
      // A folder in the way of the private copy.
      {RestoreStage::Copy, [&] { QDir().mkpath(staged + QStringLiteral(".part")); },
       "文件写入失败"},
      {RestoreStage::Check, [&] { Damage(staged); }, "已损坏"},
      // The copy changed after its check: the rebuild still refuses what does not fit.
      {RestoreStage::Rebuild,
       [&] {
         Connection c;
         c.Open(staged);
         c.Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式',x'00ff')"));
       },
       "不符合本系统数据类型"},
      {RestoreStage::CheckRebuilt, [&] { Damage(rebuilt); }, "恢复的数据未通过完整性检查"},
      {RestoreStage::Install,
       [&] {
         other = std::make_unique<Connection>();
         other->Open(DatabasePath());
         other->Execute(QStringLiteral("begin immediate"));
       },
       "数据库正被另一个程序使用"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(RestoreStageName(c.stage).toStdString());
    const QByteArray before = ReadFile(DatabasePath());
    AtStage sink(c.stage, c.act);
    const RestoreOutcome outcome = RestoreDatabase(Db(), saved, sink);
    other.reset();
    QDir().rmdir(staged + QStringLiteral(".part"));
    EXPECT_NE(outcome.result, RestoreResult::Ok);
    EXPECT_TRUE(outcome.cause.contains(QString::fromUtf8(c.cause))) << outcome.cause.toStdString();
    EXPECT_EQ(sink.Stages().last(), RestoreStageName(c.stage));
    EXPECT_EQ(ReadFile(DatabasePath()), before);
    EXPECT_EQ(DatFiles(), QStringList({QStringLiteral("djdb.mdb")}));
    EXPECT_TRUE(sqlite3_get_autocommit(Db().Handle()));
    EXPECT_EQ(Entries(Db()), 1);
  }
  // The same restore goes through once nothing is in its way.
  EXPECT_EQ(RestoreDatabase(Db(), saved).result, RestoreResult::Ok);
  EXPECT_EQ(Entries(Db()), 0);
}

// The program killed in each stage of a restore (the install half-way
// through its pages): the next start finds the database as it was.
TEST_F(RestoreProgress, ARestoreKilledInAnyStageLeavesTheDatabaseAsItWas) {
  MakeLarge();
  const QString saved = SavedCopy();
  AddEntry();
  Db().Close();  // the killed program's connection is the only one
  const QByteArray before = ReadFile(DatabasePath());
  for (RestoreStage stage : kRestoreStages) {
    SCOPED_TRACE(RestoreStageName(stage).toStdString());
    // Killed at the stage's first step, or as it ends where it counts none.
    struct Killer : ProgressSink {
      void Stage(const QString& name) override {
        if (inside) raise(SIGKILL);
        inside = name == target;
      }
      void Start(int) override {}
      void Step(int) override {
        if (inside) raise(SIGKILL);
      }
      void Finish() override {
        if (inside) raise(SIGKILL);
      }
      QString target;
      bool inside = false;
    } killer;
    killer.target = RestoreStageName(stage);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Connection conn;
      conn.Open(DatabasePath());
      RestoreDatabase(conn, saved, killer);
      _exit(3);  // not killed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    RemoveStagingFiles();  // as the next start does
    Connection next;
    next.Open(DatabasePath());  // rolls a half-made install back
    EXPECT_EQ(next.Scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");
    EXPECT_EQ(Entries(next), 1);
    next.Close();
    EXPECT_EQ(ReadFile(DatabasePath()), before);
    EXPECT_EQ(DatFiles(), QStringList({QStringLiteral("djdb.mdb")}));
  }
  Db().Open(DatabasePath());
}

}  // namespace
