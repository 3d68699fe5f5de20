// The line-detail queries as data: one descriptor per member of the family
// TDocLineQueryForm, which lists the stored lines of one document kind within
// a date range and under optional filters, with the total quantity and amount
// of exactly those lines.
#pragma once

#include <QString>
#include <vector>

#include "documents/DocColumn.h"
#include "documents/DocFilter.h"
#include "masterdata/PartyKind.h"
#include "platform/db/DeferredSums.h"
#include "platform/db/Query.h"

struct LineQueryKind {
  QString unit;          // "xsddmxcx"
  QString caption;       // "订单明细查询"
  QString table;         // "dd_mxb"
  QString qtyColumn;     // "ddsl"
  QString amountColumn;  // "ddje"
  QString orderBy;       // "ddbh"
  QString quantityCaption = QStringLiteral("总数量");
  QString amountCaption = QStringLiteral("总金额");
  // The party condition in every run (Edit4, lines without any party never
  // listed), then the optional conditions in the order they are appended.
  DocFilterSpec filters;
  // The ">>>" party search: whom it looks for, how it matches (code by prefix;
  // name and initials by substring or by prefix), what one hit or a pick
  // writes into the field, and whether no hit leaves the focus in the field.
  PartyKind party = PartyKind::Customer;
  bool searchNameAnywhere = false;
  bool searchTakesCode = false;
  bool noHitStaysInField = false;
  std::vector<DocColumn> columns;
};

const LineQueryKind& OrderLineQuery();           // TFormxsddmxcx 订单明细查询
const LineQueryKind& QuotationLineQuery();       // TFormbjmxcx 报价单明细查询
const LineQueryKind& ContractLineQuery();        // TFormhtmxcx 合同明细查询
const LineQueryKind& PurchaseLineQuery();        // TFormcgmxcx 采购明细查询
const LineQueryKind& InboundLineQuery();         // TFormrkmxcx 入库明细查询
const LineQueryKind& OutboundLineQuery();        // TFormckmxcx 出库明细查询
const LineQueryKind& OutboundReturnLineQuery();  // TFormckthmxcx 销售出库退货明细查询
std::vector<const LineQueryKind*> LineQueryKinds();

// Opens lines on the kind's lines under the conditions, in its order, and
// gives the statement that sums exactly those lines' quantity (expr1001) and
// amount (expr1002), for the window to count beside them.
SumsStatement RunLineQuery(Query& lines, const LineQueryKind& kind,
                           const DocConditions& conditions);
