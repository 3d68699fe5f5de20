#include "inbound/ui/dccgxx.h"

#include "inbound/PurchaseLinePick.h"

TFormdccgxx::TFormdccgxx(QWidget* owner) : TDocPickForm(PurchaseLinePickKind(), owner) {}
