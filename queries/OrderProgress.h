// The progress queries: the sales-order lines with their delivered and
// outstanding quantities (derived as they are read), and the purchase-order
// lines with their stored received and outstanding quantities; each lists
// all, the finished or the outstanding lines, and turns one order's
// outstanding lines into a new outbound or inbound note (the sales order's
// through the work table dd_mxbqk).
#pragma once

#include <QString>
#include <vector>

#include "documents/DocColumn.h"
#include "documents/DocConversion.h"
#include "documents/DocFilter.h"
#include "platform/db/Connection.h"
#include "platform/db/DeferredSums.h"
#include "platform/db/Progress.h"

class Query;

// Which lines a run shows: the radio buttons 所有, 已交清 / 已采购, 未交及未交清 /
// 未采购及未采购完.
enum class ProgressView { All, Finished, Outstanding };

struct OrderProgressKind {
  QString unit;          // "ddmxcx"
  QString caption;       // the window's caption
  QString partyCaption;  // the label of the party field
  // The conversion reads the order's lines of the run from the work table,
  // filled just before it, or straight from the stored lines.
  bool convertsFromWorkTable = false;
  QString lineTable;                     // the rows' table (dd_cgmxb), or the lines as a subquery
  QString datedTable;                    // the stored lines whose date index a period counts on
  QString numberColumn;                  // ddbh or cgdh: the order the lines belong to
  QString rowsOrder;                     // the rows' order, the order number first
  QString quantityColumn, amountColumn;  // ddsl/ddje or sl/je
  QString viewCaptions[3];               // the radio buttons, in ProgressView order
  QString totalsCaptions[4];             // quantity, amount, delivered, outstanding
  QString convertCaption;                // the conversion button
  std::vector<DocColumn> columns;
  DocFilterSpec filters;
  // The outstanding lines of one order into the target editor's scratch
  // lines, and the editor (by unit) that shows them.
  DocConversion conversion;
  QString editorUnit;
  bool supplier = false;  // the party lookup searches suppliers
};

const OrderProgressKind& OrderDeliveryProgress();
const OrderProgressKind& PurchaseExecution();

struct ProgressTotals {
  double quantity = 0, amount = 0, delivered = 0, outstanding = 0;
};

class OrderProgressStore {
 public:
  OrderProgressStore(Connection& conn, const OrderProgressKind& kind);

  // Before a sales order's conversion: dd_mxbqk is emptied and filled with
  // the order's lines that the run's conditions select, as the rows show
  // them, in one transaction. progress hears of the fill.
  void FillWorkTable(const DocConditions& conditions, const QString& number,
                     ProgressSink& progress);
  // The conditions as the rows' statements read their period (PeriodRead).
  DocConditions PeriodOf(const DocConditions& conditions) const;
  // The rows the conditions select in view, in order-number order, and their totals.
  QString RowsSql(const DocConditions& conditions, ProgressView view) const;
  Params RowsParams(const DocConditions& conditions) const;
  // The totals of the same rows: expr1001 quantity, expr1002 amount,
  // expr1003 delivered, expr1004 outstanding.
  SumsStatement TotalsStatement(const DocConditions& conditions, ProgressView view) const;
  ProgressTotals Totals(const DocConditions& conditions, ProgressView view);

 private:
  QString Where(const DocConditions& conditions, ProgressView view) const;

  Connection& conn_;
  const OrderProgressKind& kind_;
};
