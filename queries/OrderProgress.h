// The progress queries: the sales-order lines with their delivered and
// outstanding quantities (rebuilt into the work table dd_mxbqk), and the
// purchase-order lines with their stored received and outstanding
// quantities; each lists all, the finished or the outstanding lines, and
// turns one order's outstanding lines into a new outbound or inbound note.
#pragma once

#include <QString>
#include <vector>

#include "documents/DocColumn.h"
#include "documents/DocConversion.h"
#include "documents/DocFilter.h"
#include "platform/db/Connection.h"
#include "platform/db/Progress.h"

class Query;

// Which lines a run shows: the radio buttons 所有, 已交清 / 已采购, 未交及未交清 /
// 未采购及未采购完.
enum class ProgressView { All, Finished, Outstanding };

struct OrderProgressKind {
  QString unit;          // "ddmxcx"
  QString caption;       // the window's caption
  QString partyCaption;  // the label of the party field
  // The rows come from the work table rebuilt from the order lines by each
  // run, or straight from the stored lines.
  bool rebuildsWorkTable = false;
  QString lineTable;     // dd_mxb or dd_cgmxb
  QString numberColumn;  // ddbh or cgdh: the order the lines belong to, and their order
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

  // The run's rows: for the sales orders, dd_mxbqk is first emptied and
  // filled with the order lines the conditions select (outstanding :=
  // ordered - delivered, not below 0; empty numbers as 0) in one statement
  // and one transaction. progress hears of the rebuild.
  void Run(const DocConditions& conditions, ProgressSink& progress);
  // The rows of the last run in view, in order-number order, and their totals.
  QString RowsSql(const DocConditions& conditions, ProgressView view) const;
  Params RowsParams(const DocConditions& conditions) const;
  ProgressTotals Totals(const DocConditions& conditions, ProgressView view);

 private:
  QString Where(const DocConditions& conditions, ProgressView view) const;

  Connection& conn_;
  const OrderProgressKind& kind_;
};
