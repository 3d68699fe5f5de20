#include "queries/ui/DocLineQueryForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "queries/ui/QueryGrid.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/GridToXls.h"
#include "shell/data/dbware.h"

namespace {

const int kDaysBack = 15;

}  // namespace

TDocLineQueryForm::TDocLineQueryForm(const LineQueryKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind), lines_(&dbhouse->adoconn) {
  setWindowTitle(kind.caption);
  // Lines of years when the dates are cleared: read as the grid shows them.
  lines_.SetFetchOnDemand(true);

  GroupBox1 = new DocFilterPanel(kind.filters, this);
  Edit4 = GroupBox1->Edit(kind.filters.partyComponent);
  BitBtn4 = GroupBox1->LookupButton();
  Edit2 = GroupBox1->Date(QStringLiteral("Edit2"));
  Edit3 = GroupBox1->Date(QStringLiteral("Edit3"));
  Edit1 = GroupBox1->Edit(QStringLiteral("Edit1"));
  Edit5 = GroupBox1->Edit(QStringLiteral("Edit5"));
  Edit6 = GroupBox1->Edit(QStringLiteral("Edit6"));
  // A picked to-date moves on to the number; where there is none it stays.
  Edit3->SetNextFocus(Edit1);

  auto button = [this](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    GroupBox1->ButtonRow()->addWidget(b);
    return b;
  };
  spSkinButton5 = button(QStringLiteral("查询"));
  spSkinButton2 = button(QStringLiteral("导出Excel"));
  spSkinButton4 = button(QStringLiteral("返回"));
  GroupBox1->ButtonRow()->addStretch();
  BitBtn1 = new QPushButton(this);
  BitBtn1->hide();

  DBGrid2 = MakeQueryGrid(this, kind.columns);
  DBGrid2->SetDataSet(&lines_);
  sb1 = TotalsBar(this, kind.quantityCaption, kind.amountCaption);
  totals_ = new FollowingTotals(dbhouse->adoconn, this);
  totals_->PlaceInPanel(sb1, 1, QStringLiteral("expr1001"));
  totals_->PlaceInPanel(sb1, 3, QStringLiteral("expr1002"));
  totals_->CountRowsOf(lines_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(DBGrid2, 1);
  layout->addWidget(sb1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  ConnectGuarded(BitBtn4, this, &TDocLineQueryForm::BitBtn4Click);
  ConnectGuarded(spSkinButton5, this, &TDocLineQueryForm::spSkinButton5Click);
  ConnectGuarded(BitBtn1, this, &TDocLineQueryForm::BitBtn1Click);
  ConnectGuarded(spSkinButton2, this, &TDocLineQueryForm::spSkinButton2Click);
  ConnectGuarded(spSkinButton4, this, &TDocLineQueryForm::spSkinButton4Click);
}

void TDocLineQueryForm::FormShow() {
  GroupBox1->SetRange(kDaysBack);
  BitBtn1Click();
}

void TDocLineQueryForm::BitBtn4Click() {
  QWidget* noHit = kind_.noHitStaysInField ? static_cast<QWidget*>(Edit4) : Edit2->Edit();
  const std::optional<QString> party =
      LookupFilterParty(this, kind_.party == PartyKind::Supplier, Edit4->text(),
                        kind_.searchTakesCode, noHit, BitBtn4, kind_.searchNameAnywhere);
  if (!party) return;
  Edit4->setText(*party);
  Edit2->Edit()->setFocus();
}

void TDocLineQueryForm::spSkinButton5Click() { BitBtn1Click(); }

void TDocLineQueryForm::BitBtn1Click() {
  GroupBox1->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadLines(); });
}

void TDocLineQueryForm::ReadLines() {
  DocConditions conditions;
  // A date that is no date: its message, no query, an empty grid; the
  // panels keep the totals of the last run (a count of it goes on).
  if (!BuildConditions(kind_.filters, GroupBox1->Values(), conditions)) {
    lines_.Close();
    return;
  }
  // The totals of years of lines follow the first screen; a count still
  // under way for the last run is abandoned.
  totals_->Start([&] { return RunLineQuery(lines_, kind_, conditions); });
}

void TDocLineQueryForm::spSkinButton2Click() { GridEhToXls(&lines_, *DBGrid2); }

void TDocLineQueryForm::spSkinButton4Click() { close(); }

void TDocLineQueryForm::FormClose() {
  totals_->Abandon();
  lines_.Close();
}
