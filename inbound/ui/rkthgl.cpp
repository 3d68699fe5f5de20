/*
 * Binds the document list window to the inbound return's list kind.
 */
#include "inbound/ui/rkthgl.h"

#include "inbound/ui/InboundLists.h"

TFormrkthgl::TFormrkthgl(QWidget* parent) : TMdiChild(InboundReturnListKind(), parent) {}
