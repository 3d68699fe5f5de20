// The outbound note's list, picker and batch windows as kinds of their
// families: dd_ckhzb/dd_ckmxb/dd_ckwjb by xsdh, the captions, and the delete
// that gives the stock back and re-derives the order's figures.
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
