// The purchase order's list and batch windows as kinds of their families:
// dd_cghzb/dd_cgmxb/dd_cgwjb, the supplier, the money entries by qkdh, the
// conversion into an inbound note.
#pragma once

#include "documents/ui/DocWindowKinds.h"

const DocListKind& PurchaseOrderListKind();
const DocBatchKind& PurchaseOrderBatchKind();
// What the list's "删除" removes: the attachment rows, the money entries
// booked against the purchase order, its lines and its header. Inbound notes
// that name it are left as they are.
const DocDeletion& PurchaseOrderDeletion();
// What the batch window's "批量删除" removes: attachment rows, lines and
// header; the money entries stay.
const DocDeletion& PurchaseOrderBatchDeletion();
