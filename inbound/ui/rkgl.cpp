/*
 * Binds the document list window to the inbound note's list kind.
 */
#include "inbound/ui/rkgl.h"

#include "inbound/ui/InboundLists.h"

TFormrkgl::TFormrkgl(QWidget* parent) : TMdiChild(InboundListKind(), parent) {}
