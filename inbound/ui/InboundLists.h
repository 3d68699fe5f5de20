// The inbound note's list, picker and batch windows and the inbound
// return's list as kinds of their families: dd_rkhzb/dd_rkmxb and
// dd_rkhzbth/dd_rkmxbth by ddbh, the supplier, and the deletes that move the
// stock back and re-derive the figures their saves fed.
#pragma once

#include "documents/ui/DocWindowKinds.h"

const DocListKind& InboundListKind();
const DocPickKind& InboundPickKind();
const DocBatchKind& InboundBatchKind();
// What deleting an inbound note does: its lines leave the stock, its lines
// and header go, and its purchase order's lines of those goods are
// re-derived from the inbound lines that remain (none: nothing received).
const DocDeletion& InboundDeletion();

const DocListKind& InboundReturnListKind();
// What deleting an inbound return does: the stock it took out comes back,
// its lines and header go, then its note's returned figures (every line and
// the header, 0 without a return) are derived again; the purchase order
// behind the note is not touched.
const DocDeletion& InboundReturnDeletion();
