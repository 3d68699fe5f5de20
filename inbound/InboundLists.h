// The inbound note's list and batch windows as kinds of their families:
// dd_rkhzb/dd_rkmxb, the supplier, the delete that takes the note out of
// stock and gives its purchase order's lines back.
#pragma once

#include "documents/ui/DocWindowKinds.h"

const DocListKind& InboundListKind();
const DocBatchKind& InboundBatchKind();
// What deleting an inbound note does: its lines leave the stock, its lines
// and header go, and its purchase order's lines of those goods are
// re-derived from the inbound lines that remain (none: nothing received).
const DocDeletion& InboundDeletion();
