// Copies into folders that fail: a folder whose parent is missing, a folder
// on a read-only disk or one the program may not write, a full disk. The exit
// copy and the backup window name the real cause and keep every older copy;
// what a backup killed part-way leaves is tidied.
#include <sys/mount.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <cerrno>

#include "platform/program/ProgramFolder.h"
#include "shell/DatabaseCopy.h"
#include "shell/FileSteps.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "shell/ui/qdlj.h"
#include "shell/ui/xtbf.h"
#include "support/TestFiles.h"
#include "tests/shell/ShellFixture.h"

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

class FailingFolders : public ShellFixture {
 protected:
  void TearDown() override {
    delete window_;
    FileSteps::Install(nullptr);
    for (const QString& mounted : mounts_)
      ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
    ShellFixture::TearDown();
  }
  TFormxtbf& Window() {
    if (!window_) {
      window_ = new TFormxtbf();
      window_->show();
    }
    return *window_;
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

  QPointer<TFormxtbf> window_;  // a backup that is done closes and frees it
  QStringList mounts_;
  const QDateTime now_{QDate(2026, 12, 14), QTime(18, 30)};
  const QStringList older_{AutoBackupName(now_.addSecs(-7200)), AutoBackupName(now_.addSecs(-3600))};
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
  steps.error = 0;
  EXPECT_EQ(BackupInto(folder), QStringList({QStringLiteral("数据备份完毕")}));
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
