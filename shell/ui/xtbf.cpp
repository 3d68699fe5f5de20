/*
 * Copies the database to a folder, restores it from a chosen file and keeps the automatic backup
 * folder in AppGlobal. The radio buttons decide which path counts, Edit1 for a backup or Edit2 for
 * a restore, and each operation refuses to start under the wrong choice. Both check their path
 * first, then run the long work inside RunUnderWaitBox and read the outcome after it returns.
 * Success closes the window, while a failure shows a message and leaves it open for another try.
 * FormShow limits the restore controls to the administrator.
 */
#include "shell/ui/xtbf.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/program/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "shell/DatabaseCopy.h"
#include "shell/Global.h"
#include "shell/common/ui/FocusButton.h"
#include "shell/common/ui/KeyFilter.h"
#include "shell/common/ui/ts.h"
#include "shell/data/dbware.h"
#include "shell/ui/qdlj.h"
#include "shell/ui/qdlj2.h"

namespace {
void Hint(const QString& text, Dialogs::Icon icon = Dialogs::Icon::Information) {
  ShowBox(text, QStringLiteral("提示"), icon);
}

// Case and outer blanks do not matter, so " Admin " counts too.
bool IsAdministrator() { return UserCode.trimmed().toUpper() == QLatin1String("ADMIN"); }

QString RestoreFailureText() {
  return QStringLiteral("出错!系统恢复数据时,应关闭所有数据表,建议您先退出本系统,再登录进行恢复!");
}
}  // namespace

// Fits the advice to the cause: a full disk suggests cleaning up or another path, missing
// permission only another path. The default text serves results without a case of their own, such
// as WriteFailed.
QString TFormxtbf::BackupFailureText(CopyResult cause) {
  switch (cause) {
    case CopyResult::DiskFull:
      return QStringLiteral("数据备份出错：%1，请清理磁盘或换一个路径再备份！")
          .arg(CopyFailureCause(cause));
    case CopyResult::NoPermission:
      return QStringLiteral("数据备份出错：%1，请换一个路径再备份！").arg(CopyFailureCause(cause));
    case CopyResult::FolderMissing:
      return QStringLiteral("%1，不能备份！").arg(CopyFailureCause(cause));
    case CopyResult::Locked:
      return LockedText(Undone::Backup);
    default:
      return QStringLiteral("数据备份出错，请确定退出了所有应用程序！");
  }
}

