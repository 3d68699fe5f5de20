// Documents of varied parties, and the party texts an operator types, to
// compare what a list, picker or batch window finds by a party text with
// the plain condition on the documents' own copied party columns.
#pragma once

#include <QString>
#include <QStringList>

#include "documents/DocEditKind.h"
#include "documents/DocFilter.h"
#include "support/TestShop.h"

// Customers and suppliers of the same codes: names with "%", "_", letters of
// both cases and spaces, initials from the names, phones, one party without
// documents; two documents of kind for each party that has some, of
// different dates and figures (a return kind: each of a note stored for it).
// After the documents were saved, the party "D99" is deleted from the party
// tables and "R05" (北京华天, 010-1234) renamed to 南京华地 with another
// phone. "N07" (未登记华行) never was in the party tables, nor "q7", whose
// documents copy Q7's name and phone under the code in lower case. Of the
// documents of "Z01" one has no phone (null), the other neither name nor
// initials (null); one document of "Z02" has all four party columns null.
// "E01" and "E02" have names that differ in the case of a letter beyond ASCII.
void StorePartyDocuments(TestShop& shop, Connection& db, const DocEditKind& kind);
// The same for every kind given, the parties changed once at the end.
void StorePartyDocuments(TestShop& shop, Connection& db,
                         const std::vector<const DocEditKind*>& kinds);

// Code prefixes of either case, a deleted party's code, name middles,
// initials, phone starts and middles, "%", "_", a renamed party's old and
// new name, initials and phone, the texts of a party never stored, a party
// without documents and a text nothing matches (no empty text).
QStringList PartyTexts();

// Every row of sql under conditions, each row's columns joined by "|".
QStringList RowsOf(Connection& db, const QString& sql, const DocConditions& conditions);
