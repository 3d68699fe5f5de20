// The inbound note's editor descriptor: the goods received from a supplier,
// "RK" numbers, stock up on save, tied to one purchase order.
#pragma once

#include "documents/DocEditKind.h"

const DocEditKind& InboundKind();
