/*
 * Binds the document list window to the inbound note's list kind.
 */
#include "inbound/rkgl.h"

#include "inbound/InboundLists.h"

TFormrkgl::TFormrkgl(QWidget* parent) : TMdiChild(InboundListKind(), parent) {}
