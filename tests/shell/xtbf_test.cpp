// Backup and restore: the refusals, consistent copies, and a restore that
// never leaves the database half-replaced.
#include "shell/ui/xtbf.h"

#include <sys/mount.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <chrono>

#include "platform/db/Query.h"
#include "platform/program/ProgramFolder.h"
#include "shell/DatabaseCopy.h"
#include "shell/FileSteps.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "shell/ui/qdlj.h"
#include "shell/ui/qdlj2.h"
#include "support/OtherProgram.h"
#include "support/TestFiles.h"
#include "tests/shell/BackupFixture.h"

namespace {

TEST_F(Backup, BackupToTheDefaultFolderOnceItExists) {
  TFormxtbf& w = Window();
  EXPECT_EQ(w.Edit1->text(), Folder() + QStringLiteral("backup"));
  EXPECT_FALSE(w.Edit1->isEnabled());
  w.BitBtn1Click();  // the folder is made only by the automatic backup
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("路径不存在，不能备份！")}));
  EXPECT_EQ(dialogs_.Boxes()[0].caption, QStringLiteral("提示"));

  MakeFolder(QStringLiteral("backup"));
  AddEntry();
  w.BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据备份完毕"));
  EXPECT_EQ(TFormxtbf::Instance(), nullptr);  // the window closed
  window_ = nullptr;
  FlushDeletes();
  Connection copy;
  copy.Open(Folder() + QStringLiteral("backup/djdb.mdb"));
  EXPECT_EQ(Entries(copy), 1);
  EXPECT_TRUE(dbhouse->adoconn.Connected());

  // A later backup replaces the earlier copy.
  copy.Close();
  AddEntry();
  Window().BitBtn1Click();
  copy.Open(Folder() + QStringLiteral("backup/djdb.mdb"));
  EXPECT_EQ(Entries(copy), 2);
  window_ = nullptr;
  FlushDeletes();
}

TEST_F(Backup, TheDatabaseFolderItselfIsRefusedHoweverWritten) {
  TFormxtbf& w = Window();
  w.RadioButton2->click();
  EXPECT_TRUE(w.Edit1->isEnabled());
  const QString dat = Folder() + QStringLiteral("dat");
  QString upper = dat;
  upper.replace(QStringLiteral("/dat"), QStringLiteral("/DAT"));
  for (const QString& folder :
       {dat, dat + "/", upper, upper + "/", "  " + dat + "  ", dat + "/./"}) {
    dialogs_.ClearBoxes();
    w.Edit1->setText(folder);
    w.BitBtn1Click();
    EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("备份路径不对，不能备份！")}))
        << folder.toStdString();
  }
  EXPECT_EQ(QDir(dat).entryList(QDir::Files), QStringList({QStringLiteral("djdb.mdb")}));
  EXPECT_TRUE(IsDatabaseFolder(dat.toUpper() == dat ? dat : upper));
  EXPECT_FALSE(IsDatabaseFolder(Folder() + QStringLiteral("data")));

  w.rb3->click();
  w.BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("请您先选择备份路径！"));
}

TEST_F(Backup, FailedCopyKeepsTheWindowAndTheDatabaseUsable) {
  const QString folder = MakeFolder(QStringLiteral("target"));
  QDir(folder).mkdir(QStringLiteral("djdb.mdb"));  // a folder where the copy must go
  TFormxtbf& w = Window();
  w.RadioButton2->click();
  w.Edit1->setText(folder);
  w.BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据备份出错，请确定退出了所有应用程序！"));
  EXPECT_NE(TFormxtbf::Instance(), nullptr);
  EXPECT_TRUE(dbhouse->adoconn.Connected());
  AddEntry();
  EXPECT_EQ(Entries(Db()), 1);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());  // no half-written copy left
}

