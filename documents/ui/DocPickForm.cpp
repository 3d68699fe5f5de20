/*
 * Lets the user search stored documents, walk through the headers and confirm one document
 * together with its ticked lines. The first show sets the date range and runs the query;
 * ReadHeaders then fills the header list and totals and passes on to ShowLines. Clicks, row
 * changes and the final choice go through ShowLines too, and shown_ records whose lines were last
 * read, which is how header and lines are kept on one document.
 */
#include "documents/ui/DocPickForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "documents/DocListStore.h"
#include "documents/DocPickStore.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"

namespace {
const int kDaysBack = 15;
const int kLineRowsShown = 8;  // the line grid never shows fewer rows than this
}  // namespace

// The kind is kept by reference, so it must outlive the dialog; a temporary would dangle.
TDocPickForm::TDocPickForm(const DocPickKind& kind, QWidget* owner) : QDialog(owner), kind_(kind) {
  setWindowTitle(kind.caption);
  headers_->SetFetchOnDemand(true);  // the headers of years: read as the grid shows them
  resize(980, 560);
  filters = new DocFilterPanel(kind.filters, this);
  Edit4 = filters->Edit(kind.filters.partyComponent);
  Edit2 = filters->Date(QStringLiteral("Edit2"));
  Edit3 = filters->Date(QStringLiteral("Edit3"));
  BitBtn6 = filters->LookupButton();
  BitBtn1 = new QPushButton(QStringLiteral("查询"), this);
  BitBtn4 = new QPushButton(QStringLiteral("选择"), this);
  BitBtn5 = new QPushButton(QStringLiteral("取消"), this);
  for (QPushButton* b : {BitBtn1, BitBtn4, BitBtn5}) {
    // Push buttons in a QDialog are auto-default, so without this Enter in a filter field could
    // press one of these three.
    b->setAutoDefault(false);
    filters->ButtonRow()->addWidget(b);
  }
  filters->ButtonRow()->addStretch();

  dbgrid3 = new DBGridEh(this);
  dbgrid3->SetColumns(GridColumnsOf(kind.headerColumns));
  dbgrid3->SetRowSelect(true);
  dbgrid3->SetWheelAsArrowKeys(kind.wheelMovesRows);
  dbgrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sb1 = TotalsBar(this, kind.quantityCaption, kind.amountCaption);
  auto* headers = new QGroupBox(kind.headerGroup, this);
  auto* headerLayout = new QVBoxLayout(headers);
  headerLayout->addWidget(dbgrid3);
  headerLayout->addWidget(sb1);

  cb1 = new QCheckBox(QStringLiteral("全选"), this);
  DBGrid2 = new DBGridEh(this);
  DBGrid2->SetColumns(GridColumnsOf(kind.lineColumns));
  DBGrid2->SetRowSelect(true);
  DBGrid2->SetWheelAsArrowKeys(kind.wheelMovesRows);
  // With 24-pixel rows, for example, this is 8 * 24 = 192 pixels plus the column header, the
  // horizontal scroll bar and both frame edges.
  DBGrid2->setMinimumHeight(DBGrid2->verticalHeader()->defaultSectionSize() * kLineRowsShown +
                            DBGrid2->horizontalHeader()->sizeHint().height() +
                            DBGrid2->horizontalScrollBar()->sizeHint().height() +
                            2 * DBGrid2->frameWidth());
  auto* lines = new QGroupBox(kind.linesGroup, this);
  auto* lineLayout = new QVBoxLayout(lines);
  lineLayout->addWidget(cb1);
  lineLayout->addWidget(DBGrid2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filters);
  layout->addWidget(headers, 1);
  layout->addWidget(lines, 1);
  reads_ = &WindowReads::Install(this, QStringLiteral("请点击“查询”"), layout, 1);

  dbgrid3->SetDataSet(&Headers());
  DBGrid2->SetDataSet(&Lines());

  ConnectGuarded(BitBtn1, this, &TDocPickForm::BitBtn1Click);
  ConnectGuarded(BitBtn4, this, &TDocPickForm::BitBtn4Click);
  // Escape goes through QDialog::reject and returns 0 instead of 7, so a caller should test for
  // mrChoose, not for mrCancel.
  connect(BitBtn5, &QPushButton::clicked, this, [this] { done(mrCancel); });
  ConnectGuarded(BitBtn6, this, &TDocPickForm::BitBtn6Click);
  ConnectGuarded(cb1, this, &TDocPickForm::cb1Click);
  connect(dbgrid3, &DBGridEh::CellClick, this, [this] { Guarded([&] { dbgrid3CellClick(); }); });
  // Whatever moves the header row (click, keys, wheel), the lines follow it.
  connect(&Headers(), &Query::CurrentChanged, this, [this] { Guarded([&] { ShowLines(false); }); });
}

