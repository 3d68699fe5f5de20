// A party text over the document headers of every date, read through the
// distinct party columns the headers carry: a few thousand combinations of
// code, name, initials and phone, where the headers are hundreds of thousands.
// The combinations are read from the header's party index
// (ix_<header>_party: khmc,khbh,pyzjh,lxdh, the date and the figures),
// skipping each one's documents, the text is matched against them, and the
// headers of the matching ones are found through the same index. The rows and
// totals are those of the plain condition on the headers' own columns: the
// index tells combinations apart by the columns' collation, which folds
// ASCII letter case alone, as like() does, so headers of one combination
// match the text alike.
#pragma once

#include "documents/DocFilter.h"

// Whether the conditions are read so: a party text over the columns of the
// party index, its dates not bounding both sides (a period's headers are read
// through the date index, with the text tested on each).
bool ReadsPartyTuples(const DocConditions& c);

// The totals of the headers under the conditions: the quantity as expr1001,
// the amount as expr1002, the count of headers as expr1003 and the table's
// last row id (about its number of headers) as expr1004.
QString PartyTupleTotalsSql(const QString& table, const QString& qty, const QString& amount,
                            const DocConditions& c);

// The headers under the conditions in orderBy, found by their row ids and
// sorted: for a text that few headers match, whose first screen the plain
// condition finds only after testing many of the years' headers.
QString PartyTupleListSql(const QString& table, const DocConditions& c, const QString& orderBy);

// Registers each header's party index with the schema: the party columns the
// combinations are read by, then the header's date index columns (the date
// and the figures riding along), read by its distinct combinations.
void RegisterPartyTupleIndexes();

// Whether a list of found headers, out of about all, is read by their row ids
// (PartyTupleListSql) rather than by the plain condition in the list's order.
// The plain condition tests about 256 * all / found headers for its first
// screen; the row ids read and sort every found header, each costing about
// eight tested ones: found * found <= 32 * all.
bool ListsByRowIds(qint64 found, qint64 all);
