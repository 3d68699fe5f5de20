/*
 * Lets the user search, choose or delete stored summary texts in a grid over a query that belongs
 * to the caller. The constructor binds that query to the grid, a search opens it again and a
 * delete refreshes it. Choosing returns no text: the dialog closes with mrOk, and the query's
 * current row is the answer.
 */
#include "finance/ui/dczyxx.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "finance/MoneyEntryStore.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowReads.h"
#include "shell/data/dbware.h"

// Only a reference to texts is kept, so the caller's query must outlive the dialog.
TFormdczyxx::TFormdczyxx(QWidget* owner, Query& texts) : TFormDialog(owner), texts_(texts) {
  setWindowTitle(QStringLiteral("摘要信息查询"));
  Edit1 = new QLineEdit(this);
  spSkinButton1 = new QPushButton(QStringLiteral("查询"), this);
  BitBtn1 = new QPushButton(QStringLiteral("选择"), this);
  BitBtn2 = new QPushButton(QStringLiteral("返回"), this);
  BitBtn3 = new QPushButton(QStringLiteral("删除"), this);
  DBGrid1 = new DBGridEh(this);
  DBGrid1->SetColumns({GridColumn(QStringLiteral("zymc"), QStringLiteral("摘要名称"), 300)});
  DBGrid1->SetRowSelect(true);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->SetDataSet(&texts_);
  DBGrid1->installEventFilter(this);

  auto* search = new QHBoxLayout;
  search->addWidget(new QLabel(QStringLiteral("摘要名称"), this));
  search->addWidget(Edit1, 1);
  search->addWidget(new QLabel(QStringLiteral("(支持模糊查询)"), this));
  search->addWidget(spSkinButton1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BitBtn1, BitBtn3, BitBtn2}) {
    // Without this, Enter in the search field could press one of these buttons and choose or
    // delete a row unasked.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  spSkinButton1->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(DBGrid1, 1);
  layout->addLayout(buttons);
  resize(440, 380);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“%1”").arg(spSkinButton1->text()),
                                 layout, 1);

  ConnectGuarded(spSkinButton1, this, &TFormdczyxx::spSkinButton1Click);
  ConnectGuarded(BitBtn1, this, &TFormdczyxx::BitBtn1Click);
  ConnectGuarded(BitBtn2, this, &TFormdczyxx::BitBtn2Click);
  ConnectGuarded(BitBtn3, this, &TFormdczyxx::BitBtn3Click);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
}

void TFormdczyxx::FormShow() { DBGrid1->setFocus(); }

void TFormdczyxx::spSkinButton1Click() {
  reads_->Read(Undone::List, [&] { MoneyEntryStore::OpenSummaryTexts(texts_, Edit1->text()); });
}

// Serves both the double click and the Enter key; with no row to choose, the dialog stays open.
void TFormdczyxx::DBGrid1DblClick() {
  if (!texts_.Active() || texts_.IsEmpty()) return;
  BitBtn1Click();
}

void TFormdczyxx::BitBtn1Click() { done(mrOk); }

void TFormdczyxx::BitBtn2Click() { done(mrCancel); }

void TFormdczyxx::BitBtn3Click() {
  if (!texts_.Active() || texts_.IsEmpty()) return;
  MoneyEntryStore(dbhouse->adoconn).DeleteSummaryText(texts_.AsInteger(QStringLiteral("iid")));
  texts_.Refresh();
}

bool TFormdczyxx::eventFilter(QObject* watched, QEvent* event) {
  if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      DBGrid1DblClick();
      // Returning true ends the key's handling here, so neither the grid nor the dialog acts on
      // the same Enter again.
      return true;
    }
  }
  return TFormDialog::eventFilter(watched, event);
}
