/*
 * Binds the list window to the purchase order's shared list descriptor.
 */
#include "purchasing/cggl.h"

#include "purchasing/PurchaseOrderLists.h"

TFormcggl::TFormcggl(QWidget* parent) : TMdiChild(PurchaseOrderListKind(), parent) {}
