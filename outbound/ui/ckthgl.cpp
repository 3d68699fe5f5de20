/*
 * Gives the shared list window the outbound return's list descriptor.
 */
#include "outbound/ui/ckthgl.h"

#include "outbound/ui/OutboundLists.h"

TFormckthgl::TFormckthgl(QWidget* parent) : TMdiChild(OutboundReturnListKind(), parent) {}
