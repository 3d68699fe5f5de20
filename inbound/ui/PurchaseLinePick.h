// The purchase-line picker's kind: purchase orders and their lines by
// supplier, dates and contract (the inbound note's source pick takes the
// ticked lines through TakePurchaseLines, inbound/InboundStore.h).
#pragma once

#include "documents/ui/DocWindowKinds.h"

// "采购记录查询": purchase orders of dd_cghzb/dd_cgmxb by supplier, dates and contract.
const DocPickKind& PurchaseLinePickKind();