TEST_F(Backup, OnlyTheAdministratorSeesTheRestore) {
  UserCode = QStringLiteral("clerk");
  TFormxtbf& w = Window();
  EXPECT_TRUE(w.spb2->isHidden());
  EXPECT_TRUE(w.rb3->isHidden());
  EXPECT_TRUE(w.Edit2->isHidden());
  delete window_;
  window_ = nullptr;
  UserCode = QStringLiteral("Admin");  // any letter case
  EXPECT_FALSE(Window().spb2->isHidden());
}

TEST_F(Backup, RestoringFromTheLiveDatabaseIsRefusedWithItsCause) {
  AddEntry();
  TFormxtbf& w = Window();
  w.rb3->click();
  w.Edit2->setText(DatabasePath());
  dialogs_.AnswerQuestion(true);
  w.BitBtn2Click();
  EXPECT_TRUE(dialogs_.LastText().endsWith(
      QStringLiteral("所选文件就是正在使用的数据库文件，不能用它恢复！")))
      << dialogs_.LastText().toStdString();
  EXPECT_NE(dialogs_.LastText(), QStringLiteral("数据已经恢复!"));
  EXPECT_EQ(Entries(Db()), 1);
  EXPECT_TRUE(dbhouse->adoconn.Connected());
}

TEST_F(Backup, RestorePutsABackupInPlace) {
  const QString folder = MakeFolder(QStringLiteral("saved"));
  ASSERT_EQ(CopyDatabase(DatabasePath(), folder + QStringLiteral("/djdb.mdb")), CopyResult::Ok);
  AddEntry();
  AddEntry();
  TFormxtbf& w = Window();
  w.BitBtn2Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("请您先选择需恢复的源数据路径！"));
  w.rb3->click();
  dialogs_.AnswerFile(folder + QStringLiteral("/djdb.mdb"));
  w.BitBtn5Click();
  EXPECT_EQ(w.Edit2->text(), folder + QStringLiteral("/djdb.mdb"));
  dialogs_.AnswerQuestion(false);  // No changes nothing
  w.BitBtn2Click();
  EXPECT_EQ(Entries(Db()), 2);
  dialogs_.AnswerQuestion(true);
  w.BitBtn2Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据已经恢复!"));
  EXPECT_TRUE(dbhouse->adoconn.Connected());
  EXPECT_EQ(Entries(Db()), 0);
  window_ = nullptr;
  FlushDeletes();
  EXPECT_EQ(QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files),
            QStringList({"djdb.mdb"}));
}

// Another program holds the database exclusively: the backup waits for it as
// long as any action does, then says in the program's words that the backup
// was not made; the backup folder keeps the earlier copy as it was. Behind
// another program's write it reads and copies as usual.
TEST_F(Backup, ABackupBehindAnotherProgramsExclusiveLockSaysTheBackupWasNotMade) {
  MakeFolder(QStringLiteral("backup"));
  Window().BitBtn1Click();  // done: the window closes
  window_ = nullptr;
  FlushDeletes();
  const QString copy = Folder() + QStringLiteral("backup/djdb.mdb");
  const QByteArray earlier = ReadFile(copy);
  ASSERT_FALSE(earlier.isEmpty());
  AddEntry();
  dialogs_.ClearBoxes();
  {
    const OtherProgram holder(DatabasePath(), OtherProgram::Hold::Exclusive,
                              std::chrono::seconds(30));
    QElapsedTimer waited;
    waited.start();
    Window().BitBtn1Click();
    EXPECT_GE(waited.elapsed(), Connection::BusyLimitMs() - 100);
  }
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Backup)});
  EXPECT_EQ(ReadFile(copy), earlier);
  EXPECT_EQ(QDir(Folder() + QStringLiteral("backup")).entryList(QDir::Files),
            QStringList{QStringLiteral("djdb.mdb")});

  dialogs_.ClearBoxes();
  {
    const OtherProgram writer(DatabasePath(), OtherProgram::Hold::Write, std::chrono::seconds(30));
    Window().BitBtn1Click();
  }
  EXPECT_EQ(dialogs_.Texts(), QStringList{QStringLiteral("数据备份完毕")});
  window_ = nullptr;
  FlushDeletes();
}

