/*
 * Overwrites the opening and the current stock of one goods code. Edit9 holds the opening quantity
 * and Edit5 the current one; an empty Edit5 takes over the opening figure when it gets the focus,
 * or at the latest on save. BitBtn1Click checks and parses both and hands them to
 * StockStore::SetOpening, whose result tells whether the code had a stock row. Only on success
 * does saved_ turn true and the dialog close.
 */
#include "masterdata/ui/qckcgl.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/StockStore.h"
#include "platform/db/Connection.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "shell/common/temp.h"
#include "shell/common/ui/NumericKeyGuard.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/data/dbware.h"

TFormqckcgl::TFormqckcgl(QWidget* owner)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      Edit3(new QLineEdit(this)),
      Edit4(new QLineEdit(this)),
      Edit9(new QLineEdit(this)),
      Edit5(new QLineEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("保存"), this)),
      BitBtn2(new QPushButton(QStringLiteral("返回"), this)),
      ini(new QPushButton(QStringLiteral("ini"), this)) {
  setWindowTitle(QStringLiteral("期初库存管理"));
  for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->setReadOnly(true);
  NumericKeyGuard::Install(Edit9);
  ini->hide();

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("商品编号"), Edit1);
  form->addRow(QStringLiteral("商品名称"), Edit2);
  form->addRow(QStringLiteral("规格"), Edit3);
  form->addRow(QStringLiteral("单位"), Edit4);
  auto* opening = new QHBoxLayout;
  opening->addWidget(Edit9);
  opening->addWidget(new QLabel(QStringLiteral("(软件使用之前的商品库存数量)"), this));
  form->addRow(QStringLiteral("期初数量"), opening);
  form->addRow(QStringLiteral("库存数量"), Edit5);
  auto* note = new QLabel(QStringLiteral("提示：软件开始启用时，期初库存数量等于库存数量！"), this);
  note->setStyleSheet(QStringLiteral("color: red"));
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addLayout(buttons);

  // QLineEdit has no signal for gaining focus, so eventFilter watches for it and calls Edit5Enter.
  Edit5->installEventFilter(this);
  connect(ini, &QPushButton::clicked, this, [this] { iniClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

bool TFormqckcgl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit5 && event->type() == QEvent::FocusIn) Edit5Enter();
  // The event is only observed; passing it on lets the field take the focus as usual.
  return TFormDialog::eventFilter(watched, event);
}

void TFormqckcgl::iniClick() {
  for (QLineEdit* e : {Edit1, Edit4, Edit2, Edit3, Edit5, Edit9}) e->clear();
}

void TFormqckcgl::Edit5Enter() {
  // With 50 in Edit9, an empty field or the exact text 0 becomes 50, while 12 or 0.00 stays as
  // typed.
  if (Edit5->text().isEmpty() || Edit5->text() == QStringLiteral("0"))
    Edit5->setText(Edit9->text());
}

void TFormqckcgl::BitBtn1Click() {
  if (Edit1->text().isEmpty()) return ShowMessage(QStringLiteral("商品编号不能为空！"));
  if (Edit9->text().isEmpty()) return ShowMessage(QStringLiteral("期初库存数量不能为空！"));
  // Covers a save made without Edit5 ever getting the focus, so that an empty field does not reach
  // ParseNumber.
  if (Edit5->text().isEmpty()) Edit5->setText(Edit9->text());
  double kcsl = 0, qcsl = 0;
  if (!ParseNumber(Edit5->text(), kcsl) || !ParseNumber(Edit9->text(), qcsl)) return;
  bool set = false;
  {
    const ActionNamed saving(Undone::Save);  // its read of the stock row is a step of the save
    // The current quantity goes before the opening one; both are doubles, so swapped arguments
    // would still compile.
    set = StockStore(dbhouse->adoconn).SetOpening(Edit1->text(), kcsl, qcsl);
  }
  if (!set) {
    Edit1->setFocus();
    return ShowMessage(
        QStringLiteral("商品编号“%1”没有库存记录，期初库存没有保存！").arg(Edit1->text()));
  }
  // Set before accept, so that Saved() already holds when the dialog's caller continues.
  saved_ = true;
  ShowMessage(QStringLiteral("保存成功"));
  accept();
}
