/*
 * Asks for a password of one to seven digits in a dialog that ends with mrOk or mrCancel and
 * leaves the text in Edit1. The rule is held twice: the field's filters act while text is entered,
 * and BitBtn1Click tests the whole text before it calls done(). Enter and 确定 both go through
 * BitBtn1Click, so neither reaches mrOk untested.
 */
#include "shell/ui/Dialogfm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "shell/common/ui/KeyFilter.h"

bool IsPasswordText(const QString& text) {
  // "0012" passes with its leading zeros; "" and "12345678" do not.
  static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,7}$"));
  return kDigits.match(text).hasMatch();
}

void InstallPasswordKeys(QLineEdit* edit) {
  edit->setMaxLength(7);
  edit->setEchoMode(QLineEdit::Password);
  // Pasted text follows the same rule as typed keys.
  edit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  // QChar::isDigit also passes digits of other scripts; the validator's [0-9]* is what keeps those
  // out.
  InstallKeyFilter(
      edit, [](QChar c) { return c.isDigit() || c == QChar(8) || c == QChar(27); },
      [] { ShowMessage(QStringLiteral("密码为数字，且最长为7位")); });
}

TDialogfm::TDialogfm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Dialogfm"));
  setWindowTitle(QStringLiteral("对话输入框"));
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  InstallPasswordKeys(Edit1);
  BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
  BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
  // An auto-default button would also be pressed by Enter in Edit1, on top of the returnPressed
  // connection below.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(new QLabel(QStringLiteral("请输入密码"), this));
  layout->addWidget(Edit1);
  layout->addWidget(new QLabel(QStringLiteral("提示：密码为数字,且最长不超过7位！"), this));
  layout->addLayout(buttons);
  connect(Edit1, &QLineEdit::returnPressed, this, &TDialogfm::Edit1KeyPress);
  connect(BitBtn1, &QPushButton::clicked, this, &TDialogfm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TDialogfm::BitBtn2Click);
}

void TDialogfm::Edit1KeyPress() {
  if (!Edit1->text().isEmpty()) BitBtn1Click();
}

void TDialogfm::BitBtn1Click() {
  // An empty or non-digit password could never be typed at the login again.
  if (Edit1->text().isEmpty()) {
    ShowMessage(QStringLiteral("请输入密码"));
    Edit1->setFocus();
    return;
  }
  if (!IsPasswordText(Edit1->text())) {
    ShowMessage(QStringLiteral("密码为数字，且最长为7位"));
    Edit1->setFocus();
    return;
  }
  done(mrOk);
}
// Closing the dialog by its title bar gives 0, not 7, so compare the result with mrOk.
void TDialogfm::BitBtn2Click() { done(mrCancel); }
