/*
 * Binds the document picker to the inbound note's pick kind.
 */
#include "inbound/ui/dcrkxx.h"

#include "inbound/ui/InboundLists.h"

TFormdcrkxx::TFormdcrkxx(QWidget* owner) : TDocPickForm(InboundPickKind(), owner) {}
