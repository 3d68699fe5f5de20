// The window parts the list, picker and batch skeletons share: the filter
// group built from a filter spec, grid columns from a kind's column table,
// the party lookup of the filter and the totals panels.
#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "documents/DocFilter.h"
#include "platform/db/GridColumn.h"
#include "platform/db/Query.h"
#include "shell/data/dbware.h"

class Connection;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class StatusPanels;
class TDateEdit;
class WindowReads;
struct DocColumn;

// One result set a window owns on the program's connection, so two windows
// never share rows, a cursor or the table their edits are written to.
class WindowQuery {
 public:
  WindowQuery();
  DataSet& operator*() const { return *query_; }
  DataSet* operator->() const { return query_.get(); }

 private:
  std::unique_ptr<Query> query_;
};

// The group "查询条件": the party field with its ">>>" lookup button, then
// every filter field of the descriptor in order, and a row for the window's buttons.
class DocFilterPanel : public QGroupBox {
  Q_OBJECT

 public:
  DocFilterPanel(const DocFilterSpec& spec, QWidget* parent);

  // The edit of a text, party or date field; nullptr when the kind has none.
  QLineEdit* Edit(const QString& component) const;
  TDateEdit* Date(const QString& component) const;
  QComboBox* Combo(const QString& component) const;
  QPushButton* LookupButton() const { return lookup_; }  // nullptr without a lookup
  // The ">>>" beside a field that has its own lookup (FilterField::lookup).
  QPushButton* LookupButton(const QString& component) const;
  QHBoxLayout* ButtonRow() const { return buttons_; }

  // The text of every field, by component.
  FilterValues Values() const;
  // The combos: "所有" followed by their pick list or the salesmen, text "所有".
  void FillCombos(Connection& conn);
  // The opening of a window over the panel: the dates (SetRange), then the
  // combos' choices as a read of the window's, which another program's lock
  // leaves to the next Query.
  void ReadOpening(Connection& conn, WindowReads& reads, int daysBack);
  // A query of the window as its read: the choices first while the opening
  // could not read them, then the window's list (a lock leaves it unread, said
  // in the window).
  void ReadQuery(Connection& conn, WindowReads& reads, const std::function<void()>& readList);
  // The date range: daysBack days before today up to today.
  void SetRange(int daysBack);

 private:
  const DocFilterSpec& spec_;
  std::map<QString, QLineEdit*> edits_;
  std::map<QString, TDateEdit*> dates_;
  std::map<QString, QComboBox*> combos_;
  QPushButton* lookup_ = nullptr;
  std::map<QString, QPushButton*> fieldLookups_;
  QHBoxLayout* buttons_ = nullptr;
};

// The conditions of the filled fields (see ConditionsOf). False, after one
// message naming the text, when a date field holds no date; nothing is run then.
bool BuildConditions(const DocFilterSpec& spec, const FilterValues& values, DocConditions& out);

// A kind's column table as grid columns.
std::vector<GridColumn> GridColumnsOf(const std::vector<DocColumn>& columns);

// The ">>>" lookup of a filter's party field: code, name and initials by
// prefix (nameAnywhere: name and initials by substring); one hit is taken,
// several show the party picker. The hit's code (takesCode) or name, or
// nullopt when nothing was taken; without a hit the focus goes to noHitFocus.
std::optional<QString> LookupFilterParty(QWidget* owner, bool supplier, const QString& text,
                                         bool takesCode, QWidget* noHitFocus, QWidget* button,
                                         bool nameAnywhere = false);

// A status bar of four panels: caption, quantity, caption, amount.
StatusPanels* TotalsBar(QWidget* parent, const QString& quantityCaption,
                        const QString& amountCaption);
// Panels 1 and 3 := the totals as plain number text.
void ShowTotals(StatusPanels* bar, double quantity, double amount);
// Empties them: the list could not be read.
void ClearTotals(StatusPanels* bar);
