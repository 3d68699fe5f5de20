/*
 * Shows an operator's code and lets the name be edited, storing nothing itself. The caller fills
 * both edits before running the dialog and reads Edit2 afterwards.
 */
#include "shell/ui/xgxm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"

TFormxgxm::TFormxgxm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Formxgxm"));
  setWindowTitle(QStringLiteral("修改操作员姓名"));
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Edit2 = new QLineEdit(this);
  BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
  BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("员工编号"), Edit1);
  form->addRow(QStringLiteral("员工姓名"), Edit2);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormxgxm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormxgxm::BitBtn2Click);
}

// Both buttons end with the dialog's own codes. Escape goes through QDialog's reject and gives 0,
// so callers should test for mrOk.
void TFormxgxm::BitBtn1Click() { done(mrOk); }
void TFormxgxm::BitBtn2Click() { done(mrCancel); }