TFormxtbf::TFormxtbf() {
  setObjectName(QStringLiteral("Formxtbf"));
  setWindowTitle(QStringLiteral("数据备份与恢复"));
  RadioButton1 = new QRadioButton(QStringLiteral("备份到系统默认路径"), this);
  RadioButton2 = new QRadioButton(QStringLiteral("备份到指定路径"), this);
  rb3 = new QRadioButton(QStringLiteral("数据恢复时需选择的源数据路径(备份时的路径)"), this);
  Label1 = new QLabel(QStringLiteral("路径:"), this);
  Edit1 = new QLineEdit(this);
  BitBtn4 = new QPushButton(QStringLiteral("..."), this);
  Edit2 = new QLineEdit(this);
  BitBtn5 = new QPushButton(QStringLiteral("..."), this);
  spb1 = new QPushButton(QStringLiteral("备份"), this);
  spb2 = new QPushButton(QStringLiteral("恢复"), this);
  spSkinButton3 = new QPushButton(QStringLiteral("返回"), this);
  BitBtn1 = new QPushButton(QStringLiteral("备份"), this);
  BitBtn2 = new QPushButton(QStringLiteral("恢复"), this);
  BitBtn3 = new QPushButton(QStringLiteral("关闭"), this);
  // BitBtn1 and BitBtn2 carry the actions, and the visible spb1 and spb2 only pass their clicks
  // on. This works while they are hidden because click() needs an enabled button, not a visible
  // one.
  for (QPushButton* hidden : {BitBtn1, BitBtn2, BitBtn3}) hidden->hide();
  GroupBox2 =
      new QGroupBox(QStringLiteral("自动备份目录设置(退出软件时，会自动备份到指定的目录下)"), this);
  Label237 = new QLabel(QStringLiteral("自动备份目录"), GroupBox2);
  Edit213 = new QLineEdit(GroupBox2);
  BitBtn151 = new QPushButton(QStringLiteral("选择备份目录"), GroupBox2);
  for (QPushButton* small : {BitBtn4, BitBtn5}) small->setFixedWidth(32);

  // The folder comes from the default or the picker: typing takes letters and digits only.
  InstallKeyFilter(
      Edit1, [](QChar c) { return c.isLetterOrNumber() || c == QChar(8); },
      [] { QApplication::beep(); });
  new FocusButton(Edit2, BitBtn5);

  auto* paths = new QGridLayout;
  paths->addWidget(RadioButton1, 0, 0, 1, 3);
  paths->addWidget(RadioButton2, 1, 0, 1, 3);
  paths->addWidget(Label1, 2, 0);
  paths->addWidget(Edit1, 2, 1);
  paths->addWidget(BitBtn4, 2, 2);
  paths->addWidget(rb3, 3, 0, 1, 3);
  paths->addWidget(Edit2, 4, 1);
  paths->addWidget(BitBtn5, 4, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {spb1, spb2, spSkinButton3}) buttons->addWidget(b);
  auto* autoLayout = new QHBoxLayout(GroupBox2);
  autoLayout->addWidget(Label237);
  autoLayout->addWidget(Edit213, 1);
  autoLayout->addWidget(BitBtn151);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(paths);
  layout->addLayout(buttons);
  layout->addWidget(GroupBox2);
  layout->addStretch();
  resize(620, 320);

  // setChecked does not emit clicked, so the handler is called directly to set the path and the
  // enabled states.
  RadioButton1->setChecked(true);
  RadioButton1Click();
  connect(RadioButton1, &QRadioButton::clicked, this, &TFormxtbf::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TFormxtbf::RadioButton2Click);
  connect(rb3, &QRadioButton::clicked, this, &TFormxtbf::rb3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormxtbf::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormxtbf::BitBtn5Click);
  connect(BitBtn151, &QPushButton::clicked, this, &TFormxtbf::BitBtn151Click);
  connect(spb1, &QPushButton::clicked, BitBtn1, &QPushButton::click);
  connect(spb2, &QPushButton::clicked, BitBtn2, &QPushButton::click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormxtbf::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormxtbf::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormxtbf::spSkinButton3Click);
  connect(spSkinButton3, &QPushButton::clicked, this, &TFormxtbf::spSkinButton3Click);
}

void TFormxtbf::FormShow() {
  Edit1->setText(DefaultBackupFolder());
  TidyBackupFolder(Edit1->text());
  const bool admin = IsAdministrator();
  // Only the administrator sees the restore controls. The casts give the list one element type, as
  // the pointers differ in theirs.
  for (QWidget* w :
       {static_cast<QWidget*>(spb2), static_cast<QWidget*>(rb3), static_cast<QWidget*>(Edit2)})
    w->setVisible(admin);
  if (!admin) BitBtn5->hide();
  // An empty setting is replaced by the default backup folder and saved below, so a folder is on
  // record even if the user changes nothing.
  if (AppGlobal->strautopath.isEmpty()) AppGlobal->strautopath = DefaultBackupFolder();
  Edit213->setText(AppGlobal->strautopath);
  AppGlobal->Save();
}

void TFormxtbf::FormClose() {
  // An emptied field keeps the folder saved before instead of storing an empty one.
  if (Edit213->text().isEmpty()) return;
  AppGlobal->strautopath = Edit213->text();
  AppGlobal->Save();
}

// Puts the default path back, so a folder chosen under RadioButton2 is lost when the user returns
// to this choice.
void TFormxtbf::RadioButton1Click() {
  Edit1->setText(DefaultBackupFolder());
  Edit1->setEnabled(false);
  Edit2->setEnabled(false);
  BitBtn4->setEnabled(false);
}

// Edit1 keeps its text, which after RadioButton1 is the default folder, as a starting point.
void TFormxtbf::RadioButton2Click() {
  Edit1->setEnabled(true);
  BitBtn4->setEnabled(true);
  Edit2->setEnabled(false);
  Edit1->setFocus();
}

// Edit1 is disabled but keeps its text; the restore takes its file from Edit2.
void TFormxtbf::rb3Click() {
  Edit2->setEnabled(true);
  Edit1->setEnabled(false);
  Edit2->setFocus();
}

