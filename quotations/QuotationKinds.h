// The editor descriptors of quotations ("BJ", remembered prices, terms and
// the salesman's phone on the print) and contracts ("HT", the contract
// number, delivery date and place, both parties' bank data on the print).
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& QuotationKind();
const DocEditKind& ContractKind();
