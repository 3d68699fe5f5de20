/*
 * Lets the user pick a folder from a tree of directories and hands it back through Folder() once
 * the dialog has closed with mrOk. The view's current index is the only record of the choice:
 * SetFolder moves it, Folder() reads it, and a new folder is made below it and then selected.
 * Confirming goes through FolderWritable, so a refused folder leaves the dialog open for another
 * choice.
 */
#include "shell/ui/qdlj.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"

Tqdljfm::Tqdljfm(QWidget* owner, const QString& start) : QDialog(owner) {
  setObjectName(QStringLiteral("qdljfm"));
  setWindowTitle(QStringLiteral("确定路径"));
  Label1 = new QLabel(this);
  Label1->hide();
  model_ = new QFileSystemModel(this);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QDir::rootPath());
  DirectoryListBox1 = new QTreeView(this);
  DirectoryListBox1->setModel(model_);
  for (int c = 1; c < model_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
  DirectoryListBox1->header()->hide();
  BitBtn1 = new QPushButton(QStringLiteral("新建文件夹"), this);
  BitBtn2 = new QPushButton(QStringLiteral("确定&Y"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(DirectoryListBox1, 1);
  layout->addLayout(buttons);
  resize(420, 460);
  connect(BitBtn1, &QPushButton::clicked, this, &Tqdljfm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Tqdljfm::BitBtn2Click);
  // An empty start, or one that is not an existing directory, falls back to the home folder.
  SetFolder(start.isEmpty() || !QFileInfo(start).isDir() ? QDir::homePath() : start);
}

QString Tqdljfm::Folder() const {
  const QModelIndex index = DirectoryListBox1->currentIndex();
  return index.isValid() ? model_->filePath(index) : QString();
}

void Tqdljfm::SetFolder(const QString& folder) {
  const QModelIndex index = model_->index(QDir(folder).absolutePath());
  DirectoryListBox1->setCurrentIndex(index);
  DirectoryListBox1->scrollTo(index);
  DirectoryListBox1->expand(index);
}

void Tqdljfm::BitBtn1Click() {
  const QString parent = Folder();
  if (parent.isEmpty()) return;
  QString name;
  if (!Dialogs::Get().InputText(QStringLiteral("新建文件夹"), QStringLiteral("新文件夹名称："),
                                name))
    return;
  name = name.trimmed();
  if (name.isEmpty()) return;
  // A failure to create it is not reported; the view shows what is there.
  if (QDir(parent).mkdir(name)) SetFolder(QDir(parent).filePath(name));
}

bool Tqdljfm::FolderWritable() const {
  const QString folder = Folder();
  // Writability is tried by creating a uniquely named file, which QTemporaryFile removes when
  // probe goes out of scope. An empty folder is ruled out before open(), because QDir then stands
  // for the current directory and the probe would test that one.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("zvprobeXXXXXX")));
  if (!folder.isEmpty() && probe.open()) return true;
  ShowBox(QStringLiteral("所选文件夹不可写，不能保存!"), QStringLiteral("软件提示"),
          Dialogs::Icon::Error);
  return false;
}

void Tqdljfm::BitBtn2Click() {
  if (!FolderWritable()) return;
  // The result is 6, not QDialog::Accepted (1), so callers compare with mrOk.
  done(mrOk);
}