void TFormxtbf::BitBtn4Click() {
  // The picker opens at the folder in Edit1, or at the home folder when that one does not exist.
  // Without mrOk, Edit1 stays as it was.
  Tqdljfm picker(this, Edit1->text());
  if (Dialogs::Get().Exec(&picker) != Tqdljfm::mrOk) return;
  Edit1->setText(picker.Folder());
  TidyBackupFolder(Edit1->text());
}

void TFormxtbf::BitBtn5Click() {
  const QString path =
      Dialogs::Get().OpenFile(QStringLiteral("请选择需要恢复的备份数据库文件"), QString(),
                              QStringLiteral("数据库文件 (*.mdb);;mdb文件 (*.mdb)"));
  // An empty path leaves the earlier choice in place.
  if (!path.isEmpty()) Edit2->setText(path);
}

void TFormxtbf::BitBtn151Click() {
  TFormqdlj2 picker(this, Edit213->text());
  if (Dialogs::Get().Exec(&picker) != Tqdljfm::mrOk) return;
  Edit213->setText(picker.Folder());
  // Saved at once rather than left to FormClose, so the choice is kept from the moment it is made.
  AppGlobal->strautopath = picker.Folder();
  AppGlobal->Save();
}

void TFormxtbf::BitBtn1Click() {
  if (rb3->isChecked()) {
    Hint(QStringLiteral("请您先选择备份路径！"));
    return;
  }
  const QString folder = Edit1->text().trimmed();
  // The database's own folder is refused first: on this system another letter
  // case names another (missing) folder, and it must still be refused as such.
  if (IsDatabaseFolder(folder)) {
    Hint(QStringLiteral("备份路径不对，不能备份！"));
    return;
  }
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
    Hint(QStringLiteral("路径不存在，不能备份！"));
    return;
  }
  // The copy reads the file through a connection of its own, so it can run
  // off the UI thread while the box shows its pages.
  CopyResult result = CopyResult::WriteFailed;
  const QString target = QDir(folder).filePath(kBackupFileName);
  // The lambda writes to this method's locals by reference, so RunUnderWaitBox must not return
  // before the work has ended.
  RunUnderWaitBox(QStringLiteral("系统正在进行数据备份,请稍候..."), [&](ProgressSink& pages) {
    result = BackupDatabase(DatabasePath(), target, pages);
  });
  if (result != CopyResult::Ok) {
    Hint(BackupFailureText(result));
    return;
  }
  Hint(QStringLiteral("数据备份完毕"));
  close();
}

void TFormxtbf::BitBtn2Click() {
  // The selected radio button is part of the test: a file left in Edit2 is not restored while a
  // backup choice is active.
  if (!rb3->isChecked() || Edit2->text().isEmpty()) {
    Hint(QStringLiteral("请您先选择需恢复的源数据路径！"));
    return;
  }
  if (!AskYesNo(
          QStringLiteral("您确定要恢复数据吗?数据如果被恢复,则原有的数据将被覆盖,且不可重新恢复!"),
          QStringLiteral("提示")))
    return;
  const QString source = Edit2->text();
  TidyBackupFolder(QFileInfo(source).absolutePath());
  // Checked before any other window is closed, so a missing file ends the restore with the user's
  // windows still open.
  if (!QFileInfo(source).isFile()) {
    Hint(QStringLiteral("以前备份的路径或文件找不到,不能恢复！"));
    return;
  }
  // No data table open while another file is put in place, as the failure's
  // words ask: every other window closes first, so none reads during the
  // restore, and none shows a row of the file replaced as one of the new.
  if (!CloseMdiChildrenBut(this)) return;
  // Minutes on a large file: off the UI thread, under the modal box, so the
  // program's connection is the restore's alone until it is done.
  RestoreOutcome outcome;
  Connection& conn = dbhouse->adoconn;
  RunUnderWaitBox(QStringLiteral("系统正在进行数据恢复,请稍候..."), [&](ProgressSink& progress) {
    outcome = RestoreDatabase(conn, source, progress);
  });
  if (outcome.result == RestoreResult::Ok) {
    Hint(QStringLiteral("数据已经恢复!"));
    close();
    return;
  }
  // The database is as it was and stays connected; the cause says why.
  // Another program's lock is the whole cause: said first, in the program's words.
  if (outcome.lockedOut) return Hint(LockedText(Undone::Restore));
  // The general advice comes first, then the cause from the restore's outcome on a line of its
  // own.
  Hint(RestoreFailureText() + QLatin1Char('\n') + outcome.cause);
}

void TFormxtbf::spSkinButton3Click() { close(); }
