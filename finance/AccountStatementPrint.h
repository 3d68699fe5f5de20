// The print of an account statement: one page group over the statement rows
// of the work tables, written into the print buffers tb_mxb (one line per
// row, in the order the build wrote them) and tb_khb (the header: party,
// contact, period, own company). The header belongs to the printed rows:
// party and period from the rows, contact from that party's summary row.
// Each buffer is filled by one statement, however many rows are printed.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "documents/PrintBuffers.h"
#include "platform/db/Connection.h"

// Stamps the group key on the rows and fills both buffers, in one
// transaction. partyCode: that party's rows (a statement of the batch);
// nullopt: every row. False, with nothing changed, when there is no row.
bool PrepareStatementPrint(Connection& conn, const std::optional<QString>& partyCode,
                           const QDate& today, const QString& operatorName);

// The printed rows: the statement rows of partyCode (bound as :khbh), or
// every row, in entry order, with the columns the print line reads; the
// label of the total row is bound as :total.
QString StatementPrintRowsSql(bool oneParty);
// The print line of a statement row of StatementPrintRowsSql.
const PrintFields& StatementPrintLine();
