// The two directions of an account statement: what is owed by customers
// (receivable) and what is owed to suppliers (payable). One statement build
// serves both; everything that differs between them is data here.
#pragma once

#include <QString>

#include "finance/MoneyEntryKind.h"

struct StatementDirection {
  // The money entries taken (receipts / payments): their bz, the party kind
  // and the message for an empty party code.
  const MoneyEntryKind* money;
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
