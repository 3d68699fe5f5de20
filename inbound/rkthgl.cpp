/*
 * Binds the document list window to the inbound return's list kind.
 */
#include "inbound/rkthgl.h"

#include "inbound/InboundLists.h"

TFormrkthgl::TFormrkthgl(QWidget* parent) : TMdiChild(InboundReturnListKind(), parent) {}
