// The party and goods search that every editor, list, batch window, query and
// dialog runs before a picker is shown, and the editors' browse-all pickers.
// A search fills the shared query (qkhcx for parties, qspcx for goods); no hit
// focuses the caller's name field, one hit is taken at once, several show the
// kind's picker. What was taken comes back as copied rows; the shared query is
// closed again afterwards. Another program's lock within a search's own reads
// and writes is said as the search not done (Undone::Search).
#pragma once

#include <QString>
#include <QVariantHash>
#include <functional>
#include <optional>
#include <vector>

#include "masterdata/PartyKind.h"
#include "masterdata/ui/TreePickForm.h"

class QWidget;
class Query;

// How the typed text matches: the code by prefix and the other columns by
// substring (the document editors), or every column by prefix (the filters of
// lists, batch windows and queries).
enum class SearchMatch { CodePrefix, AllPrefix };

// One row copied from the shared query.
class PickedRecord {
 public:
  PickedRecord() = default;
  // The query's current row (empty when the query has none).
  explicit PickedRecord(const Query& query);
  bool IsEmpty() const { return values_.isEmpty(); }
  QVariant Value(const QString& field) const;
  QString Text(const QString& field) const;  // numbers as plain number text; "" for null
  double Number(const QString& field) const;

 private:
  QVariantHash values_;  // field names in lower case
};

// A customer or supplier taken from a search or a picker, with the columns
// every caller copies under one name for both kinds.
struct PartyChoice {
  PickedRecord row;
  QString code;     // khbh / gysbh
  QString name;     // khmc / gysmc
  QString contact;  // lxr
  QString phone;    // lxdh
  QString address;  // khdz / gysdz
};

struct PartySearchOptions {
  SearchMatch match = SearchMatch::CodePrefix;
  QWidget* nameField = nullptr;     // gets the focus when nothing matches
  QWidget* searchButton = nullptr;  // the ">>>" that started it, hidden after a picker
  QString noHitMessage = {};        // shown when nothing matches ("" shows nothing)
};

// The party search for the typed text. nullopt: no hit, or the picker was
// left without a choice.
std::optional<PartyChoice> SearchParty(QWidget* owner, PartyKind kind, const QString& text,
                                       const PartySearchOptions& options = {});
// "先添加客户" / "先添加供货商": every party of the kind in the picker with its
// editor buttons.
std::optional<PartyChoice> BrowseParties(QWidget* owner, PartyKind kind);

// What a goods search or pick gave.
struct GoodsChoice {
  // One search hit taken at once, or the picker's current row for a
  // single-choice caller: rows holds that one row.
  bool single = false;
  // After the picker, for callers that take ticked goods: the ticks counted in
  // dd_spmcb (what decides between one entry row and several lines) and the
  // ticked rows of the picker's last list, in its order.
  int tickCount = 0;
  std::vector<PickedRecord> rows;
  bool Taken() const { return !rows.empty(); }
};

struct GoodsSearchOptions {
  SearchMatch match = SearchMatch::CodePrefix;
  QString orderBy = QStringLiteral("spbh,spmc");
  // true: the editors' way (ticks cleared first, the ticked rows taken after
  // the picker); false: the picker's current row (the stock window's filter).
  bool ticked = true;
  // The stock window shows the picker even for a single hit, after onOneHit
  // took the hit (its code into the filter).
  bool pickerOnOneHit = false;
  std::function<void(const PickedRecord& hit)> onOneHit;
  QWidget* nameField = nullptr;
  QWidget* searchButton = nullptr;
};

GoodsChoice SearchGoods(QWidget* owner, const QString& text,
                        const GoodsSearchOptions& options = {});

// "先添加商品": every goods item in the picker; the ticked rows are taken.
// clearTicks false keeps the ticks of an earlier pick (the outbound editor).
GoodsChoice BrowseGoods(QWidget* owner, PickerButtons buttons,
                        const QString& orderBy = QStringLiteral("spmc"), bool clearTicks = true);

// Clears every goods tick ("update dd_spmcb set sfxz= :t0").
void ClearGoodsTicks();
// The tick processing after a goods picker returned 6: the ticks counted in
// dd_spmcb (none: "至少要钩先一条记录！" and nothing taken), a pending tick
// posted, then every ticked row of the picker's list.
GoodsChoice TakeTickedGoods(Query& list);