// Another program holds the database (a browser writing to it): the restore
// is refused, and its words lead with that cause and what became of the
// restore, nothing of the message meant for a damaged file; the database is
// as it was.
TEST_F(Backup, ARestoreBehindAnotherProgramsLockSaysSoFirst) {
  const QString folder = MakeFolder(QStringLiteral("saved"));
  ASSERT_EQ(CopyDatabase(DatabasePath(), folder + QStringLiteral("/djdb.mdb")), CopyResult::Ok);
  AddEntry();
  TFormxtbf& w = Window();
  w.rb3->click();
  w.Edit2->setText(folder + QStringLiteral("/djdb.mdb"));
  dialogs_.AnswerQuestion(true);
  {
    const OtherProgram writer(DatabasePath(), OtherProgram::Hold::Write, std::chrono::seconds(30));
    w.BitBtn2Click();
  }
  EXPECT_EQ(dialogs_.LastText(), LockedText(Undone::Restore));
  EXPECT_TRUE(dbhouse->adoconn.Connected());
  EXPECT_EQ(Entries(Db()), 1);
}

// Each file the restore must refuse: the failure message with its cause on a line of its own, the
// live database byte for byte as it was and still connected, no staging file left.
TEST_F(Backup, RestoreRefusesEveryFileThatIsNoIntactDatabaseOfThisSystem) {
  AddEntry();
  auto copyOfLive = [&](const QString& name, const char* change) {
    const QString path = Folder() + name;
    EXPECT_EQ(CopyDatabase(DatabasePath(), path), CopyResult::Ok);
    if (change) {
      Connection c;
      c.Open(path);
      c.Execute(QString::fromUtf8(change));
    }
    return path;
  };
  const QString text = Folder() + QStringLiteral("notes.mdb");
  {
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no database at all, only some text that pretends to be one");
  }
  const QString empty = Folder() + QStringLiteral("empty.mdb");
  QFile(empty).open(QIODevice::WriteOnly);
  const QString foreign = Folder() + QStringLiteral("foreign.mdb");
  {
    Connection other;
    other.Create(foreign);
    other.Execute(QStringLiteral("create table t(x)"));
  }
  const QString truncated = copyOfLive(QStringLiteral("truncated.mdb"), nullptr);
  {
    QFile f(truncated);
    ASSERT_TRUE(f.resize(f.size() / 2));
  }
  const QString noColumn =
      copyOfLive(QStringLiteral("nocolumn.mdb"), "alter table dd_fzb drop column nr");
  const QString noOperator = copyOfLive(QStringLiteral("nooperator.mdb"), "delete from userk");
  // The table names of the system, none of its columns.
  const QString namesOnly = Folder() + QStringLiteral("names.mdb");
  {
    Connection c;
    c.Create(namesOnly);
    Connection live;
    live.Open(DatabasePath());
    Query tables(&live);
    tables.SetSQL(
        QStringLiteral("select name from sqlite_master where type='table' and name "
                       "not like 'sqlite%'"));
    tables.Open();
    for (tables.First(); !tables.Eof(); tables.Next())
      c.Execute(QStringLiteral("create table \"%1\"(x)").arg(tables.AsString("name")));
    c.Execute(QStringLiteral("insert into userk(x) values(1)"));
  }
  const QByteArray before = ReadFile(DatabasePath());
  TFormxtbf& w = Window();
  w.rb3->click();
  const std::pair<QString, QString> refused[] = {
      {text, "所选文件不是数据库文件，或已损坏"},
      {empty, ""},
      {foreign, "所选文件缺少数据表 "},
      {truncated, ""},
      {noColumn, "所选文件的数据表 dd_fzb 缺少列 nr"},
      {noOperator, "所选文件中没有操作员，恢复后将无法登录"},
      {namesOnly, "缺少列 "},
  };
  for (const auto& [source, cause] : refused) {
    dialogs_.ClearBoxes();
    w.Edit2->setText(source);
    dialogs_.AnswerQuestion(true);
    w.BitBtn2Click();
    const QStringList lines = dialogs_.LastText().split('\n');
    ASSERT_EQ(lines.size(), 2) << dialogs_.LastText().toStdString();
    EXPECT_EQ(
        lines[0],
        QStringLiteral("出错!系统恢复数据时,应关闭所有数据表,建议您先退出本系统,再登录进行恢复!"));
    EXPECT_FALSE(lines[1].isEmpty());
    EXPECT_TRUE(lines[1].contains(cause)) << lines[1].toStdString();
    EXPECT_TRUE(dbhouse->adoconn.Connected());
    EXPECT_EQ(Entries(Db()), 1);
    EXPECT_EQ(ReadFile(DatabasePath()), before) << source.toStdString();
  }
  for (const QString& missing : {Folder() + QStringLiteral("missing.mdb"), Folder()}) {
    dialogs_.ClearBoxes();
    w.Edit2->setText(missing);  // a folder is no backup file either
    dialogs_.AnswerQuestion(true);
    w.BitBtn2Click();
    EXPECT_EQ(dialogs_.LastText(), QStringLiteral("以前备份的路径或文件找不到,不能恢复！"));
  }
  EXPECT_EQ(QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files),
            QStringList({"djdb.mdb"}));
}

