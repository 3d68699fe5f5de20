// The quotation list, the contract list and the contract batch window as
// kinds of their families: dd_bjhzb/dd_bjmxb/dd_bjwjb and
// dd_hthzb/dd_htmxb/dd_htwjb, their copies and their conversions into sales
// orders and contracts.
#pragma once

#include "documents/ui/DocWindowKinds.h"

const DocListKind& QuotationListKind();
const DocListKind& ContractListKind();
const DocBatchKind& ContractBatchKind();
// What deleting a quotation or a contract removes: its attachment rows,
// lines and header (the copied files stay).
const DocDeletion& QuotationDeletion();
const DocDeletion& ContractDeletion();
