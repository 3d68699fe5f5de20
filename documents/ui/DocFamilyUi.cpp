/*
 * Builds the filter group of a document window from its DocFilterSpec and supplies the column,
 * party lookup and totals helpers used around it. The panel's constructor turns the spec's fields
 * into widgets and files them by component name in maps, which then serve the accessors, the combo
 * filling and Values. ReadOpening comes first and sets dates and choices; ReadQuery then runs the
 * list read that the window hands in. What Values collects goes through BuildConditions to become
 * the conditions of that read.
 */
#include "documents/ui/DocFamilyUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/DocColumn.h"
#include "masterdata/ui/PartySearch.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/FocusButton.h"

namespace {

const char* const kPickListSql = "select * from dd_fzb where bz= :bz order by nr ";
const char* const kSalesmenSql = "select * from dd_ywyb order by xm ";
const int kFieldsPerRow = 4;

}  // namespace

// The connection is shared but the Query is this object's own. dbhouse must exist before a window
// holding one of these is constructed.
WindowQuery::WindowQuery() : query_(std::make_unique<Query>(&dbhouse->adoconn)) {}

// Only a reference to spec is kept, and FillCombos, SetRange and LookupButton read it later, so
// the spec has to outlive the panel.
DocFilterPanel::DocFilterPanel(const DocFilterSpec& spec, QWidget* parent)
    : QGroupBox(QStringLiteral("查询条件"), parent), spec_(spec) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  int cell = 0;
  auto place = [&](const QString& caption, QWidget* field) {
    // Each field takes two grid columns, caption and widget. With four fields per row, cell 5
    // gives row 1, caption column 2 and widget column 3.
    const int row = cell / kFieldsPerRow, col = (cell % kFieldsPerRow) * 2;
    grid->addWidget(new QLabel(caption, this), row, col, Qt::AlignRight);
    grid->addWidget(field, row, col + 1);
    ++cell;
  };

  // An edit with its ">>>" lookup button, shown while the edit has the focus.
  auto withLookup = [this](const QString& component, QPushButton*& button) {
    auto* box = new QWidget(this);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(2);
    auto* edit = new QLineEdit(box);
    edit->setObjectName(component);
    boxLayout->addWidget(edit);
    button = new QPushButton(QStringLiteral(">>>"), box);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral(">>>")) + 14);
    boxLayout->addWidget(button);
    new FocusButton(edit, button);
    edits_[component] = edit;
    return box;
  };

  if (spec.lookup) {
    place(spec.partyCaption, withLookup(spec.partyComponent, lookup_));
  } else {
    auto* partyEdit = new QLineEdit(this);
    partyEdit->setObjectName(spec.partyComponent);
    edits_[spec.partyComponent] = partyEdit;
    place(spec.partyCaption, partyEdit);
  }

  QWidget* previousDate = nullptr;
  for (const FilterField& f : spec.fields) {
    if (f.source == FilterSource::Date) {
      auto* date = new TDateEdit(this);
      date->Edit()->setObjectName(f.component);
      dates_[f.component] = date;
      edits_[f.component] = date->Edit();
      // A date field has to be told where the focus goes next, and that widget does not exist
      // until the following pass, so the link is made from there. For date, date, text the first
      // date leads to the second and the second to the text field. A field that is not a date
      // clears previousDate.
      if (auto* before = qobject_cast<TDateEdit*>(previousDate)) before->SetNextFocus(date->Edit());
      previousDate = date;
      place(f.caption, date);
      continue;
    }
    QWidget* field;
    if (f.lookup) {
      // The map entry is created here and filled through the reference. A field with its own
      // lookup becomes a plain edit whatever its source, so it gets no combo and FillCombos skips
      // it.
      field = withLookup(f.component, fieldLookups_[f.component]);
    } else if (f.source == FilterSource::PickList || f.source == FilterSource::Salesmen) {
      auto* combo = new QComboBox(this);
      combo->setEditable(true);
      combo->setMaxVisibleItems(16);
      combo->setObjectName(f.component);
      combos_[f.component] = combo;
      field = combo;
    } else {
      auto* edit = new QLineEdit(this);
      edit->setObjectName(f.component);
      edits_[f.component] = edit;
      field = edit;
    }
    if (auto* before = qobject_cast<TDateEdit*>(previousDate)) before->SetNextFocus(field);
    previousDate = nullptr;
    place(f.caption, field);
  }
  for (int c = 1; c < kFieldsPerRow * 2; c += 2) grid->setColumnStretch(c, 1);
  buttons_ = new QHBoxLayout;
  outer->addLayout(buttons_);
}

// This and the accessors below use find, because operator[] would add a null entry for an unknown
// component and Values would then dereference it.
QLineEdit* DocFilterPanel::Edit(const QString& component) const {
  auto it = edits_.find(component);
  return it == edits_.end() ? nullptr : it->second;
}

QPushButton* DocFilterPanel::LookupButton(const QString& component) const {
  // The party field's button is kept in lookup_ and not in the map; it is null when the spec has
  // no lookup.
  if (component == spec_.partyComponent) return lookup_;
  auto it = fieldLookups_.find(component);
  return it == fieldLookups_.end() ? nullptr : it->second;
}

TDateEdit* DocFilterPanel::Date(const QString& component) const {
  auto it = dates_.find(component);
  return it == dates_.end() ? nullptr : it->second;
}

QComboBox* DocFilterPanel::Combo(const QString& component) const {
  auto it = combos_.find(component);
  return it == combos_.end() ? nullptr : it->second;
}

