// The exit copy and the backup survive a power cut: a copy takes its name
// only once its data is on disk, the folder is synced after the rename, and
// only then are old copies removed; a step that fails renames and removes nothing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "platform/program/ProgramFolder.h"
#include "shell/DatabaseCopy.h"
#include "shell/FileSteps.h"
#include "shell/Global.h"
#include "shell/ui/xtbf.h"
#include "tests/shell/ShellFixture.h"

namespace {

// The system's own steps, each call recorded ("sync <name>", "rename <from> <to>"
// with the names inside the folder); the step named by failing fails with error.
class RecordedSteps : public FileSteps {
 public:
  int CopyBytes(const QString& from, const QString& to) override {
    return Step(QStringLiteral("copy ") + Name(to), [&] { return FileSteps::CopyBytes(from, to); });
  }
  int SyncFile(const QString& path) override {
    return Step(QStringLiteral("sync ") + Name(path), [&] { return FileSteps::SyncFile(path); });
  }
  int Rename(const QString& from, const QString& to) override {
    return Step(QStringLiteral("rename %1 %2").arg(Name(from), Name(to)),
                [&] { return FileSteps::Rename(from, to); });
  }
  int SyncFolder(const QString& folder) override {
    return Step(QStringLiteral("sync folder"), [&] { return FileSteps::SyncFolder(folder); });
  }
  int Remove(const QString& path) override {
    return Step(QStringLiteral("remove ") + Name(path), [&] { return FileSteps::Remove(path); });
  }

  QStringList calls;
  QString failing;  // the beginning of the call that fails
  int error = EIO;

 private:
  static QString Name(const QString& path) { return QFileInfo(path).fileName(); }
  template <typename Run>
  int Step(const QString& call, Run run) {
    calls << call;
    if (!failing.isEmpty() && call.startsWith(failing)) return error;
    return run();
  }
};

class CopyOnDisk : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    FileSteps::Install(&steps_);
    folder_ = Folder() + QStringLiteral("auto");
    QDir().mkpath(folder_);
  }
  void TearDown() override {
    FileSteps::Install(nullptr);
    ShellFixture::TearDown();
  }
  // kKeptAutoBackups copies of the hours before now, each holding its name.
  void FillWithOldCopies() {
    for (int hour = kKeptAutoBackups; hour > 0; --hour)
      WriteFile(AutoBackupName(now_.addSecs(-hour * 3600)));
  }
  void WriteFile(const QString& name, const QByteArray& bytes = {}) {
    QFile f(folder_ + '/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.isEmpty() ? name.toUtf8() : bytes);
  }
  QByteArray ReadFile(const QString& name) {
    QFile f(folder_ + '/' + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() { return QDir(folder_).entryList(QDir::Files, QDir::Name); }
  QString Hour() { return AutoBackupName(now_); }
  QString Part() { return Hour() + QStringLiteral(".part"); }
  QString Oldest() { return AutoBackupName(now_.addSecs(-kKeptAutoBackups * 3600)); }

  RecordedSteps steps_;
  QString folder_;
  const QDateTime now_{QDate(2026, 12, 14), QTime(18, 30)};
};

TEST_F(CopyOnDisk, TheExitCopyIsSyncedRenamedAndItsFolderSyncedBeforeTheOldestGoes) {
  FillWithOldCopies();
  dbhouse->adoconn.Close();
  EXPECT_EQ(AutoBackupCopy(DatabasePath(), folder_, now_), CopyResult::Ok);
  EXPECT_EQ(steps_.calls,
            QStringList({QStringLiteral("copy ") + Part(), QStringLiteral("sync ") + Part(),
                         QStringLiteral("rename %1 %2").arg(Part(), Hour()),
                         QStringLiteral("sync folder"), QStringLiteral("remove ") + Oldest()}));
  EXPECT_EQ(Files().size(), kKeptAutoBackups);
  QFile database(DatabasePath()), copy(folder_ + '/' + Hour());
  ASSERT_TRUE(database.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), database.readAll());
}

// Whatever step fails, no old copy is removed and the temporary file goes. A
// copy that could not be written or synced leaves the hour's earlier copy as
// it was; one renamed whose folder could not be synced stays, unpruned.
TEST_F(CopyOnDisk, AnExitCopyWhoseStepFailsRemovesNoOldCopy) {
  struct Case {
    const char* failing;
    int error;
    CopyResult result;
    bool renamed;
  } cases[] = {
      {"copy", ENOSPC, CopyResult::DiskFull, false},
      {"sync 2026121418", EIO, CopyResult::WriteFailed, false},
      {"sync 2026121418", EROFS, CopyResult::NoPermission, false},
      {"rename", EACCES, CopyResult::NoPermission, false},
      {"sync folder", EIO, CopyResult::WriteFailed, true},
  };
  dbhouse->adoconn.Close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);
    FillWithOldCopies();
    WriteFile(Hour(), "this hour's earlier copy");
    steps_.calls.clear();
    steps_.failing = QString::fromLatin1(c.failing);
    steps_.error = c.error;
    EXPECT_EQ(AutoBackupCopy(DatabasePath(), folder_, now_), c.result);
    for (const QString& call : steps_.calls) {
      if (call.startsWith(QStringLiteral("remove "))) {
        EXPECT_EQ(call, QStringLiteral("remove ") + Part());
      }
    }
    EXPECT_EQ(Files().size(), kKeptAutoBackups + 1);
    EXPECT_FALSE(QFileInfo::exists(folder_ + '/' + Part()));
    EXPECT_TRUE(QFileInfo::exists(folder_ + '/' + Oldest()));
    EXPECT_EQ(ReadFile(Hour()) == "this hour's earlier copy", !c.renamed);
  }
}

