// The document lists' query: the list of headers and, from a second query
// with the same conditions and values, the totals of exactly those rows.
#pragma once

#include "documents/DocEditKind.h"
#include "documents/DocFilter.h"
#include "platform/db/Query.h"

struct DocTotals {
  double quantity = 0;
  double amount = 0;
};

// Opens list on the rows of table under the conditions, in orderBy, and sums
// the quantity and amount columns over the same rows on totals (closed again).
DocTotals OpenListWithTotals(Query& list, Query& totals, const QString& table,
                             const QString& qtyColumn, const QString& amountColumn,
                             const DocConditions& conditions, const QString& orderBy);

// The same over the kind's headers, in its list order; a party text over the
// years is read through the headers' party combinations (DocPartyTuples.h).
DocTotals OpenDocList(Query& list, Query& totals, const DocEditKind& doc,
                      const DocConditions& conditions);

// Opens lines on the stored lines of one document, in entry order ("" shows none).
void OpenDocLines(Query& lines, const QString& table, const QString& numberColumn,
                  const QString& number);
