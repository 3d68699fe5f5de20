// The two directions of an account statement: what is owed by customers
// (receivable) and what is owed to suppliers (payable). One statement build
// serves both; everything that differs between them is data here.
#pragma once

#include <QString>

#include "masterdata/PartyKind.h"

struct StatementDirection {
  PartyKind party;
  QString emptyCodeMessage;   // "客户编号不能为空！"
  QString moneyKind;          // bz of the money entries taken: "应收款" / "应付款"
  QString headerTable;        // goods notes' headers (opening balance)
  QString returnHeaderTable;  // return notes' headers (opening balance)
  QString lineTable;          // goods lines of the period
  QString returnLineTable;    // return lines of the period
  QString numberColumn;       // the note's own number, copied into djh
  QString moneyMarker;        // spmc of a money row
  QString lateMoneyMarker;    // spmc of a money row placed after the goods months
  QString partyTable;         // the master table whose contact the summary row shows
  QString partyCodeColumn;
  QString partyNameColumn;
};

const StatementDirection& ReceivableDirection();
const StatementDirection& PayableDirection();
