/*
 * Lets the operator pick one file and a remark to attach to a document. Choose builds a new form
 * for each call, runs it modally and reads the fields back only after mrOk. BitBtn1Click sets the
 * shown name and the hidden full path together; the name in Edit2 can then be edited without
 * touching the path in epath.
 */
#include "shell/common/ui/xzddwj.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"

TFormxzddwj* Formxzddwj = nullptr;

TFormxzddwj::TFormxzddwj(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Formxzddwj"));
  setWindowTitle(QStringLiteral("选择文件"));
  Label1 = new QLabel(QStringLiteral("订单号"), this);
  Edit1 = new QLineEdit(this);
  Edit1->setReadOnly(true);
  Edit2 = new QLineEdit(this);
  BitBtn1 = new QPushButton(QStringLiteral("选择文件"), this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setTabChangesFocus(true);  // a remark holds no tab characters
  epath = new QLineEdit(this);
  epath->setReadOnly(true);
  epath->hide();
  BitBtn2 = new QPushButton(QStringLiteral("确定"), this);
  BitBtn3 = new QPushButton(QStringLiteral("取消"), this);

  auto* form = new QFormLayout;
  form->addRow(Label1, Edit1);
  auto* file = new QHBoxLayout;
  file->addWidget(Edit2);
  file->addWidget(BitBtn1);
  form->addRow(QStringLiteral("文件名"), file);
  form->addRow(QStringLiteral("文件说明"), Memo1);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn2, BitBtn3});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(epath);
  layout->addLayout(buttons);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormxzddwj::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormxzddwj::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormxzddwj::BitBtn3Click);
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TFormxzddwj::Memo1Change);
}

TFormxzddwj::~TFormxzddwj() {
  // The global may already point at a newer form, which must not be cleared by the end of this
  // one.
  if (Formxzddwj == this) Formxzddwj = nullptr;
}

void TFormxzddwj::BitBtn1Click() {
  const QString path =
      Dialogs::Get().OpenFile(QStringLiteral("请选择需要需要上传的文件"), QString(), QString());
  // An empty path means nothing was picked, so an earlier pick keeps its name and path.
  if (path.isEmpty()) return;
  Edit2->setText(QFileInfo(path).fileName());
  epath->setText(path);
}

void TFormxzddwj::BitBtn2Click() { done(mrOk); }
void TFormxzddwj::BitBtn3Click() { done(mrCancel); }

void TFormxzddwj::Memo1Change() {
  const QString text = Memo1->toPlainText();
  // setPlainText below fires textChanged and enters this method again; the cut text passes this
  // test, which ends the recursion. A paste of 300 characters keeps the first 250.
  if (text.size() <= kRemarkLimit) return;
  Memo1->setPlainText(text.left(kRemarkLimit));
  // Setting the text puts the cursor at the start, where further typing would go in front.
  Memo1->moveCursor(QTextCursor::End);
}

bool TFormxzddwj::Choose(QWidget* owner, const QString& numberLabel, const QString& docNo,
                         TAttachmentChoice& choice) {
  auto dialog = std::make_unique<TFormxzddwj>(owner);
  Formxzddwj = dialog.get();
  dialog->Label1->setText(numberLabel);
  dialog->Edit1->setText(docNo);
  dialog->Edit2->clear();
  dialog->Memo1->clear();
  if (Dialogs::Get().Exec(dialog.get()) != mrOk) return false;
  const QString path = dialog->epath->text();
  // Also refuses a folder, or a file gone since it was picked; choice is then left as the caller
  // passed it.
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    ShowMessage(QStringLiteral("请选择文件"));
    return false;
  }
  choice = {path, dialog->Edit2->text(), dialog->Memo1->toPlainText()};
  return true;
}
