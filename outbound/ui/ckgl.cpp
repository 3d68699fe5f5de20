/*
 * Gives the shared list window the outbound note's list descriptor.
 */
#include "outbound/ui/ckgl.h"

#include "outbound/ui/OutboundLists.h"

TFormckgl::TFormckgl(QWidget* parent) : TMdiChild(OutboundListKind(), parent) {}
