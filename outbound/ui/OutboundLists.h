// The outbound note's list, picker and batch windows and the outbound
// return's list as kinds of their families: dd_ckhzb/dd_ckmxb/dd_ckwjb and
// dd_ckhzbth/dd_ckmxbth by xsdh, the captions, and the deletes that give the
// stock back and re-derive the figures their saves fed.
#pragma once

#include "documents/ui/DocWindowKinds.h"

const DocListKind& OutboundListKind();
const DocPickKind& OutboundPickKind();
const DocBatchKind& OutboundBatchKind();
// What deleting an outbound note does: refused while a return names it;
// otherwise the stock of its lines back, its attachment rows (the copies stay
// on disk), lines and header gone, then the order's delivered quantities and
// shipped amount derived again from the notes that remain.
const DocDeletion& OutboundDeletion();

const DocListKind& OutboundReturnListKind();
// What deleting an outbound return does: the stock it brought back goes out
// again, its lines and header go, then its note's returned figures (every
// line and the header, 0 without a return) and the order's shipped amount
// are derived again.
const DocDeletion& OutboundReturnDeletion();
