/*
 * Builds a record editor from the fields of a kind and saves what is typed through MasterStore.
 * BuildLayout makes one widget per field and files it in fields_ under its control name; reading,
 * clearing, loading and saving all go through that map. The Run functions make an editor, prepare
 * it for a new record or for the list's current row, and only then show it. On save, the existence
 * of the code decides between update and insert, whichever way the editor was prepared, and the
 * caller's list is read again afterwards.
 */
#include "masterdata/ui/MasterEditForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "masterdata/MasterStore.h"
#include "masterdata/ui/xzddgys.h"
#include "masterdata/ui/xzddkh.h"
#include "masterdata/ui/xzsp.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/data/dbware.h"

namespace {
// Counted in QString units, so a character outside the basic plane takes two.
constexpr int kMemoLimit = 252;
}  // namespace

TMasterEditForm::TMasterEditForm(const MasterKind& kind, QWidget* parent)
    : QDialog(parent), kind_(kind) {
  setWindowTitle(kind.editorCaption);
  BuildLayout();
}

void TMasterEditForm::BuildLayout() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  int row = 0, col = 0;
  for (const MasterField& f : kind_.fields) {
    QWidget* w = nullptr;
    switch (f.type) {
      case MasterField::Type::Memo: {
        Memo1 = new QPlainTextEdit(this);
        Memo1->setFixedHeight(64);
        Memo1->setTabChangesFocus(true);  // a remark holds no tab characters
        // Trims text loaded through SetText as well as typed text. setPlainText raises textChanged
        // again, but the second pass finds exactly 252 units and stops.
        connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
          const QString text = Memo1->toPlainText();
          if (text.size() > kMemoLimit) Memo1->setPlainText(text.left(kMemoLimit));
        });
        w = Memo1;
        break;
      }
      case MasterField::Type::Combo:
        ComboBox1 = new QComboBox(this);
        ComboBox1->setEditable(true);
        ComboBox1->setToolTip(QStringLiteral("直接输入，输入过一次会自动保存"));
        w = ComboBox1;
        break;
      default:
        w = new QLineEdit(this);
    }
    w->setObjectName(f.control);
    fields_.insert(f.control, w);
    // The hidden field stays in fields_, so it is cleared, loaded and saved like the others;
    // leaving the loop here keeps it from taking a grid cell.
    if (f.control == QLatin1String("ezdbh")) {
      ezdbh = static_cast<QLineEdit*>(w);
      ezdbh->setReadOnly(true);
      ezdbh->hide();
      continue;
    }
    auto* label = new QLabel(f.caption + QStringLiteral("："), this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (f.type == MasterField::Type::Memo) {
      // A memo needs a row of its own. If the left half of row 2 is already filled (col is 1), the
      // memo goes to row 3 and the next field starts at row 4, col 0.
      if (col != 0) ++row;
      grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignTop);
      grid->addWidget(w, row, 1, 1, 3);
      ++row;
      col = 0;
      continue;
    }
    // Each field takes two grid columns: col 0 puts the label in 0 and the input in 1, col 1 puts
    // them in 2 and 3.
    grid->addWidget(label, row, col * 2);
    if (f.control == QLatin1String("Edit1")) {
      SpeedButton1 = new QToolButton(this);
      SpeedButton1->setText(QStringLiteral("自动生成编号"));
      auto* box = new QHBoxLayout;
      box->setContentsMargins(0, 0, 0, 0);
      box->addWidget(w, 1);
      box->addWidget(SpeedButton1);
      grid->addLayout(box, row, col * 2 + 1);
    } else {
      grid->addWidget(w, row, col * 2 + 1);
    }
    if (++col == 2) {
      col = 0;
      ++row;
    }
  }
  if (col != 0) ++row;
  grid->setColumnMinimumWidth(1, 200);
  grid->setColumnMinimumWidth(3, 200);

  Label15 = new QLabel(QStringLiteral("类别名称："), this);
  lblNodeCaption = new QLabel(this);
  lblNodeCaption->setObjectName("lblNodeCaption");
  lblNodeIndex = new QLabel(this);
  lblParentCaption = new QLabel(this);
  lblParentIndex = new QLabel(this);
  for (QLabel* hidden : {lblNodeIndex, lblParentCaption, lblParentIndex}) hidden->hide();
  auto* category = new QHBoxLayout;
  category->addWidget(Label15);
  category->addWidget(lblNodeCaption, 1);

  BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
  BitBtn2 = new QPushButton(QStringLiteral("返回"), this);
  ini = new QPushButton(QStringLiteral("ini"), this);
  ini->hide();
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
  // then press one of them.
  BitBtn1->setDefault(false);
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});

  auto* main = new QVBoxLayout(this);
  main->addLayout(category);
  main->addLayout(grid);
  main->addLayout(buttons);

  // SpeedButton1 is made only for a field whose control is Edit1. The Prepare methods use that
  // field and button without a null check, so a kind's descriptor has to contain Edit1 as a line
  // edit.
  connect(SpeedButton1, &QToolButton::clicked, this, &TMasterEditForm::SpeedButton1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TMasterEditForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TMasterEditForm::BitBtn2Click);
  connect(ini, &QPushButton::clicked, this, &TMasterEditForm::iniClick);
}