QLineEdit* TDocPickForm::Field(const QString& component) const { return filters->Edit(component); }

void TDocPickForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt sends a show event each time the dialog appears; the flag keeps a later one from resetting
  // the dates and querying again.
  if (started_) return;
  started_ = true;
  Guarded([&] { FormShow(); });
}

void TDocPickForm::FormShow() {
  // Set here as well, so that a direct call before the dialog is shown is not repeated by
  // showEvent.
  started_ = true;
  filters->SetRange(kDaysBack);
  BitBtn1Click();
}

void TDocPickForm::BitBtn1Click() {
  filters->ReadQuery(dbhouse->adoconn, *reads_, [&] { ReadHeaders(); });
}

void TDocPickForm::ReadHeaders() {
  DocConditions conditions;
  if (!BuildConditions(kind_.filters, filters->Values(), conditions)) {
    // When no conditions can be built, the list is closed so that rows of an earlier search don't
    // stand under filters they may not match.
    Headers().Close();
    return;
  }
  const DocTotals totals = OpenDocList(Headers(), *totals_, *kind_.doc, conditions);
  ShowTotals(sb1, totals.quantity, totals.amount);
  // Forced, because the new list may start on the document already shown, whose stored lines may
  // have changed since.
  ShowLines(true);
}

bool TDocPickForm::ShowLines(bool force) {
  const DataSet& headers = Headers();
  const QString number = headers.Active() && !headers.IsEmpty()
                             ? headers.AsString(kind_.doc->numberColumn)
                             : QString();
  // Moving from A to B reads B's lines; another call for B returns here and leaves the user's
  // ticks alone. At first shown_ and the number of an empty list are both empty, so the Active
  // test is what lets that first read happen.
  if (!force && number == shown_ && Lines().Active()) return true;
  // Its ticks are written as the lines are read: behind another program's
  // lock the window says its lines are unread, as of any read.
  return reads_->Read(Undone::Lines, [&] {
    ShowPickLines(Lines(), *kind_.doc, number);
    // Recorded after the read: if that throws on a move from A to B, shown_ still says A and the
    // next call tries B again.
    shown_ = number;
    cb1->setChecked(true);
  });
}

void TDocPickForm::dbgrid3CellClick() {
  if (!Headers().Active() || Headers().IsEmpty()) return;
  // Clicking the current row reads its lines again, which also ticks them all again.
  ShowLines(true);
}

void TDocPickForm::cb1Click() {
  if (!kind_.selectAllActs || !Lines().Active()) return;
  TickShownLines(Lines(), cb1->isChecked());
}

void TDocPickForm::BitBtn4Click() {
  DataSet& lines = Lines();
  // A tick just changed may still be in the edit buffer, where the caller would miss it. If
  // posting fails, that one edit is dropped and the choice goes on.
  if (lines.GetState() == Query::State::Edit) {
    try {
      lines.Post();
    } catch (...) {
      lines.Cancel();
    }
  }
  // Never the header of one document with the lines of another: lines kept
  // out by a lock are said in the window, and nothing is chosen.
  if (!ShowLines(false)) return;
  done(mrChoose);
}

void TDocPickForm::BitBtn6Click() {
  const std::optional<QString> party =
      LookupFilterParty(this, kind_.doc->party == PartyKind::Supplier, Edit4->text(),
                        kind_.lookupTakesCode, Edit4, BitBtn6, kind_.lookupNameAnywhere);
  // Without a result the typed text stays; with one, focus moves to the start date and the query
  // waits for its button.
  if (party) {
    Edit4->setText(*party);
    Edit2->Edit()->setFocus();
  }
}
