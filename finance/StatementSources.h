// What an account statement is composed of, read from the documents and the
// money entries of the direction: the sums before the period, the period's
// goods lines, return lines and money entries, and the party's contact.
#pragma once

#include <QDate>
#include <QString>

#include "finance/StatementComposer.h"
#include "finance/StatementDirection.h"
#include "platform/db/Connection.h"

// The contact person and phone of a party's master record (the first by
// entry order); empty texts when there is none.
struct PartyContact {
  QString person;  // lxr
  QString phone;   // lxdh
};

// One party's inputs, found by its code (the code column's comparison: ASCII
// letters in either case).
StatementInputs ReadStatementInputs(Connection& conn, const StatementDirection& direction,
                                    const QString& code, const QDate& start, const QDate& end);

PartyContact ReadPartyContact(Connection& conn, const StatementDirection& direction,
                              const QString& code);
