/*
 * Takes one receipt or payment in a dialog and passes the fields' text to MoneyEntryStore, which
 * stores it or throws a refusal naming the field at fault. A refused entry stays as typed; a
 * stored one is cleared, the register's callback runs, and iniClick prepares the next. The hidden
 * edjh carries the entry number between these steps: empty means that no number has been read yet,
 * and the save then reads one first.
 */
#include "finance/ui/MoneyEntryForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "finance/MoneyEntryStore.h"
#include "finance/ui/dczyxx.h"
#include "masterdata/ui/PartySearch.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKeys.h"
#include "platform/ui/Guarded.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"

namespace {

// iniClick binds bz to choose one list out of the table; the order by nr is the order the choices
// have in the combo box.
const char* const kSettlementsSql = "select * from dd_fzb where bz= :bz order by nr";

// A field with a button beside it.
QWidget* WithButton(QWidget* parent, QWidget* field, QPushButton* button) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(field, 1);
  layout->addWidget(button);
  return row;
}

}  // namespace

// kind is kept by reference and must outlive the dialog. summaries_ is a member, not a local
// query, because SummaryTexts() also hands it out.
TMoneyEntryForm::TMoneyEntryForm(const MoneyEntryKind& kind, QWidget* owner)
    : TFormDialog(owner), kind_(kind), summaries_(&dbhouse->adoconn) {
  setWindowTitle(kind.dialogCaption);
  // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
  // button; "返回" is the button that leaves.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

  edjh = new QLineEdit(this);
  edjh->setReadOnly(true);
  edjh->hide();
  Edit1 = new QLineEdit(this);
  BitBtn4 = new QPushButton(QStringLiteral("选择"), this);
  Edit2 = new QLineEdit(this);
  Edit3 = new TDateEdit(this);
  Edit3->SetButtonAlwaysShown(true);
  // This is the date field's own button, not a new one, which is why it is not connected with the
  // others below.
  BitBtn3 = Edit3->Button();
  ComboBox5 = new QComboBox(this);
  ComboBox5->setEditable(true);
  Edit6 = new QLineEdit(this);
  GroupBox1 = new QGroupBox(kind.PartyGroupCaption(), this);
  Edit4 = new QLineEdit(GroupBox1);
  BitBtn5 = new QPushButton(QStringLiteral(">>>"), GroupBox1);
  // The width follows the font: a caption 24 pixels wide gives a button of 38.
  BitBtn5->setFixedWidth(BitBtn5->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 14);
  Edit5 = new QLineEdit(GroupBox1);
  Edit7 = new QLineEdit(GroupBox1);
  BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
  BitBtn2 = new QPushButton(QStringLiteral("返回"), this);
  ini = new QPushButton(QStringLiteral("ini"), this);
  ini->hide();

  auto* entry = new QFormLayout;
  entry->addRow(QStringLiteral("摘要"), WithButton(this, Edit1, BitBtn4));
  entry->addRow(kind.amountCaption, Edit2);
  entry->addRow(kind.dateCaption, Edit3);
  entry->addRow(QStringLiteral("结算方式"), ComboBox5);
  entry->addRow(QStringLiteral("手工单据号"), Edit6);
  auto* party = new QFormLayout(GroupBox1);
  party->addRow(kind.CodeCaption(), WithButton(GroupBox1, Edit4, BitBtn5));
  party->addRow(kind.NameCaption(), Edit5);
  party->addRow(QStringLiteral("联系电话"), Edit7);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(entry);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);
  // The dialog is held at its layout's size hint and cannot be resized, so the minimum widths set
  // next decide how wide it is.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (QWidget* field :
       std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, ComboBox5, Edit6, Edit4, Edit5, Edit7})
    field->setMinimumWidth(240);

  ConnectGuarded(ini, this, &TMoneyEntryForm::iniClick);
  ConnectGuarded(BitBtn1, this, &TMoneyEntryForm::BitBtn1Click);
  ConnectGuarded(BitBtn4, this, &TMoneyEntryForm::BitBtn4Click);
  ConnectGuarded(BitBtn5, this, &TMoneyEntryForm::BitBtn5Click);
  ConnectGuarded(BitBtn2, this, &TMoneyEntryForm::BitBtn2Click);
  // Enter moves on through the fields to 保存, as in the document editors; in
  // the code field it runs the party search. A button presses on Enter only
  // while it has the focus.
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  auto* enter = new EnterKeys(this, [this](QWidget* from) { return NextOnEnter(from); });
  // The date is watched through its inner line edit, the widget that has the focus while typing;
  // NextOnEnter compares against the same one.
  enter->Watch({Edit1, Edit2, Edit3->Edit(), ComboBox5, Edit6, Edit4, Edit5, Edit7});
}

// Returning nullptr means that Enter moves the focus nowhere.
QWidget* TMoneyEntryForm::NextOnEnter(QWidget* from) {
  if (from == Edit1) return Edit2;
  if (from == Edit2) return Edit3->Edit();
  if (from == Edit3->Edit()) return ComboBox5;
  // The combo box is editable, so Enter may come from the box or from the line edit inside it.
  if (from == ComboBox5 || from == ComboBox5->lineEdit()) return Edit6;
  if (from == Edit6) return Edit4;
  if (from == Edit4) {
    BitBtn5Click();  // the search places the focus itself
    return nullptr;
  }
  // A party found by the search puts the focus on the phone, past the name; this step serves a
  // user who is in the name field.
  if (from == Edit5) return Edit7;
  if (from == Edit7) return BitBtn1;
  return nullptr;
}

