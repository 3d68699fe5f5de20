/*
 * Edits one document line in a modal dialog and gives it back only as a whole. EditLine fills the
 * fields, runs the dialog and parses the texts into a copy; BitBtn1Click has already parsed the
 * same texts, so a bad one is named while the dialog is still open. Each change of quantity or
 * price overwrites the amount with their product, yet the amount can still be typed over
 * afterwards.
 */
#include "shell/common/ui/rkxg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "platform/text/NumberText.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/TypedInputBox.h"

TFormrkxg* Formrkxg = nullptr;

TFormrkxg::TFormrkxg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Formrkxg"));
  setWindowTitle(QStringLiteral("修改信息"));
  GroupBox1 = new QGroupBox(QStringLiteral("输入一行入库单"), this);
  auto make = [this](bool readOnly) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(readOnly);
    return e;
  };
  // These four only show the line; EditLine does not read them back.
  Edit6 = make(true);
  Edit7 = make(true);
  Edit8 = make(true);
  Edit9 = make(true);
  Edit12 = make(false);
  Edit13 = make(false);
  Edit14 = make(false);
  Edit15 = make(false);
  Label1 = new QLabel(QStringLiteral("预交日期"), this);
  Edit1 = new TDateEdit(this);
  BitBtn3 = Edit1->Button();
  Edit1->SetNextFocus(Edit12);
  // Hidden unless EditLine shows them for a line with a date; BitBtn1Click relies on this flag to
  // skip the date.
  Label1->hide();
  Edit1->hide();
  comje = new QPushButton(QStringLiteral("comje"), this);
  comje->hide();
  BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
  BitBtn2 = new QPushButton(QStringLiteral("取消"), this);

  auto* form = new QFormLayout(GroupBox1);
  form->addRow(QStringLiteral("商品编号"), Edit6);
  form->addRow(QStringLiteral("商品名称"), Edit7);
  form->addRow(QStringLiteral("型号规格"), Edit8);
  form->addRow(QStringLiteral("单位"), Edit9);
  form->addRow(QStringLiteral("数量"), Edit12);
  form->addRow(QStringLiteral("单价"), Edit13);
  form->addRow(QStringLiteral("金额"), Edit14);
  form->addRow(QStringLiteral("备注说明"), Edit15);
  form->addRow(Label1, Edit1);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);

  Edit12->setFocus();

  connect(Edit12, &QLineEdit::textChanged, this, &TFormrkxg::comjeClick);
  connect(Edit13, &QLineEdit::textChanged, this, &TFormrkxg::comjeClick);
  connect(comje, &QPushButton::clicked, this, &TFormrkxg::comjeClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormrkxg::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormrkxg::BitBtn2Click);
}

TFormrkxg::~TFormrkxg() {
  if (Formrkxg == this) Formrkxg = nullptr;
}

void TFormrkxg::comjeClick() {
  // Setting "0" into an emptied field comes back here through textChanged.
  if (Edit12->text().isEmpty()) return Edit12->setText(QStringLiteral("0"));
  if (Edit13->text().isEmpty()) return Edit13->setText(QStringLiteral("0"));
  double sl = 0, dj = 0;
  // ParseNumber would show a message in the middle of typing. Here a text that does not parse just
  // leaves the previous amount standing.
  if (!TryParseNumber(Edit12->text(), sl) || !TryParseNumber(Edit13->text(), dj)) return;
  Edit14->setText(PlainNumberText(sl * dj));
}

void TFormrkxg::BitBtn1Click() {
  // A bad value is named and the dialog stays open with what was typed.
  double number = 0;
  for (QLineEdit* e : {Edit12, Edit13, Edit14})
    if (!ParseNumber(e->text(), number)) {
      e->setFocus();
      return;
    }
  QDate date;
  // A blank date is accepted as no date; only a shown field with text in it has to parse.
  if (!Edit1->isHidden() && !Edit1->text().trimmed().isEmpty() && !Edit1->ReadDate(date)) return;
  done(mrOk);
}
void TFormrkxg::BitBtn2Click() { done(mrCancel); }

void TFormrkxg::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
    return QDialog::keyPressEvent(event);
  QWidget* focus = focusWidget();
  // Enter on a focused button presses that button, so on 取消 it cancels and does not fall through
  // to 确定.
  if (auto* button = qobject_cast<QPushButton*>(focus)) return button->click();
  const std::vector<QWidget*> chain{Edit12, Edit13, Edit14, Edit15};
  // Stops one short of the end, since Edit15 has no successor: Enter there, or in a field outside
  // the chain, reaches the click on 确定 below.
  for (std::size_t i = 0; i + 1 < chain.size(); ++i)
    if (focus == chain[i]) {
      chain[i + 1]->setFocus();
      if (auto* edit = qobject_cast<QLineEdit*>(chain[i + 1])) edit->selectAll();
      return;
    }
  BitBtn1->click();
}

bool TFormrkxg::EditLine(QWidget* owner, TLineChange& line) {
  auto dialog = std::make_unique<TFormrkxg>(owner);
  Formrkxg = dialog.get();
  if (line.withDate) {
    dialog->Label1->show();
    dialog->Edit1->show();
    dialog->Edit1->SetDate(line.yjrq);
  }
  dialog->Edit6->setText(line.spbh);
  dialog->Edit7->setText(line.spmc);
  dialog->Edit8->setText(line.xhgg);
  dialog->Edit9->setText(line.dw);
  dialog->Edit12->setText(PlainNumberText(line.sl));
  dialog->Edit13->setText(PlainNumberText(line.dj));
  // Must follow quantity and price, because setting those runs comjeClick. With sl 3, dj 4 and je
  // 10 the field holds 12 until this line puts the stored 10 back.
  dialog->Edit14->setText(PlainNumberText(line.je));
  dialog->Edit15->setText(line.bzsm);
  // Any result other than 6 counts as cancelled, including the 0 with which QDialog ends on
  // Escape.
  if (Dialogs::Get().Exec(dialog.get()) != mrOk) return false;

  // Parsing goes into a copy, so when the price fails after the quantity was read, the caller's
  // line is still unchanged.
  TLineChange read = line;
  if (!ParseNumber(dialog->Edit12->text(), read.sl) ||
      !ParseNumber(dialog->Edit13->text(), read.dj) ||
      !ParseNumber(dialog->Edit14->text(), read.je))
    return false;
  read.bzsm = dialog->Edit15->text();
  if (line.withDate) {
    // Cleared first, so that emptying the field returns a null date and not the old one.
    read.yjrq = QDate();
    if (!dialog->Edit1->text().trimmed().isEmpty() && !dialog->Edit1->ReadDate(read.yjrq))
      return false;
  }
  line = read;
  return true;
}
