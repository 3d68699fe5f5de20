/*
 * Edits one salesman in four plain text fields. BitBtn1Click requires a name and passes all four
 * texts to SalesmanStore::Save, whose result decides what happens next: a change closes the
 * dialog, while a new entry empties the fields and keeps it open for another.
 */
#include "masterdata/ui/xzywy.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "masterdata/SalesmanStore.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "shell/data/dbware.h"

TFormxzywy::TFormxzywy(QWidget* owner)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      Edit3(new QLineEdit(this)),
      Edit4(new QLineEdit(this)),
      BitBtn1(new QPushButton(QStringLiteral("保存"), this)),
      BitBtn2(new QPushButton(QStringLiteral("返回"), this)),
      ini(new QPushButton(QStringLiteral("ini"), this)) {
  setWindowTitle(QStringLiteral("编辑业务员"));
  ini->hide();
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("姓名"), Edit1);
  form->addRow(QStringLiteral("联系电话"), Edit2);
  form->addRow(QStringLiteral("身份证号"), Edit3);
  form->addRow(QStringLiteral("住址"), Edit4);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  connect(ini, &QPushButton::clicked, this, [this] { iniClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormxzywy::iniClick() {
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
}

// Only the name is required; phone, identity number and address may be empty. The store is called
// before the fields are touched, so an exception from it leaves the typed text in place.
void TFormxzywy::BitBtn1Click() {
  if (Edit1->text().isEmpty()) return ShowMessage(QStringLiteral("姓名不能为空！"));
  const auto saved = SalesmanStore(dbhouse->adoconn)
                         .Save({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()});
  if (saved == SalesmanStore::Saved::Updated) {
    ShowMessage(QStringLiteral("修改成功！"));
    accept();
    return;
  }
  // Reached for results other than Updated. The dialog is not accepted, so several salesmen can be
  // entered in a row.
  iniClick();
  ShowMessage(QStringLiteral("新增保存成功！"));
}
