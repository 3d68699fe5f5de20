/*
 * Builds small modal prompts with a label, one input line and two buttons. TPromptForm holds the
 * layout and the closing rule, and the derived forms supply captions and any rows of their own. A
 * caller can set Write to do its work while the prompt is still open.
 */
#include "masterdata/ui/PromptDialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/Connection.h"
#include "platform/ui/ButtonRow.h"

TPromptForm::TPromptForm(const QString& caption, const QString& ok, const QString& cancel,
                         QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Edit1->setMinimumWidth(260);
  OkButton = new QPushButton(ok, this);
  CancelButton = new QPushButton(cancel, this);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, [this] {
    // Behind another program's lock the write is said as this click not done.
    const ActionNamed confirming(OkButton->text());
    // Without a Write the prompt closes at once. A Write that returns false keeps it open with the
    // text still there to correct.
    if (!Write || Write()) done(kModalOk);
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kModalCancel); });

  auto* main = new QVBoxLayout(this);
  // Kept apart from the button row, so a derived form can add rows without disturbing the buttons.
  body_ = new QVBoxLayout;
  main->addLayout(body_);
  body_->addWidget(Label1);
  body_->addWidget(Edit1);
  QHBoxLayout* buttons = RightAlignedButtons({OkButton, CancelButton});
  main->addLayout(buttons);
}

TFormxzqy::TFormxzqy(QWidget* parent)
    : TPromptForm(QStringLiteral("类别"), QStringLiteral("确定"), QStringLiteral("返回"), parent) {
  Label1->setText(QStringLiteral("类别名称"));
  lblNodeCaption = new QLabel(this);
  lblParentCaption = new QLabel(this);
  auto* where = new QFormLayout;
  where->addRow(QStringLiteral("同级目录名称："), lblNodeCaption);
  where->addRow(QStringLiteral("上级目级名称："), lblParentCaption);
  // Index 0 places the two category rows above the label and input that the base constructor
  // already added.
  static_cast<QVBoxLayout*>(Body())->insertLayout(0, where);
}

TFormxgt::TFormxgt(QWidget* parent)
    : TPromptForm(QStringLiteral("修改"), QStringLiteral("确定"), QStringLiteral("取消"), parent) {
  Label1->setText(QStringLiteral("输入修改内容"));
}

TFormspcxts::TFormspcxts(QWidget* parent)
    : TPromptForm(QStringLiteral("提示"), QStringLiteral("查询"), QStringLiteral("取消"), parent) {}