// Null for an unknown control and also for a memo or a combo.
QLineEdit* TMasterEditForm::LineEdit(const QString& control) const {
  return qobject_cast<QLineEdit*>(fields_.value(control));
}

QString TMasterEditForm::Text(const QString& control) const {
  QWidget* w = fields_.value(control);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  return {};
}

void TMasterEditForm::SetText(const QString& control, const QString& text) {
  QWidget* w = fields_.value(control);
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(text);
  if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(text);
}

CategoryContext TMasterEditForm::Context() const {
  return {lblNodeCaption->text(), lblNodeIndex->text(), lblParentCaption->text(),
          lblParentIndex->text()};
}

void TMasterEditForm::SetContext(const CategoryContext& context) {
  lblNodeCaption->setText(context.nodeCaption);
  lblNodeIndex->setText(context.nodeIndex);
  lblParentCaption->setText(context.parentCaption);
  lblParentIndex->setText(context.parentIndex);
}

// callerList is kept as a plain pointer and read again after a save, so a list passed here has to
// outlive the editor.
void TMasterEditForm::PrepareNew(const CategoryContext& context, bool fromWindow,
                                 Query* callerList) {
  callerList_ = callerList;
  iniClick();
  if (fromWindow) {
    LineEdit("Edit1")->setReadOnly(false);
    SpeedButton1->setEnabled(true);
  }
  SetContext(context);
}

void TMasterEditForm::PrepareEdit(Query& row, bool fromWindow) {
  callerList_ = &row;
  // Clearing has to come before the row is copied in: iniClick also empties and refills the unit
  // combo, which would wipe a unit already set.
  iniClick();
  // The code names the record being changed, from a window or a picker alike.
  LineEdit("Edit1")->setReadOnly(true);
  SpeedButton1->setEnabled(false);
  if (fromWindow) {
    for (QLabel* l : {Label15, lblNodeCaption, lblNodeIndex, lblParentCaption, lblParentIndex})
      l->hide();
  }
  for (const MasterField& f : kind_.fields) SetText(f.control, row.AsString(f.column));
}

// Leaves the context labels and callerList_ alone, so the editor can take another record for the
// same category.
void TMasterEditForm::iniClick() {
  for (const MasterField& f : kind_.fields) SetText(f.control, QString());
  if (ComboBox1) {
    ComboBox1->clear();
    ComboBox1->addItems(MasterStore::GoodsUnits(dbhouse->adoconn));
    // Adding items to an empty combo selects the first one, so the text is emptied again to keep a
    // unit from being preset.
    ComboBox1->setEditText(QString());
  }
}

void TMasterEditForm::SpeedButton1Click() {
  Guarded([&] {
    const ActionNamed numbering(SpeedButton1->text());
    LineEdit("Edit1")->setText(kind_.nextCode());
    // ezdbh is saved with the other fields. It keeps the generated code even if Edit1 is typed
    // over afterwards.
    ezdbh->setText(LineEdit("Edit1")->text());
  });
}

