/*
 * Collects the entries for a password change; it neither compares the old password with a stored
 * one nor saves the new one. Enter moves the focus from field to field and, in the last, runs
 * BitBtn1Click, which tests the entries and hands them over in the globals OldPasswordInput and
 * NewPasswordInput. A caller should read those only after the dialog was accepted, because
 * cancelling leaves them as they were.
 */
#include "shell/ui/mmlr1.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "shell/common/temp.h"
#include "shell/common/ui/NumericKeyGuard.h"
#include "shell/data/dbware.h"
#include "shell/ui/Dialogfm.h"

Tmmlr1_fm::Tmmlr1_fm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("mmlr1_fm"));
  setWindowTitle(QStringLiteral("密码录入框"));
  Edit1 = new QLineEdit(this);
  Edit2 = new QLineEdit(this);
  Edit3 = new QLineEdit(this);
  InstallPasswordKeys(Edit1);
  InstallPasswordKeys(Edit2);
  // The confirmation field gets its limits one by one: an eighth character is not taken, and typed
  // keys pass through the guard.
  Edit3->setMaxLength(7);
  Edit3->setEchoMode(QLineEdit::Password);
  NumericKeyGuard::Install(Edit3);
  BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
  BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  auto* exit = new QAction(QStringLiteral("退出"), this);
  // The one action serves twice: by Escape, and as the entry of the right-click menu that
  // ActionsContextMenu builds from the dialog's actions.
  exit->setShortcut(Qt::Key_Escape);
  addAction(exit);
  setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("请输入你的旧密码:"), Edit1);
  form->addRow(QStringLiteral("请确认你的新密码:"), Edit2);
  form->addRow(QStringLiteral("请确认你的新密码:"), Edit3);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QStringLiteral("提示：密码为数字,且最长不超过7位！"), this));
  layout->addWidget(new QLabel(QStringLiteral("未设置过密码的用户，旧密码为出厂密码。"), this));
  layout->addLayout(buttons);

  connect(Edit1, &QLineEdit::returnPressed, this, &Tmmlr1_fm::Edit1KeyPress);
  connect(Edit2, &QLineEdit::returnPressed, this, &Tmmlr1_fm::Edit2KeyPress);
  connect(Edit3, &QLineEdit::returnPressed, this, &Tmmlr1_fm::Edit3KeyPress);
  connect(BitBtn1, &QPushButton::clicked, this, &Tmmlr1_fm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &Tmmlr1_fm::N1Click);
  connect(exit, &QAction::triggered, this, &Tmmlr1_fm::N1Click);
}

void Tmmlr1_fm::Edit1KeyPress() {
  if (!Edit1->text().isEmpty()) Edit2->setFocus();
}

void Tmmlr1_fm::Edit2KeyPress() {
  if (!Edit2->text().isEmpty()) Edit3->setFocus();
}

void Tmmlr1_fm::Edit3KeyPress() {
  if (!Edit3->text().isEmpty()) BitBtn1Click();
}

// The tests run in field order; the first that fails shows its box, sets the focus and returns
// with the dialog still open.
void Tmmlr1_fm::BitBtn1Click() {
  if (Edit1->text().isEmpty()) {
    ShowBox(QStringLiteral("请重输新密码！"), QStringLiteral("系统"));
    Edit1->setFocus();
    return;
  }
  if (Edit2->text().isEmpty()) {
    ShowBox(QStringLiteral("请输入新确认密码！"), QStringLiteral("系统"));
    Edit2->setFocus();
    return;
  }
  if (Edit3->text().isEmpty()) {
    ShowBox(QStringLiteral("请重输确认密码！"), QStringLiteral("提示"));
    Edit3->setFocus();
    return;
  }
  if (Edit2->text() != Edit3->text()) {
    ShowBox(QStringLiteral("新密码与确认密码不相符,请重输！"), QStringLiteral("提示"));
    Edit3->setFocus();
    return;
  }
  // Edit2 and Edit3 are equal at this point, so testing one covers both.
  if (!IsPasswordText(Edit3->text())) {
    // The confirmation field lets '-' and '.' through; the login would refuse them.
    ShowBox(QStringLiteral("密码为数字，且最长为7位"), QStringLiteral("提示"));
    Edit3->setFocus();
    return;
  }
  // Set only once every test has passed, and before accept(), so an accepted dialog has both
  // values ready.
  OldPasswordInput = Edit1->text();
  NewPasswordInput = Edit3->text();
  accept();
}

void Tmmlr1_fm::N1Click() { reject(); }
