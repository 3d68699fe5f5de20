// The batch family's skeleton TDocBatchForm: documents of one kind listed by
// date range and filters, ticked, then changed in status, deleted or printed
// together, as its DocBatchKind offers. Members (TFormddztcx, ...) derive
// from TMdiChild<member, TDocBatchForm>.
#pragma once

#include "documents/DocBatchStore.h"
#include "documents/ui/DocFamilyUi.h"
#include "documents/ui/DocWindowKinds.h"
#include "platform/report/PrintJob.h"
#include "shell/ui/MdiChild.h"

class DBGridEh;
class DocFilterPanel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDateEdit;
class WindowReads;

class TDocBatchForm : public TMdiChildForm {
  Q_OBJECT

 public:
  TDocBatchForm(const DocBatchKind& kind, QWidget* parent = nullptr);

  DocFilterPanel* filters;
  QLineEdit* Edit4;            // party code, name or initials
  TDateEdit* Edit2;            // 日期从
  TDateEdit* Edit3;            // 到
  QPushButton* BitBtn4;        // ">>>" party lookup (nullptr when the kind has none)
  QCheckBox* cb1;              // 全选
  QPushButton* spSkinButton5;  // 查询
  QPushButton* spSkinButton2;  // 批量变更状态 (nullptr when not offered)
  QPushButton* spSkinButton6;  // 批量删除 (nullptr when not offered)
  QPushButton* spSkinButton1;  // 批量打印 (nullptr when not offered)
  QPushButton* spSkinButton4;  // 返回
  DBGridEh* dbgrid3;           // the documents with their ticks
  DBGridEh* DBGrid2;           // the lines of the clicked document (nullptr: no line list)
  PrintJob rmkdst{QString()};  // the last batch print

  QLineEdit* Field(const QString& component) const;
  QComboBox* Combo(const QString& component) const;
  DataSet& List() const { return *headers_; }
  DataSet& Lines() const { return *lines_; }

  void FormShow() override;
  void BitBtn1Click();
  void dbgrid3CellClick();
  void cb1Click();
  void spSkinButton2Click();
  void spSkinButton6Click();
  void spSkinButton1Click();
  void BitBtn4Click();
  void FormClose() override;

 private:
  // An open, non-empty list with a ticked row (the pending tick stored
  // first; one that could not be is said); "至少要钩选一条记录！" when none is.
  bool TickGuard();
  void ShowCurrentLines();
  DocBatchStore Store() const;

  // The query's list, its old ticks cleared first.
  void ReadList();

  const DocBatchKind& kind_;
  WindowReads* reads_ = nullptr;
  WindowQuery headers_, lines_;
};
