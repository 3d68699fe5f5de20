// Documents of varied parties, and the party texts an operator types, to
// compare a party text looked up in the party table with the same text
// matched against the documents' own copied party columns.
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
// The party "D99" is deleted from the party tables after its documents were
// saved: its documents are found by its code only (no text but its code and
// "%", "_" matches its name, initials or phone).
void StorePartyDocuments(TestShop& shop, Connection& db, const DocEditKind& kind);
// The same for every kind given, the deleted party removed once at the end.
void StorePartyDocuments(TestShop& shop, Connection& db,
                         const std::vector<const DocEditKind*>& kinds);

// Empty, code prefixes of either case, a deleted party's code, name middles,
// initials, phone starts and middles, "%", "_", a party without documents and
// a text nothing matches.
QStringList PartyTexts();

// Every row of sql under conditions, each row's columns joined by "|".
QStringList RowsOf(Connection& db, const QString& sql, const DocConditions& conditions);
