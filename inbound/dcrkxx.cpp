/*
 * Binds the document picker to the inbound note's pick kind.
 */
#include "inbound/dcrkxx.h"

#include "inbound/InboundLists.h"

TFormdcrkxx::TFormdcrkxx(QWidget* owner) : TDocPickForm(InboundPickKind(), owner) {}