// Dates need no loop of their own, since the constructor also files each date's inner edit in
// edits_. Their text is passed on unparsed.
FilterValues DocFilterPanel::Values() const {
  FilterValues values;
  for (const auto& [component, edit] : edits_) values[component] = edit->text();
  for (const auto& [component, combo] : combos_) values[component] = combo->currentText();
  return values;
}

// Refilling puts every combo back to kAllEntries, so a choice made before is lost. Each query is
// opened before its combo is cleared: if the read throws, that combo and those after it keep their
// entries.
void DocFilterPanel::FillCombos(Connection& conn) {
  for (const FilterField& f : spec_.fields) {
    QComboBox* combo = Combo(f.component);
    if (!combo) continue;
    Query q(&conn);
    if (f.source == FilterSource::PickList) {
      q.SetSQL(QString::fromUtf8(kPickListSql));
      q.SetParam(QStringLiteral("bz"), f.pickList);
    } else {
      q.SetSQL(QString::fromUtf8(kSalesmenSql));
    }
    q.Open();
    combo->clear();
    combo->addItem(kAllEntries);
    const QString field =
        f.source == FilterSource::PickList ? QStringLiteral("nr") : QStringLiteral("xm");
    for (q.First(); !q.Eof(); q.Next()) combo->addItem(q.AsString(field));
    combo->setCurrentText(kAllEntries);
  }
}

void DocFilterPanel::ReadOpening(Connection& conn, WindowReads& reads, int daysBack) {
  // The dates need no database, so they are set outside the guarded read and are there even when
  // the choices stay unread.
  SetRange(daysBack);
  reads.Read(Undone::Choices, [&] { FillCombos(conn); });
}

void DocFilterPanel::ReadQuery(Connection& conn, WindowReads& reads,
                               const std::function<void()>& readList) {
  // The choices are read again only while they are marked unread; otherwise each query would reset
  // the user's selections.
  if (reads.Unread(Undone::Choices)) reads.Read(Undone::Choices, [&] { FillCombos(conn); });
  reads.Read(Undone::List, readList);
  // A click on 查询 took the focus: the keys pressed after it (Ctrl+End,
  // PageDown, even while the list is read) are for the list.
  QWidget* form = parentWidget();
  QWidget* focused = form ? form->focusWidget() : nullptr;
  // The focus moves only if it sits on a button inside this panel. A user who is typing in a field
  // or is already in a grid keeps the focus.
  if (!qobject_cast<QAbstractButton*>(focused) || !isAncestorOf(focused)) return;
  // The list is the first grid after the panel in the window's tab order (a
  // document's lines come after it).
  for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
    if (auto* grid = qobject_cast<DBGridEh*>(w); grid && form->isAncestorOf(grid)) {
      grid->setFocus(Qt::OtherFocusReason);
      return;
    }
}

// With daysBack 15 on 20 March, the upTo fields get 20 March and the other date fields 5 March.
// Date() cannot be null here, because the constructor makes a date widget for each field of this
// source.
void DocFilterPanel::SetRange(int daysBack) {
  const QDate today = QDate::currentDate();
  for (const FilterField& f : spec_.fields)
    if (f.source == FilterSource::Date)
      Date(f.component)->SetDate(f.upTo ? today : today.addDays(-daysBack));
}

// The assignment happens only after ConditionsOf has returned, so out keeps its former value when
// a refusal is thrown.
bool BuildConditions(const DocFilterSpec& spec, const FilterValues& values, DocConditions& out) {
  return ShowingRefusals([&] { out = ConditionsOf(spec, values); });
}

std::vector<GridColumn> GridColumnsOf(const std::vector<DocColumn>& columns) {
  std::vector<GridColumn> grid;
  for (const DocColumn& c : columns) {
    GridColumn g(c.field, c.title, c.width);
    if (c.tick) g.Tick();
    grid.push_back(g);
  }
  return grid;
}

std::optional<QString> LookupFilterParty(QWidget* owner, bool supplier, const QString& text,
                                         bool takesCode, QWidget* noHitFocus, QWidget* button,
                                         bool nameAnywhere) {
  PartySearchOptions options;
  options.match = nameAnywhere ? SearchMatch::CodePrefix : SearchMatch::AllPrefix;
  // The search calls this the name field, but here it is whichever widget the caller wants focused
  // when nothing matches.
  options.nameField = noHitFocus;
  options.searchButton = button;
  const std::optional<PartyChoice> choice =
      SearchParty(owner, supplier ? PartyKind::Supplier : PartyKind::Customer, text, options);
  if (!choice) return std::nullopt;
  return takesCode ? choice->code : choice->name;
}

// The order of the panels is fixed: ShowTotals and ClearTotals write to indexes 1 and 3, the two
// without a caption.
StatusPanels* TotalsBar(QWidget* parent, const QString& quantityCaption,
                        const QString& amountCaption) {
  auto* bar = new StatusPanels(parent);
  bar->setSizeGripEnabled(false);
  bar->AddPanel(120, false, quantityCaption);
  bar->AddPanel(120, true);
  bar->AddPanel(120, false, amountCaption);
  bar->AddPanel(120, true);
  return bar;
}

void ShowTotals(StatusPanels* bar, double quantity, double amount) {
  bar->SetPanelText(1, PlainNumberText(quantity));
  bar->SetPanelText(3, PlainNumberText(amount));
}

void ClearTotals(StatusPanels* bar) {
  bar->SetPanelText(1, QString());
  bar->SetPanelText(3, QString());
}
