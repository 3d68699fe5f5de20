/*
 * Opens the note picker with the outbound note's picker descriptor.
 */
#include "outbound/dcckxx.h"

#include "outbound/OutboundLists.h"

TFormdcckxx::TFormdcckxx(QWidget* owner) : TDocPickForm(OutboundPickKind(), owner) {}
