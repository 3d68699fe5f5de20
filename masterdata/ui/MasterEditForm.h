// The record editor shared by customers, suppliers and goods: a modal dialog
// whose fields come from the kind's descriptor. New mode files the record in
// the caller's category; edit mode updates the caller's current row.
#pragma once

#include <QDialog>
#include <QMap>
#include <memory>

#include "masterdata/Category.h"
#include "masterdata/MasterKinds.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class Query;

class TMasterEditForm : public QDialog {
  Q_OBJECT

 public:
  TMasterEditForm(const MasterKind& kind, QWidget* parent = nullptr);

  const MasterKind& Kind() const { return kind_; }

  // Components by their designer names.
  QWidget* Field(const QString& control) const { return fields_.value(control); }
  QLineEdit* LineEdit(const QString& control) const;
  QPlainTextEdit* Memo1 = nullptr;
  QComboBox* ComboBox1 = nullptr;  // goods only: the unit
  QLineEdit* ezdbh = nullptr;      // the generated code, hidden
  QToolButton* SpeedButton1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // 保存
  QPushButton* BitBtn2 = nullptr;  // 返回
  QPushButton* ini = nullptr;      // hidden
  QLabel* Label15 = nullptr;       // 类别名称：
  QLabel* lblNodeCaption = nullptr;
  QLabel* lblNodeIndex = nullptr;
  QLabel* lblParentCaption = nullptr;
  QLabel* lblParentIndex = nullptr;

  // The callers' two ways in. A window fixes the code in edit mode and hides
  // the category; a picker leaves the editor as designed.
  // The caller's list (the window's or the picker's) is read again after a save.
  void PrepareNew(const CategoryContext& context, bool fromWindow, Query* callerList = nullptr);
  void PrepareEdit(Query& row, bool fromWindow);

  CategoryContext Context() const;
  void SetContext(const CategoryContext& context);
  // Text of a field by control name (a memo's plain text, a combo's text).
  QString Text(const QString& control) const;
  void SetText(const QString& control, const QString& text);

 public slots:
  void iniClick();
  void SpeedButton1Click();
  void BitBtn1Click();
  void BitBtn2Click();

 private:
  void BuildLayout();
  void RefreshCallerList();

  const MasterKind& kind_;
  QMap<QString, QWidget*> fields_;
  Query* callerList_ = nullptr;
};

// The customer and supplier editors: the same nine fields over their kind's table.
class TPartyEditForm : public TMasterEditForm {
  Q_OBJECT

 public:
  TPartyEditForm(const MasterKind& kind, QWidget* parent);

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
};

// The kind's editor: TFormxzddkh, TFormxzddgys or TFormxzsp.
std::unique_ptr<TMasterEditForm> MakeMasterEditor(const MasterKind& kind, QWidget* parent);
// Runs the kind's editor modally on a new record of a category (without one
// chosen: noCategoryMessage), or on the list's current row (none: nothing);
// errors are shown, not thrown (the master windows and pickers share these).
// Another program's lock while the editor is prepared is said as the click on
// the button of that caption not done; the editor is not shown.
void RunNewMasterEditor(const MasterKind& kind, QWidget* parent, const CategoryContext& ctx,
                        bool fromWindow, Query& callerList, const QString& noCategoryMessage,
                        const QString& caption);
void RunMasterEditorOn(const MasterKind& kind, QWidget* parent, Query& list, bool fromWindow,
                       const QString& caption);