// Another program holds the database in a write transaction: the restore
// waits for SQLite's lock, then is refused; the database is never malformed.
TEST_F(Backup, RestoreWhileAnotherConnectionWritesIsRefusedWhole) {
  const QString saved = Folder() + QStringLiteral("saved.mdb");
  ASSERT_EQ(CopyDatabase(DatabasePath(), saved), CopyResult::Ok);
  AddEntry();
  {
    Connection other;
    other.Open(DatabasePath());
    other.Begin();
    other.Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('送货方式','自提')"));
    const RestoreOutcome refused = RestoreDatabase(dbhouse->adoconn, saved);
    EXPECT_EQ(refused.result, RestoreResult::Failed);
    EXPECT_EQ(refused.cause, QStringLiteral("数据库正被另一个程序使用"));
    other.Commit();
  }
  EXPECT_EQ(Db().Scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");
  EXPECT_EQ(Entries(Db()), 2);
  // Once the other program is done, the same restore goes through.
  EXPECT_EQ(RestoreDatabase(dbhouse->adoconn, saved).result, RestoreResult::Ok);
  EXPECT_EQ(Entries(Db()), 0);
  Connection reopened;
  reopened.Open(DatabasePath());
  EXPECT_EQ(reopened.Scalar(QStringLiteral("pragma integrity_check")).toString(), "ok");
  EXPECT_EQ(Entries(reopened), 0);
}

TEST_F(Backup, StagingFilesLeftByACutOffRestoreAreRemoved) {
  for (const char* name : {"djdb.mdb.restore", "djdb.mdb.restore-journal", "djdb.mdb.restore-wal",
                           "djdb.mdb.restore-shm", "djdb.mdb.restore-source",
                           "djdb.mdb.restore-source.part", "djdb.mdb.restore-source-wal"}) {
    QFile f(Folder() + QStringLiteral("dat/") + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  RemoveStagingFiles();
  EXPECT_EQ(QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files),
            QStringList({"djdb.mdb"}));
}

TEST_F(Backup, AFailedBackupNamesItsCause) {
  struct Case {
    int error;
    CopyResult cause;
    const char* text;
  } cases[] = {
      {ENOSPC, CopyResult::DiskFull, "数据备份出错：磁盘空间不足，请清理磁盘或换一个路径再备份！"},
      {EDQUOT, CopyResult::DiskFull, "数据备份出错：磁盘空间不足，请清理磁盘或换一个路径再备份！"},
      {EROFS, CopyResult::NoPermission,
       "数据备份出错：没有写入该路径的权限（或磁盘只读），请换一个路径再备份！"},
      {EACCES, CopyResult::NoPermission,
       "数据备份出错：没有写入该路径的权限（或磁盘只读），请换一个路径再备份！"},
      {ENOENT, CopyResult::FolderMissing, "路径不存在，不能备份！"},
      {EIO, CopyResult::WriteFailed, "数据备份出错，请确定退出了所有应用程序！"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteFailureOf(c.error), c.cause) << c.error;
    EXPECT_EQ(TFormxtbf::BackupFailureText(c.cause), QString::fromUtf8(c.text)) << c.error;
  }
  // A folder that went away between the check and the copy.
  EXPECT_EQ(CopyDatabase(DatabasePath(), Folder() + QStringLiteral("gone/djdb.mdb")),
            CopyResult::FolderMissing);
}

TEST_F(Backup, RestoringTheDatabaseFromItselfIsRefusedAndKeepsIt) {
  AddEntry();
  const RestoreOutcome outcome = RestoreDatabase(dbhouse->adoconn, DatabasePath());
  EXPECT_EQ(outcome.result, RestoreResult::Failed);
  EXPECT_FALSE(outcome.cause.isEmpty());
  EXPECT_EQ(Entries(Db()), 1);
}

TEST_F(Backup, AutomaticBackupFolderIsKeptInTheSettings) {
  AppGlobal->strautopath.clear();
  TFormxtbf& w = Window();
  EXPECT_EQ(w.Edit213->text(), Folder() + QStringLiteral("backup"));
  EXPECT_EQ(AppGlobal->strautopath, Folder() + QStringLiteral("backup"));

  const QString chosen = MakeFolder(QStringLiteral("auto"));
  dialogs_.OnExec([chosen](QDialog* d) {
    auto* picker = qobject_cast<TFormqdlj2*>(d);
    EXPECT_NE(picker, nullptr);
    picker->SetFolder(chosen);
    picker->BitBtn2Click();
    return picker->result();
  });
  w.BitBtn151Click();
  EXPECT_EQ(w.Edit213->text(), chosen);
  EXPECT_EQ(TGlobal().strautopath, chosen);

  w.Edit213->clear();  // closing with an empty field keeps the folder
  w.close();
  window_ = nullptr;
  FlushDeletes();
  EXPECT_EQ(AppGlobal->strautopath, chosen);
}

TEST_F(Backup, FolderPickerMakesFoldersAndRefusesUnwritableOnes) {
  const QString base = MakeFolder(QStringLiteral("pick"));
  Tqdljfm picker(nullptr, base);
  EXPECT_EQ(picker.Folder(), base);
  dialogs_.AnswerInput(QStringLiteral("新建"));
  picker.BitBtn1Click();
  EXPECT_TRUE(QFileInfo(base + QStringLiteral("/新建")).isDir());
  EXPECT_EQ(picker.Folder(), base + QStringLiteral("/新建"));
  dialogs_.AnswerInput(std::nullopt);  // cancelled: nothing made
  picker.BitBtn1Click();
  EXPECT_EQ(
      QDir(base + QStringLiteral("/新建")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);

  QFile::setPermissions(base, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  picker.SetFolder(base);
  picker.BitBtn2Click();
  const bool root = QFileInfo(base).isWritable();  // root writes anyway
  if (!root) {
    EXPECT_EQ(dialogs_.LastText(), QStringLiteral("所选文件夹不可写，不能保存!"));
    EXPECT_EQ(dialogs_.Boxes().back().caption, QStringLiteral("软件提示"));
    EXPECT_EQ(picker.result(), 0);
  }
  QFile::setPermissions(base,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  picker.SetFolder(base);
  picker.BitBtn2Click();
  EXPECT_EQ(picker.result(), Tqdljfm::mrOk);

  // The backup window takes the chosen folder.
  TFormxtbf& w = Window();
  w.RadioButton2->click();
  dialogs_.OnExec([base](QDialog* d) {
    auto* p = static_cast<Tqdljfm*>(d);
    p->SetFolder(base);
    p->BitBtn2Click();
    return p->result();
  });
  w.BitBtn4Click();
  EXPECT_EQ(w.Edit1->text(), base);
}

}  // namespace

// Copies into folders that fail: a folder whose parent is missing, a folder
// on a read-only disk or one the program may not write, a full disk. The exit
// copy and the backup window name the real cause and keep every older copy;
// what a backup killed part-way leaves is tidied.
namespace {

const QString kExitNoFolder = QStringLiteral(
    "退出时的自动备份没有完成：路径不存在。以前的自动备份都已保留，请检查自动备份路径。");
const QString kExitReadOnly = QStringLiteral(
    "退出时的自动备份没有完成：没有写入该路径的权限（或磁盘只读）。以前的自动备份都已保留，"
    "请检查自动备份路径。");
const QString kExitFull = QStringLiteral(
    "退出时的自动备份没有完成：磁盘空间不足。以前的自动备份都已保留，请检查自动备份路径。");
const QString kBackupReadOnly =
    QStringLiteral("数据备份出错：没有写入该路径的权限（或磁盘只读），请换一个路径再备份！");
const QString kBackupFull =
    QStringLiteral("数据备份出错：磁盘空间不足，请清理磁盘或换一个路径再备份！");

// The system's own steps, but making a file fails with error (0: it does not).
class NoFileSteps : public FileSteps {
 public:
  int CreateFile(const QString& path) override {
    return error ? error : FileSteps::CreateFile(path);
  }
  int error = 0;
};

class FailingFolders : public Backup {
 protected:
  void TearDown() override {
    FileSteps::Install(nullptr);
    for (const QString& mounted : mounts_)
      ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
    Backup::TearDown();
  }
  // A small file system of its own at <program folder>/name (size in KiB),
  // holding older exit copies; false when this machine lets no test mount one.
  bool MountFolder(const QString& name, int kib, const QStringList& olderCopies) {
    const QString folder = Folder() + name;
    QDir().mkpath(folder);
    const QByteArray size = "size=" + QByteArray::number(kib) + "k";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, size.constData()) != 0)
      return false;
    mounts_ << folder;
    for (const QString& copy : olderCopies) WriteFile(folder + '/' + copy, copy.toUtf8());
    return true;
  }
  bool MakeReadOnly(const QString& name) {
    return ::mount(nullptr, QFile::encodeName(Folder() + name).constData(), nullptr,
                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  // The exit copy into folder: the boxes it showed.
  QStringList ExitCopyInto(const QString& folder) {
    dialogs_.ClearBoxes();
    AppGlobal->strautopath = folder;
    Main().AutoBackup(now_);
    return dialogs_.Texts();
  }
  // The backup window's backup into folder: the boxes it showed.
  QStringList BackupInto(const QString& folder) {
    if (!dbhouse->adoconn.Connected()) dbhouse->adoconn.Open(DatabasePath());
    dialogs_.ClearBoxes();
    TFormxtbf& w = Window();
    w.RadioButton2->click();
    w.Edit1->setText(folder);
    w.BitBtn1Click();
    return dialogs_.Texts();
  }
  QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
  }

  QStringList mounts_;
  const QDateTime now_{QDate(2026, 12, 14), QTime(18, 30)};
  const QStringList older_{AutoBackupName(now_.addSecs(-7200)),
                           AutoBackupName(now_.addSecs(-3600))};
};

// A setting that names a drive not mounted, a disk taken out or a file: the
// exit says so, as it says so of a copy that fails inside a folder.
TEST_F(FailingFolders, AnExitCopyWhoseFolderCannotBeMadeTellsTheUser) {
  WriteFile(Folder() + QStringLiteral("a file"), "not a folder");
  for (const QString& folder :
       {Folder() + QStringLiteral("unmounted/backup"), Folder() + QStringLiteral("a file")}) {
    SCOPED_TRACE(folder.toStdString());
    EXPECT_EQ(ExitCopyInto(folder), QStringList({kExitNoFolder}));
    EXPECT_FALSE(QFileInfo(folder).isDir());
  }
  EXPECT_EQ(ReadFile(Folder() + QStringLiteral("a file")), "not a folder");
  // One level deep it is made, as before.
  EXPECT_TRUE(ExitCopyInto(Folder() + QStringLiteral("new")).isEmpty());
  EXPECT_EQ(Files(Folder() + QStringLiteral("new")), QStringList({AutoBackupName(now_)}));
}

// SQLite retries an open it cannot make as read-only and reports that
// retry's "no such file": the backup names the folder's own cause instead.
TEST_F(FailingFolders, ABackupIntoAFolderThatTakesNoFileNamesTheCause) {
  NoFileSteps steps;
  FileSteps::Install(&steps);
  const QString folder = Folder() + QStringLiteral("target");
  QDir().mkpath(folder);
  for (const int error : {EROFS, EACCES, EPERM}) {
    SCOPED_TRACE(error);
    steps.error = error;
    EXPECT_EQ(BackupInto(folder), QStringList({kBackupReadOnly}));
    EXPECT_EQ(Files(folder), QStringList());
  }
}

// The same on a real read-only disk and a real full one, where this machine
// lets a test mount them.
TEST_F(FailingFolders, AReadOnlyDiskAndAFullOneAreNamedAndKeepTheOlderCopies) {
  if (!MountFolder(QStringLiteral("readonly"), 1024, older_) ||
      !MakeReadOnly(QStringLiteral("readonly")) || !MountFolder(QStringLiteral("full"), 64, older_))
    GTEST_SKIP() << "no file system can be mounted here";
  const QString readOnly = Folder() + QStringLiteral("readonly");
  const QString full = Folder() + QStringLiteral("full");

  EXPECT_EQ(ExitCopyInto(readOnly), QStringList({kExitReadOnly}));
  EXPECT_EQ(ExitCopyInto(full), QStringList({kExitFull}));
  EXPECT_EQ(BackupInto(readOnly), QStringList({kBackupReadOnly}));
  EXPECT_EQ(BackupInto(full), QStringList({kBackupFull}));
  for (const QString& folder : {readOnly, full}) {
    EXPECT_EQ(Files(folder), older_) << folder.toStdString();  // nothing half-written is left
    for (const QString& copy : older_) EXPECT_EQ(ReadFile(folder + '/' + copy), copy.toUtf8());
  }
}

// A backup killed part-way leaves its temporary copy and journal: the next
// start tidies the folders of the settings, the backup window the folder it
// works in. Other files stay.
TEST_F(FailingFolders, WhatAKilledBackupLeftIsTidiedWhereTheProgramKnowsTheFolder) {
  const QStringList left{QStringLiteral("djdb.mdb.part"), QStringLiteral("djdb.mdb.part-journal")};
  const QStringList kept{QStringLiteral("djdb.mdb"), QStringLiteral("notes.part")};
  const auto leave = [&](const QString& folder) {
    QDir().mkpath(folder);
    for (const QString& name : left + kept) WriteFile(folder + '/' + name, "x");
  };
  const QString automatic = Folder() + QStringLiteral("auto");
  const QString standard = DefaultBackupFolder();
  const QString chosen = Folder() + QStringLiteral("chosen");
  for (const QString& folder : {automatic, standard, chosen}) leave(folder);
  AppGlobal->strautopath = automatic;
  AppGlobal->Save();
  Main();
  EXPECT_EQ(Files(automatic), kept);
  EXPECT_EQ(Files(standard), kept);
  EXPECT_EQ(Files(chosen).size(), 4);  // a folder the program does not know of yet

  leave(standard);
  TFormxtbf& w = Window();
  EXPECT_EQ(Files(standard), kept);
  w.RadioButton2->click();
  dialogs_.OnExec([chosen](QDialog* d) {
    auto* picker = static_cast<Tqdljfm*>(d);
    picker->SetFolder(chosen);
    picker->BitBtn2Click();
    return picker->result();
  });
  w.BitBtn4Click();
  EXPECT_EQ(Files(chosen), kept);
}

}  // namespace
