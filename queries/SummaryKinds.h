// The sales and purchase summaries as data: one descriptor per member of the
// family TSummaryForm, which totals the stored documents of a period one row
// per group. The sales members count net of returns and total amount and
// profit in the status bar from a second query; the purchase members sum the
// grid's quantity and amount in its footer.
#pragma once

#include <QString>
#include <vector>

#include "documents/DocColumn.h"
#include "documents/DocFilter.h"
#include "platform/db/DeferredSums.h"
#include "platform/db/Query.h"
#include "shell/data/DaySums.h"
#include "shell/data/DeclaredIndexes.h"

struct SummaryKind {
  QString unit;     // "khsphz"
  QString caption;  // "客户及商品销售汇总"
  QString table;    // "dd_ckmxb"
  // Grouped by, shown first: the columns before the summed figures.
  QString keys;      // "khbh,khmc,spbh,spmc,xhgg"
  QString quantity;  // summed as expr1001: "sl-thsl"
  QString amount;    // expr1002: "je-thje"
  QString profit;    // expr1003: "(dj-jhdj)*(sl-thsl)"; "" in the purchase members
  QString orderBy;   // "spbh,spmc": the rows' order; rows tied in it come in any order
  // The keys in the order the run groups and orders by: from the first one
  // ordered by on, then those before it. The kind's summary index
  // (SummaryIndex) holds these columns in this order with the summed ones
  // riding along, so the groups come out of the index one after another,
  // unsorted: the first rows show at once and the grid reads on as it
  // scrolls, over years of lines.
  QString groupOrder;  // "spbh,spmc,xhgg,khbh,khmc"
  // Edit1 in every run (an empty text matches every row with a value in one
  // of its columns), then Edit4 where the member has it, then the dates.
  DocFilterSpec filters;
  // The field the ">>>" supplier search fills ("" none).
  QString supplierSearch;
  std::vector<DocColumn> columns;

  // Its groups are few (the salesmen), so its first screen is every group,
  // which sums every document of the period: its figures are kept summed per
  // group and day (DaySumsOf), and any period adds up those days.
  bool keptByDay = false;

  // The sales members' totals go to the status bar; the purchase members'
  // grid sums quantity and amount in its footer.
  bool TotalsInPanels() const { return !profit.isEmpty(); }
};

const SummaryKind& CustomerGoodsSales();      // TFormkhsphz 客户及商品销售汇总
const SummaryKind& CustomerSales();           // TFormckkhhzcx 客户汇总统计
const SummaryKind& GoodsSales();              // TFormsphzcx 商品出库汇总查询
const SummaryKind& SalesmanSales();           // TFormywytj 业务员销售汇总
const SummaryKind& SupplierPurchases();       // TFormgystj 供应商采购汇总
const SummaryKind& SupplierGoodsPurchases();  // TFormgyssphz 供货商及商品采购汇总
std::vector<const SummaryKind*> SummaryKinds();

// Whether the kind groups by the goods (code, name, model) first: a goods
// text then reads the distinct goods of its index (SummaryConditions).
bool GroupsByGoodsFirst(const SummaryKind& kind);

// The index the kind reads: its group order, the date, then the columns its
// figures sum; where another kind's index on the table starts with the same
// keys and holds every column it reads, that wider one is read by both.
// Named ix_<table>_summary, a key other than party and goods naming it
// (ix_dd_ckhzb_ywy_summary); read by its distinct goods when goods lead.
DeclaredIndex SummaryIndex(const SummaryKind& kind);
// The sums a kind kept by day reads: its figures per group and day of its table.
DeclaredDaySums DaySumsOf(const SummaryKind& kind);
// Registers every summary's index and kept sums with the schema.
void RegisterSummaryStorage();

// The grouped statement, grouped and ordered by groupOrder.
QString SummarySql(const SummaryKind& kind, const DocConditions& conditions);
// The totals over the same table and conditions, ungrouped: the sales
// members' amount and profit (expr1002, expr1003), the purchase members'
// quantity and amount (expr1001, expr1002).
QString SummaryTotalsSql(const SummaryKind& kind, const DocConditions& conditions);

// A goods text over the members grouped by goods first: the goods the text
// matches are found among the distinct goods (code, name, model) the lines
// carry, a few thousand where the lines are millions, read from the summary
// index by skipping each one's other lines; then only those goods' lines are
// read, through the same index in its order, so the groups still stream.
// The lines' own text condition stays: a code found through one of its names
// keeps only the lines that match. A line without a goods code would be lost
// to "code in (...)", so while any is stored the plain condition is used.
// A period read by its date index (both dates given) also keeps it, and so
// does a text that many goods records match: the plain read then finds a
// screen of groups among the first lines sooner than the distinct read ends.
// Gives the conditions the run and its totals use.
DocConditions SummaryConditions(Connection& conn, const SummaryKind& kind,
                                const DocConditions& conditions);

// The groups a summary keeps once read (about 20 MB): a far group among them
// is read on to, never grouped again by a page of its own; the goods of ten
// years are 20,000, the customer-and-goods pairs 300,000 (read by pages
// past these).
inline constexpr int kGroupsKept = 50000;

// Opens rows on the grouped rows under the conditions, read on demand and
// kept up to kGroupsKept. Gives
// the statement of their totals (SummaryTotalsSql): what the grouped rows add
// up to without reading them, for the window to count beside its first rows.
SumsStatement OpenSummary(Query& rows, const SummaryKind& kind, const DocConditions& conditions);
