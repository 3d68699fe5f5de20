// The inbound note's part of the family save: stock up, the purchase
// order's received and outstanding quantities (PurchaseLinks), and the
// returned figures an inbound return records on the note.
#pragma once

#include <QString>
#include <optional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

// The save rules of the inbound descriptor: stock up, purchase progress
// re-derived, the header's remark and purchase order on every line, the
// returned figures derived again from the note's return.
DocSaveRules InboundSaveRules();

// The source pick from the purchase-line picker: the ticked purchase lines it
// hands back replace the inbound scratch lines under number, each with its
// outstanding quantity (TakePickedLines); returns the purchase order's header
// as the note's fields, or nothing (and changes nothing) without a line.
std::optional<DocHeader> TakePurchaseLines(Connection& conn, Query& lines, const QString& number);
