/*
 * Binds the document picker to the purchase-line pick kind.
 */
#include "inbound/ui/dccgxx.h"

#include "inbound/ui/PurchaseLinePick.h"

TFormdccgxx::TFormdccgxx(QWidget* owner) : TDocPickForm(PurchaseLinePickKind(), owner) {}