// A copy that could not be made is told before the program ends; the old
// copies stay. A copy that was made ends the program without a word.
TEST_F(CopyOnDisk, TheExitTellsTheUserOfACopyThatCouldNotBeMadeAndKeepsTheOldCopies) {
  FillWithOldCopies();
  AppGlobal->strautopath = folder_;
  steps_.failing = QStringLiteral("sync ");
  steps_.error = ENOSPC;
  Main().AutoBackup(now_);
  EXPECT_EQ(Files().size(), kKeptAutoBackups);
  EXPECT_FALSE(QFileInfo::exists(folder_ + '/' + Hour()));
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.LastText(),
            QStringLiteral("退出时的自动备份没有完成：磁盘空间不足。以前的自动备份都已保留，"
                           "请检查自动备份路径。"));

  dialogs_.ClearBoxes();
  steps_.failing.clear();
  Main().AutoBackup(now_);
  EXPECT_TRUE(QFileInfo::exists(folder_ + '/' + Hour()));
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(CopyOnDisk, TheBackupReportsDoneOnlyOnceTheFileAndItsFolderAreSynced) {
  AppGlobal->strautopath = folder_;
  auto* window = new TFormxtbf();  // closes and frees itself once the backup is done
  window->show();
  window->RadioButton2->click();
  window->Edit1->setText(folder_);
  WriteFile(QStringLiteral("djdb.mdb"), "the earlier backup");

  // A copy that cannot be synced keeps the earlier backup under the name.
  steps_.failing = QStringLiteral("sync djdb.mdb.part");
  window->BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据备份出错，请确定退出了所有应用程序！"));
  EXPECT_EQ(steps_.calls, QStringList({QStringLiteral("sync djdb.mdb.part")}));
  EXPECT_EQ(ReadFile(QStringLiteral("djdb.mdb")), "the earlier backup");
  EXPECT_EQ(Files(), QStringList({QStringLiteral("djdb.mdb")}));
  EXPECT_TRUE(dbhouse->adoconn.Connected());

  steps_.failing.clear();
  steps_.calls.clear();
  window->BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据备份完毕"));
  EXPECT_EQ(steps_.calls, QStringList({QStringLiteral("sync djdb.mdb.part"),
                                       QStringLiteral("rename djdb.mdb.part djdb.mdb"),
                                       QStringLiteral("sync folder")}));
  EXPECT_EQ(TFormxtbf::Instance(), nullptr);
  FlushDeletes();
  EXPECT_TRUE(IsSystemDatabase(folder_ + QStringLiteral("/djdb.mdb")));
}

}  // namespace
