#include "queries/ui/SummaryForm.h"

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

const int kDaysBack = 30;

// The purchase members' footer: the sums of quantity and amount.
std::vector<GridColumn> Columns(const SummaryKind& kind) {
  std::vector<GridColumn> columns = GridColumnsOf(kind.columns);
  if (kind.TotalsInPanels()) return columns;
  for (GridColumn& c : columns)
    if (c.field == QLatin1String("expr1001") || c.field == QLatin1String("expr1002")) c.Sum();
  return columns;
}

}  // namespace

TSummaryForm::TSummaryForm(const SummaryKind& kind, QWidget* parent)
    : TMdiChildForm(parent), kind_(kind), rows_(&dbhouse->adoconn) {
  setWindowTitle(kind.caption);
  GroupBox1 = new DocFilterPanel(kind.filters, this);
  GroupBox1->setTitle(QStringLiteral("统计条件"));
  Edit1 = GroupBox1->Edit(QStringLiteral("Edit1"));
  Edit2 = GroupBox1->Date(QStringLiteral("Edit2"));
  Edit3 = GroupBox1->Date(QStringLiteral("Edit3"));
  Edit4 = GroupBox1->Edit(QStringLiteral("Edit4"));
  BitBtn6 = kind.supplierSearch.isEmpty() ? nullptr : GroupBox1->LookupButton(kind.supplierSearch);

  auto button = [this](const QString& caption) {
    auto* b = new QPushButton(caption, this);
    GroupBox1->ButtonRow()->addWidget(b);
    return b;
  };
  BitBtn1 = button(QStringLiteral("统计"));
  BitBtn2 = button(QStringLiteral("导出Excel"));
  BitBtn3 = button(QStringLiteral("返回"));
  GroupBox1->ButtonRow()->addStretch();

  dbgrid3 = MakeQueryGrid(this, Columns(kind));
  dbgrid3->SetDataSet(&rows_);
  // A sort's first screen and the rows after it in one order: each group once.
  rows_.SetTieFields(kind.groupOrder.split(QLatin1Char(',')));
  sb1 = kind.TotalsInPanels()
            ? TotalsBar(this, QStringLiteral("总销售金额"), QStringLiteral("总利润金额"))
            : nullptr;
  // The totals of every grouped row, though the grid holds only those read.
  totals_ = new FollowingTotals(dbhouse->adoconn, this);
  if (sb1) {
    totals_->PlaceInPanel(sb1, 1, QStringLiteral("expr1002"));
    totals_->PlaceInPanel(sb1, 3, QStringLiteral("expr1003"));
  } else {
    for (const char* field : {"expr1001", "expr1002"})
      totals_->Place(QString::fromLatin1(field), [this, field](const QString& text) {
        ShowInFooter(QString::fromLatin1(field), text);
      });
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(dbgrid3, 1);
  if (sb1) layout->addWidget(sb1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“统计”"), layout, 1);

  ConnectGuarded(BitBtn6, this, &TSummaryForm::BitBtn6Click);
  ConnectGuarded(BitBtn1, this, &TSummaryForm::BitBtn1Click);
  ConnectGuarded(BitBtn2, this, &TSummaryForm::BitBtn2Click);
  ConnectGuarded(BitBtn3, this, &TSummaryForm::BitBtn3Click);
}

// Nothing is summed before "统计".
void TSummaryForm::FormShow() {
  Edit1->clear();
  if (Edit4) Edit4->clear();
  GroupBox1->SetRange(kDaysBack);
}

// The field then holds the supplier's full name; no hit leaves it as typed.
void TSummaryForm::BitBtn6Click() {
  if (!BitBtn6) return;
  QLineEdit* field = GroupBox1->Edit(kind_.supplierSearch);
  const std::optional<QString> supplier =
      LookupFilterParty(this, true, field->text(), false, nullptr, BitBtn6);
  if (supplier) field->setText(*supplier);
}

void TSummaryForm::BitBtn1Click() {
  GroupBox1->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadGroups(); });
}

void TSummaryForm::ReadGroups() {
  DocConditions conditions;
  // A date that is no date: its message, no query, an empty grid; the
  // panels keep the totals of the last run (a count of it goes on), the
  // footer sums the empty grid.
  if (!BuildConditions(kind_.filters, GroupBox1->Values(), conditions)) {
    rows_.Close();
    if (!sb1) {
      totals_->Abandon();
      footer_.clear();
      dbgrid3->Model()->SetFooterTotals({});
    }
    return;
  }
  // The totals of years of lines follow the first screen; a count still
  // under way for the last run is abandoned.
  totals_->Start([&] { return OpenSummary(rows_, kind_, conditions); });
}

void TSummaryForm::ShowInFooter(const QString& field, const QString& text) {
  footer_[field] = text;
  dbgrid3->Model()->SetFooterTotals(footer_);
}

void TSummaryForm::BitBtn2Click() { GridEhToXls(&rows_, *dbgrid3); }

void TSummaryForm::BitBtn3Click() { close(); }

void TSummaryForm::FormClose() {
  totals_->Abandon();
  rows_.Close();
}
