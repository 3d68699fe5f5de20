// The goods statements: the outbound-note lines of a period per customer, or
// the purchase-order lines per supplier, listed over the filter fields and
// printed as one section per party with its totals in figures and words.
#pragma once

#include <QString>

#include "documents/DocFilter.h"
#include "documents/PrintBuffers.h"
#include "platform/db/Connection.h"
#include "platform/db/DeferredSums.h"

class Query;

// What sets the two statements apart: tables, number column, captions, template.
struct GoodsStatementKind {
  QString unit;            // "ckddgl"
  QString caption;         // the window's caption
  QString partyCaption;    // the label of the party field
  QString partyCodeTitle;  // the first three grid titles
  QString partyNameTitle;
  QString numberTitle;
  QString lineTable;     // dd_ckmxb
  QString headerTable;   // dd_ckhzb
  QString numberColumn;  // xsdh: the note number of lines and headers, and their order
  QString templateFile;  // sdgdz
  DocFilterSpec filters;
};

const GoodsStatementKind& OutboundGoodsStatement();
const GoodsStatementKind& PurchaseGoodsStatement();

class GoodsStatementStore {
 public:
  GoodsStatementStore(Connection& conn, const GoodsStatementKind& kind);

  // The conditions as the lines' statements read their period (PeriodRead).
  DocConditions PeriodOf(const DocConditions& c) const;

  // The lines the conditions select, in note-number order.
  QString LinesSql(const DocConditions& c) const;

  // The quantity (expr1001) and amount (expr1002) totals of the same lines.
  SumsStatement LineTotals(const DocConditions& c) const;

  // Empties tb_khb and tb_mxb and writes the statement of lines, in the
  // order they stand in (a title sort included): one tb_mxb row a line; one
  // tb_khb row a party code (letter case aside), in the order of each party's
  // lowest note number, with the party data of that note's header and the
  // sums of the party's lines written here, so the totals always add up to
  // the printed lines. Runs lines' own statement, in one transaction of one
  // statement per buffer; lines is left on its last row.
  void FillPrintBuffers(Query& lines, const QString& operatorName, const PrintCompany& company);

 private:
  Connection& conn_;
  const GoodsStatementKind& kind_;
};
