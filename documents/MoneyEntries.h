// The money entries booked against a sales order or a purchase order
// (dd_hkb rows whose qkdh names it): what its saves record as paid and
// unpaid, and the first entry that its editor shows as the deposit.
#pragma once

#include <QString>
#include <optional>

#include "platform/db/Connection.h"

// Adds yfkje (the entries' sum) and wfkje (amount less that sum), each
// rounded to two decimals, to a header row. The entries are only read.
void AddPaidFigures(Connection& conn, const QString& number, double amount, Params& header);
// The amount of the document's earliest entry (lowest zddh), none without one.
std::optional<double> FirstMoneyEntry(Connection& conn, const QString& number);
