// The document picker family's skeleton TDocPickForm: a modal dialog that
// lists stored documents of one kind with totals and shows the lines of the
// current one, every line ticked, for a calling editor. Configured by a
// DocPickKind; members (TFormdcddxx, ...) only name their kind.
//
// The hand-over: after ModalResult 6 and before freeing the picker, the
// caller reads its line query Lines() (the ticked rows are the choice) and
// its header query's current row, which always belong to one document
// (ChosenNumber()). The queries are the ones the descriptor names, or the
// picker's own.
#pragma once

#include <QDialog>

#include "documents/ui/DocFamilyUi.h"
#include "documents/ui/DocWindowKinds.h"

class DBGridEh;
class DocFilterPanel;
class QCheckBox;
class QLineEdit;
class QPushButton;
class StatusPanels;
class TDateEdit;
class WindowReads;

class TDocPickForm : public QDialog {
  Q_OBJECT

 public:
  enum { mrChoose = 6, mrCancel = 7 };

  TDocPickForm(const DocPickKind& kind, QWidget* owner);

  DocFilterPanel* filters;
  QLineEdit* Edit4;      // party code, name or initials
  TDateEdit* Edit2;      // 日期从
  TDateEdit* Edit3;      // 到
  QPushButton* BitBtn6;  // ">>>" party lookup
  QPushButton* BitBtn1;  // 查询
  QPushButton* BitBtn4;  // 选择
  QPushButton* BitBtn5;  // 取消
  DBGridEh* dbgrid3;     // the documents, on the header query
  StatusPanels* sb1;
  QCheckBox* cb1;     // 全选
  DBGridEh* DBGrid2;  // the lines, on the line query

  QLineEdit* Field(const QString& component) const;
  DataSet& Headers() const { return *headers_; }
  DataSet& Lines() const { return *lines_; }
  // The document whose lines are shown, which is the header query's current row.
  QString ChosenNumber() const { return shown_; }

  void FormShow();
  void BitBtn1Click();
  void dbgrid3CellClick();
  void cb1Click();
  void BitBtn4Click();
  void BitBtn6Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The headers of the conditions typed, their totals and the current one's lines.
  void ReadHeaders();
  // The lines of the current header row, ticked; again only when it changed
  // unless forced (a click shows them afresh). False when another program's
  // lock kept them out (the window says so).
  bool ShowLines(bool force);

  const DocPickKind& kind_;
  WindowReads* reads_ = nullptr;
  WindowQuery headers_, lines_, totals_;
  QString shown_;
  bool started_ = false;
};
