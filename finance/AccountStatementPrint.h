// The print of an account statement: one page group over the statement rows
// of the work tables, written into the print buffers tb_mxb (one line per
// row, in the order the build wrote them) and tb_khb (the header: party,
// contact, period, own company). The header belongs to the printed rows:
// party and period from the rows, contact from that party's summary row.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/Connection.h"

// Stamps the group key on the rows and fills both buffers, in one
// transaction. partyCode: that party's rows (a statement of the batch);
// nullopt: every row. False, with nothing changed, when there is no row.
bool PrepareStatementPrint(Connection& conn, const std::optional<QString>& partyCode,
                           const QDate& today, const QString& operatorName);
