/*
 * Asks for a new document status and has the caller's function apply it while the prompt is still
 * open. ChooseStatus stores that function in Apply and fills the list through FormShow before the
 * prompt runs. BitBtn1Click then calls Apply and records success in applied_, which ChooseStatus
 * reads together with the modal result.
 */
#include "shell/common/ui/ztts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/ButtonRow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "shell/data/dbware.h"

TFormztts* Formztts = nullptr;

namespace {
const char* const kStatusListSql = "select * from dd_fzb where bz= :bz order by nr ";
}

TFormztts::TFormztts(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Formztts"));
  setWindowTitle(QStringLiteral("变更单据状态提示"));
  Label1 = new QLabel(QStringLiteral("单据状态"), this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  ComboBox1->setMaxVisibleItems(16);
  // An editable combo box completes typed text from its list by default, which could turn a
  // shorter typed status into a listed one.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->setMinimumWidth(160);
  BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
  BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(ComboBox1, 1);
  QHBoxLayout* buttons = RightAlignedButtons({BitBtn1, BitBtn2});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormztts::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormztts::BitBtn2Click);
}

TFormztts::~TFormztts() {
  if (Formztts == this) Formztts = nullptr;
}

void TFormztts::FormShow() {
  Query q(&dbhouse->adoconn);
  q.Close();
  q.SetSQL(QString::fromUtf8(kStatusListSql));
  q.SetParam(QStringLiteral("bz"), QStringLiteral("单据状态"));
  q.Open();
  ComboBox1->clear();
  for (q.First(); !q.Eof(); q.Next()) ComboBox1->addItem(q.AsString(QStringLiteral("nr")));
  q.Close();
  // The first item added becomes current by itself; clearing it keeps 确定 from applying a status
  // nobody chose.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString());
}

void TFormztts::BitBtn1Click() {
  const QString status = ComboBox1->currentText();
  if (!status.isEmpty() && Apply) {
    // On failure the return skips both applied_ and done, so the operator can try again or cancel.
    if (!Guarded([&] { Apply(status); })) return;
    applied_ = true;
  }
  done(mrOk);
}

void TFormztts::BitBtn2Click() { done(mrCancel); }

bool TFormztts::ChooseStatus(QWidget* owner, const std::function<void(const QString&)>& apply) {
  auto dialog = std::make_unique<TFormztts>(owner);
  Formztts = dialog.get();
  dialog->Apply = apply;
  {
    // Its choices are read as the change's first step: behind another
    // program's lock the change was not made, and no prompt opens.
    const ActionNamed changing(Undone::StatusChange);
    dialog->FormShow();
  }
  // An empty status also closes with mrOk, so the result alone does not prove a change.
  return Dialogs::Get().Exec(dialog.get()) == mrOk && dialog->Applied();
}
