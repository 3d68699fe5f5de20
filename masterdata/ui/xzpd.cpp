/*
 * Records one stocktaking count per save. The goods code is typed in Edit1 or chosen with
 * BitBtn3Click, which searches dd_kcb and lets a picker select the row; the choice also fills the
 * read-only fields. BitBtn1Click passes the code, the count and the note to StocktakeStore, adding
 * today's date and the operator. After a successful save the caller's list is read again and the
 * fields are emptied for the next item, so the dialog closes only through 返回 or the usual window
 * means.
 */
#include "masterdata/ui/xzpd.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "masterdata/StocktakeStore.h"
#include "masterdata/ui/dcsp.h"
#include "platform/db/Connection.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "shell/common/ui/TypedInputBox.h"
#include "shell/data/dbware.h"

namespace {
const char* const kChoiceSql =
    "select * from dd_kcb where spbh like :spbh or spmc like :spmc or xhgg like :xhgg order by "
    "spbh,spmc";
}  // namespace

TFormxzpd::TFormxzpd(QWidget* owner, Query* callerList)
    : TFormDialog(owner),
      Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)),
      Edit3(new QLineEdit(this)),
      Edit4(new QLineEdit(this)),
      Edit9(new QLineEdit(this)),
      Edit10(new QLineEdit(this)),
      Edit11(new QLineEdit(this)),
      BitBtn3(new QPushButton(QStringLiteral("选择"), this)),
      BitBtn1(new QPushButton(QStringLiteral("保存"), this)),
      BitBtn2(new QPushButton(QStringLiteral("返回"), this)),
      ini(new QPushButton(QStringLiteral("ini"), this)),
      callerList_(callerList) {
  setWindowTitle(QStringLiteral("新增盘点管理"));
  // Filled from the chosen stock row and for display only: the save does not pass them on.
  for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit9}) e->setReadOnly(true);
  Edit11->setMaxLength(255);
  ini->hide();

  auto* code = new QHBoxLayout;
  code->addWidget(Edit1);
  code->addWidget(BitBtn3);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("商品编号"), code);
  form->addRow(QStringLiteral("商品名称"), Edit2);
  form->addRow(QStringLiteral("规格"), Edit3);
  form->addRow(QStringLiteral("单位"), Edit4);
  form->addRow(QStringLiteral("库存数量"), Edit9);
  form->addRow(QStringLiteral("盘点库存后实数量"), Edit10);
  form->addRow(QStringLiteral("备注说明"), Edit11);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);

  connect(ini, &QPushButton::clicked, this, [this] { iniClick(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormxzpd::iniClick() {
  for (QLineEdit* e : {Edit1, Edit4, Edit2, Edit3, Edit9, Edit10, Edit11}) e->clear();
}

void TFormxzpd::BitBtn3Click() {
  Query goods(&dbhouse->adoconn);
  goods.SetSQL(QString::fromUtf8(kChoiceSql));
  // The typed text serves as a prefix for code, name and model alike: 10 becomes 10%, and an empty
  // field becomes %, which lists the stock rows.
  const QString prefix = Edit1->text() + '%';
  goods.SetParam("spbh", prefix).SetParam("spmc", prefix).SetParam("xhgg", prefix);
  bool empty = false;
  {
    // The name covers only the search; the block ends before the picker runs.
    const ActionNamed searching(Undone::Search);
    goods.Open();
    empty = goods.IsEmpty();
  }
  if (empty) {
    Edit1->setFocus();
    return;
  }
  // The picker works on goods itself, so the row current there afterwards is the chosen one. It is
  // declared after goods and therefore destroyed before it.
  std::unique_ptr<TFormdcsp> picker(new TFormdcsp(this, goods));
  // The row count is tested again because the fields below read the current row of goods, which
  // must exist.
  if (Dialogs::Get().Exec(picker.get()) != TFormDialog::mrOk || goods.IsEmpty()) return;
  Edit1->setText(goods.AsString("spbh"));
  Edit2->setText(goods.AsString("spmc"));
  Edit3->setText(goods.AsString("xhgg"));
  Edit4->setText(goods.AsString("dw"));
  Edit9->setText(goods.AsString("kcsl"));
}

void TFormxzpd::BitBtn1Click() {
  if (Edit1->text().isEmpty()) return ShowMessage(QStringLiteral("编号名称不能为空！"));
  // Only empty text is refused here; a count of 0 goes on to be parsed like other numbers.
  if (Edit10->text().isEmpty()) return ShowMessage(QStringLiteral("盘点库存数量不能为空！"));
  double counted = 0;
  if (!ParseNumber(Edit10->text(), counted)) return;
  // The previous quantity is the stock row's, also for a code typed without
  // a choice; a code without a stock row cannot be counted. Its read is a step of the save.
  bool added = false;
  {
    const ActionNamed saving(Undone::Save);
    added = StocktakeStore(dbhouse->adoconn)
                .Add(Edit1->text(), counted, Edit11->text(), QDate::currentDate(), OperatorName);
  }
  // The typed values stay in place, so the user can correct the code and save again.
  if (!added) {
    Edit1->setFocus();
    return ShowMessage(QStringLiteral("库存中没有商品编号“%1”，不能盘点！").arg(Edit1->text()));
  }
  // A list without SQL text has no query to run, so it is left alone, as is a null pointer.
  if (callerList_ && !callerList_->SQL().isEmpty()) callerList_->Open();
  ShowMessage(QStringLiteral("新增成功！"));
  // Emptied only after a successful save; the focus then returns to the code for the next item.
  iniClick();
  Edit1->setFocus();
}
