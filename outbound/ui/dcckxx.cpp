/*
 * Gives the shared picker window the outbound note's picker descriptor.
 */
#include "outbound/ui/dcckxx.h"

#include "outbound/ui/OutboundLists.h"

TFormdcckxx::TFormdcckxx(QWidget* owner) : TDocPickForm(OutboundPickKind(), owner) {}
