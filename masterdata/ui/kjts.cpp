/*
 * Builds the two-field prompt and reports only how it was closed. AskLimits in the limits dialog
 * fills Edit1 and Edit2 before running it and parses their text afterwards, so no number is
 * checked here.
 */
#include "masterdata/ui/kjts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"

TFormkjts::TFormkjts(QWidget* owner)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("确定"), this)),
      BitBtn2(new QPushButton(QStringLiteral("取消"), this)) {
  setWindowTitle(QStringLiteral("提示"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("库存上限"), Edit1);
  form->addRow(QStringLiteral("库存下限"), Edit2);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // AskLimits compares this result with mrOk before it reads the fields.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
}
