/*
 * Opens the outbound list window with the note's list descriptor.
 */
#include "outbound/ckgl.h"

#include "outbound/OutboundLists.h"

TFormckgl::TFormckgl(QWidget* parent) : TMdiChild(OutboundListKind(), parent) {}
