// The money register's queries: a direction's entries under the party-name
// text and date range of a register tab, and the period's totals, which both
// use the same conditions whichever tab asks.
#pragma once

#include <QString>

#include "documents/DocFilter.h"
#include "finance/MoneyEntryKind.h"

class Query;

// A tab's filter fields as typed.
struct MoneyFilter {
  QString partyName;  // matched as a substring of khmc
  QString from;       // djrq>=, "yyyy-MM-dd"; empty: no lower bound
  QString to;         // djrq<=; empty: no upper bound
};

// The conditions of a filter; a Refusal naming a date text that is no date.
DocConditions MoneyConditions(const MoneyFilter& filter);

// Opens list on the kind's entries under the typed conditions, by entry
// number, and returns the conditions it read them with: a period over years
// is read in the number's order, the dates tested on each entry, as the
// cleared dates are (documents/DocPeriod.h). The totals take those.
DocConditions OpenMoneyList(Query& list, const MoneyEntryKind& kind, const DocConditions& typed);

// The status bar's figures: the receipts' and payments' sums under the same
// conditions (0 for none) and the balance, receipts less payments, of the two
// sums as shown (plain number text).
struct MoneyTotals {
  double receipts = 0;
  double payments = 0;
  double balance = 0;
};
MoneyTotals MoneyRegisterTotals(Connection& conn, const DocConditions& conditions);
