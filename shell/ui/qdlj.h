// The folder picker of the backup window: a folder view, "新建文件夹" and
// "确定&Y" (ModalResult 6). A folder that cannot be written is refused.
#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class Tqdljfm : public QDialog {
  Q_OBJECT

 public:
  enum { mrOk = 6 };

  explicit Tqdljfm(QWidget* owner, const QString& start = QString());

  QLabel* Label1;
  QTreeView* DirectoryListBox1;
  QPushButton* BitBtn1;  // 新建文件夹
  QPushButton* BitBtn2;  // 确定&Y

  // The folder chosen in the view.
  QString Folder() const;
  void SetFolder(const QString& folder);

  void BitBtn1Click();
  virtual void BitBtn2Click();

 protected:
  // True when the chosen folder can take files; reports it otherwise.
  bool FolderWritable() const;

 private:
  QFileSystemModel* model_;
};
