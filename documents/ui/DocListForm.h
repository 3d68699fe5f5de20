// The document list family's skeleton TDocListForm: filters, the header list
// with its totals, the lines and files of the current document, new, edit,
// delete, party lookup and export, all configured by a DocListKind. Members
// (TFormxsddgl, ...) derive from TMdiChild<member, TDocListForm>.
#pragma once

#include <QString>

#include "documents/DocAttachments.h"
#include "documents/ui/DocFamilyUi.h"
#include "documents/ui/DocWindowKinds.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class DocFilterPanel;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class StatusPanels;
class TDateEdit;
class WindowReads;

class TDocListForm : public TMdiChildForm {
  Q_OBJECT

 public:
  TDocListForm(const DocListKind& kind, QWidget* parent = nullptr);

  // --- components --------------------------------------------------------------
  DocFilterPanel* filters;
  QLineEdit* Edit4;            // party code, name, initials or phone
  TDateEdit* Edit2;            // 日期从
  TDateEdit* Edit3;            // 到
  QPushButton* BitBtn4;        // ">>>" party lookup (nullptr when the kind has none)
  QPushButton* spSkinButton5;  // 查询
  QPushButton* spSkinButton2;  // 新增
  QPushButton* spSkinButton6;  // 修改
  QPushButton* spSkinButton1;  // 删除 (absent when the kind deletes nothing)
  QPushButton* spSkinButton3;  // 导出Excel
  QPushButton* spSkinButton4;  // 返回
  QPushButton* BitBtn1;        // hidden: the query
  DBGridEh* dbgrid3;           // the headers
  StatusPanels* sb1;
  QTabWidget* pg1;
  DBGridEh* DBGrid2;  // lines of the current document
  // The tab "相关文件" (nullptr without attachments): its files and buttons.
  DBGridEh* DBGrid1;
  QPushButton* spSkinButton10;  // 添加文件
  QPushButton* spSkinButton11;  // 删除文件
  QPushButton* spSkinButton12;  // 打开文件
  QPushButton* spSkinButton13;  // 打开文件所在目录

  // A filter field by component name (the Edit and combo fields the kind has).
  QLineEdit* Field(const QString& component) const;
  QComboBox* Combo(const QString& component) const;
  QPushButton* Action(const QString& component) const;
  const DocListKind& Kind() const { return kind_; }

  // --- handlers, in the order the user meets them --------------------------------
  void FormShow() override;
  void spSkinButton5Click();
  void BitBtn1Click();
  void dbgrid3CellClick();
  void spSkinButton2Click();
  void spSkinButton6Click();
  void spSkinButton1Click();
  void BitBtn4Click();
  void spSkinButton3Click();
  void spSkinButton4Click();
  void spSkinButton10Click();
  void spSkinButton11Click();
  void spSkinButton12Click();
  void spSkinButton13Click();
  void FormClose() override;

  // The header list and the number of its current row ("" when empty).
  DataSet& List() const { return *headers_; }
  // The lines and the attachment rows of the current document.
  DataSet& Lines() const { return *lines_; }
  DataSet& Files() const { return *files_; }
  QString CurrentNumber() const;
  // The lines and files of the current document below the list.
  void ShowCurrentLines();
  // The query again (BitBtn1), then back to the document last clicked
  // (SelectedKey) when relocate.
  void Requery(bool relocate);

 private:
  // The query's list, its totals and the current document's lines.
  void ReadList();
  AttachmentStore Attachments() const;
  void ShowFiles(const QString& number);

  const DocListKind& kind_;
  WindowReads* reads_ = nullptr;
  WindowQuery headers_, lines_, files_, totals_;
  std::vector<QPushButton*> actions_;
};
