// The sales order's list, picker and batch windows as kinds of their
// families: dd_hzb/dd_mxb/dd_wjb, the money entries by qkdh, the captions.
#pragma once

#include "documents/ui/DocWindowKinds.h"

const DocListKind& SalesOrderListKind();
const DocPickKind& SalesOrderPickKind();
const DocBatchKind& SalesOrderBatchKind();
// What deleting a sales order removes: its attachment rows, lines, header and
// the money entries booked against it.
const DocDeletion& SalesOrderDeletion();
