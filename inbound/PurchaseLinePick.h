// The purchase-line picker's kind and what a source pick takes from it: the
// outstanding quantities of one purchase order's ticked lines become the
// inbound note's scratch lines.
#pragma once

#include <QString>
#include <optional>

#include "documents/DocHeader.h"
#include "documents/ui/DocWindowKinds.h"
#include "platform/db/Query.h"

// "采购记录查询": purchase orders of dd_cghzb/dd_cgmxb by supplier, dates and contract.
const DocPickKind& PurchaseLinePickKind();

// The source pick: the ticked purchase lines the picker hands back replace
// the inbound scratch lines under number, each with its outstanding
// quantity (TakePickedLines); returns the purchase order's header as the
// note's fields, or nothing (and changes nothing) without a line.
std::optional<DocHeader> TakePurchaseLines(Connection& conn, Query& lines, const QString& number);
