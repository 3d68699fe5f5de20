/*
 * Opens the return list window with the outbound return's descriptor.
 */
#include "outbound/ckthgl.h"

#include "outbound/OutboundLists.h"

TFormckthgl::TFormckthgl(QWidget* parent) : TMdiChild(OutboundReturnListKind(), parent) {}
