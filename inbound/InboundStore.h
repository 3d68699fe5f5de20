// The inbound note's part of the family save: stock up, the purchase
// order's received and outstanding quantities (PurchaseLinks), and the
// returned figures an inbound return records on the note.
#pragma once

#include <QString>

#include "documents/DocEditKind.h"
#include "platform/db/Connection.h"

// The save rules of the inbound descriptor: stock up, purchase progress
// re-derived, the header's remark and purchase order on every line, the
// returned figures derived again from the note's return.
DocSaveRules InboundSaveRules();