// Any early return leaves the dialog open with the typed values in place.
void TMasterEditForm::BitBtn1Click() {
  Guarded([&] {
    // Its reads (the code's existence first) are steps of the save.
    const ActionNamed saving(Undone::Save);
    if (Text("Edit1").isEmpty()) return ShowMessage(kind_.codeEmptyMessage);
    if (Text("Edit2").isEmpty()) return ShowMessage(kind_.nameEmptyMessage);

    // Every value is read and checked before the existing-code question.
    QVariantMap values;
    for (const MasterField& f : kind_.fields) {
      if (f.type != MasterField::Type::Number) {
        values.insert(f.column, Text(f.control));
        continue;
      }
      // An empty number becomes 0 on screen too, so what is shown matches what is stored. Text
      // that ParseNumber refuses ends the save before anything is written.
      if (Text(f.control).isEmpty()) SetText(f.control, QStringLiteral("0"));
      double number = 0;
      if (!ParseNumber(Text(f.control), number)) return;
      values.insert(f.column, number);
    }

    MasterStore store(kind_, dbhouse->adoconn);
    // A new record typed with an existing code also lands here and becomes an update once the
    // question is confirmed. Update is given no category context, unlike Insert.
    if (store.CodeExists(Text("Edit1"))) {
      if (!AskToConfirm(kind_.existsQuestion)) return;
      store.Update(values);
      RefreshCallerList();
      ShowMessage(QStringLiteral("修改成功！"));
      accept();
      return;
    }
    // After an insert the dialog stays open and emptied, with its category kept, so several
    // records can be entered in a row; only the update branch closes it.
    store.Insert(values, Context());
    RefreshCallerList();
    iniClick();
    ShowMessage(QStringLiteral("新增成功！"));
  });
}

void TMasterEditForm::BitBtn2Click() { reject(); }

void TMasterEditForm::RefreshCallerList() {
  // Without a caller's list, or with one that has no statement set, there is nothing to read
  // again.
  if (!callerList_ || callerList_->SQL().isEmpty()) return;
  Query& list = *callerList_;
  // For goods a failed read goes up to Guarded in BitBtn1Click, which skips the remaining steps
  // there although the record is already written.
  if (kind_.IsGoods()) {
    list.Open();
    return;
  }
  try {
    list.Open();
  } catch (const std::exception&) {
    // The party lists' refresh is best effort: the record is saved.
  }
}

// The base constructor has built the fields by the time these pointers are looked up. They point
// at widgets owned by the dialog.
TPartyEditForm::TPartyEditForm(const MasterKind& kind, QWidget* parent)
    : TMasterEditForm(kind, parent),
      Edit1(LineEdit("Edit1")),
      Edit2(LineEdit("Edit2")),
      Edit3(LineEdit("Edit3")),
      Edit4(LineEdit("Edit4")),
      Edit5(LineEdit("Edit5")),
      Edit6(LineEdit("Edit6")),
      Edit7(LineEdit("Edit7")),
      Edit8(LineEdit("Edit8")),
      Edit9(LineEdit("Edit9")) {}

// Only kind.id is used here; the editor classes are given just the parent.
std::unique_ptr<TMasterEditForm> MakeMasterEditor(const MasterKind& kind, QWidget* parent) {
  switch (kind.id) {
    case MasterKindId::Customer:
      return std::make_unique<TFormxzddkh>(parent);
    case MasterKindId::Supplier:
      return std::make_unique<TFormxzddgys>(parent);
    case MasterKindId::Goods:
      break;
  }
  return std::make_unique<TFormxzsp>(parent);
}

void RunNewMasterEditor(const MasterKind& kind, QWidget* parent, const CategoryContext& ctx,
                        bool fromWindow, Query& callerList, const QString& noCategoryMessage,
                        const QString& caption) {
  // The category is checked before an editor is built, because Insert files the record under this
  // context.
  if (ctx.Empty()) return ShowMessage(noCategoryMessage);
  Guarded([&] {
    std::unique_ptr<TMasterEditForm> editor = MakeMasterEditor(kind, parent);
    {
      // The inner block ends the naming before Exec, so actions inside the open editor are not
      // reported under the caller's button.
      const ActionNamed opening(caption);
      editor->PrepareNew(ctx, fromWindow, &callerList);
    }
    Dialogs::Get().Exec(editor.get());
  });
}

// The same list supplies the row to edit and is the one read again after the save.
void RunMasterEditorOn(const MasterKind& kind, QWidget* parent, Query& list, bool fromWindow,
                       const QString& caption) {
  if (!list.Active() || list.IsEmpty()) return;
  Guarded([&] {
    std::unique_ptr<TMasterEditForm> editor = MakeMasterEditor(kind, parent);
    {
      const ActionNamed opening(caption);
      editor->PrepareEdit(list, fromWindow);
    }
    Dialogs::Get().Exec(editor.get());
  });
}