void TMoneyEntryForm::keyPressEvent(QKeyEvent* event) {
  if (EnterKeys::PressFocusedButton(event)) return;
  TFormDialog::keyPressEvent(event);
}

// ComboBox5 is not touched here. iniClick refills it, and if that fails on its first read the last
// settlement stays selected.
void TMoneyEntryForm::ClearEntry() {
  for (QLineEdit* e : {edjh, Edit1, Edit2, Edit4, Edit5, Edit7, Edit6}) e->clear();
  Edit3->SetDate(QDate::currentDate());
}

void TMoneyEntryForm::iniClick() {
  ClearEntry();
  edjh->setText(NextMoneyEntryNo());
  Query settlements(&dbhouse->adoconn);
  settlements.SetSQL(QString::fromUtf8(kSettlementsSql));
  settlements.SetParam(QStringLiteral("bz"), QStringLiteral("付款方式"));
  settlements.Open();
  // The list is emptied only after the query has opened, so a failed read leaves the old choices
  // in place.
  ComboBox5->clear();
  for (settlements.First(); !settlements.Eof(); settlements.Next())
    ComboBox5->addItem(settlements.AsString(QStringLiteral("nr")));
  // In an editable box this sets the text even when the list read has no such entry.
  ComboBox5->setCurrentText(QStringLiteral("现金"));
}

// Store first, then clear, then read: a failure before the clearing leaves the typed entry in the
// fields, and one after it concerns an entry already stored.
void TMoneyEntryForm::BitBtn1Click() {
  const MoneyEntryInput input{
      edjh->text(),  Edit1->text(), Edit2->text(), Edit3->text(), ComboBox5->currentText(),
      Edit6->text(), Edit4->text(), Edit5->text(), Edit7->text()};
  try {
    // Its reads (the party's code checked first) are steps of the save.
    const ActionNamed saving(Undone::Save);
    if (input.number.isEmpty()) {
      // The number after the last save could not be read then.
      edjh->setText(NextMoneyEntryNo());
      // input was copied while the number was still empty, so the handler starts over and collects
      // the fields again with the number in place.
      return BitBtn1Click();
    }
    MoneyEntryStore(dbhouse->adoconn).Save(kind_, input, UserCode);
  } catch (const MoneyEntryRefusal& r) {
    // The field refused gets the focus before the message is shown; the return then skips the
    // clearing, so the user corrects the entry instead of retyping it.
    switch (r.Field()) {
      case MoneyEntryField::Summary:
        Edit1->setFocus();
        break;
      case MoneyEntryField::Date:
        Edit3->Edit()->setFocus();
        break;
      case MoneyEntryField::PartyCode:
        Edit4->setFocus();
        break;
      case MoneyEntryField::Amount:
        Edit2->setFocus();
        break;
    }
    ShowMessage(r.message());
    return;
  }
  // Stored: what follows only reads. The entry's fields go first, so that
  // behind another program's lock a second click cannot store it again; the
  // box still says it was saved, and what was not read.
  ClearEntry();
  QStringList said{QStringLiteral("数据保存成功！")};
  try {
    if (OnSaved) OnSaved();
  } catch (const DbError& e) {
    // Only a lock becomes a line of the message; other database errors are passed on. If both
    // reads meet a lock, the box shows three lines: saved, the list's text and the number's text.
    if (!e.Locked()) throw;
    said << e.Shown();
  }
  try {
    iniClick();
  } catch (const DbError& e) {
    if (!e.Locked()) throw;
    said << LockedText(QStringLiteral("下一笔的单号没有读出。"),
                       QStringLiteral("再保存时会先读出单号。"));
  }
  ShowMessage(said.join(QLatin1Char('\n')));
}

// No match leaves the typed text alone, one match is taken at once, and several open the picker.
// The inner block ends before the picker opens, so the search's name covers the lookup only.
void TMoneyEntryForm::BitBtn4Click() {
  {
    // The typed text looked up: behind another program's lock the search was not done.
    const ActionNamed searching(Undone::Search);
    MoneyEntryStore::OpenSummaryTexts(summaries_, Edit1->text());
  }
  if (summaries_.IsEmpty()) {
    summaries_.Close();
    return;
  }
  if (summaries_.RecordCount() == 1) {
    Edit1->setText(summaries_.AsString(QStringLiteral("zymc")));
  } else {
    TFormdczyxx picker(this, summaries_);
    // The picker works on summaries_ itself, so the row current at OK is the choice. If it leaves
    // the query closed or empty, the field is emptied; cancelling keeps the typed text.
    if (Dialogs::Get().Exec(&picker) == TFormDialog::mrOk)
      Edit1->setText(summaries_.Active() && !summaries_.IsEmpty()
                         ? summaries_.AsString(QStringLiteral("zymc"))
                         : QString());
  }
  // The picker went out of scope with the branch above, so it no longer shows these rows when they
  // are closed.
  summaries_.Close();
}

// Used by the button and by Enter in the code field. Without a choice the fields keep their text
// and the focus stays where the search put it.
void TMoneyEntryForm::BitBtn5Click() {
  PartySearchOptions options;
  options.match = SearchMatch::CodePrefix;
  options.nameField = Edit5;
  const std::optional<PartyChoice> party = SearchParty(this, kind_.party, Edit4->text(), options);
  if (!party) return;
  Edit4->setText(party->code);
  Edit5->setText(party->name);
  Edit7->setText(party->phone);
  Edit7->setFocus();
}

void TMoneyEntryForm::BitBtn3Click() { Edit3->ButtonClick(); }

void TMoneyEntryForm::BitBtn2Click() { reject(); }
