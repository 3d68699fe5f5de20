/*
 * Hands the purchase order's list descriptor to the shared list skeleton.
 */
#include "purchasing/ui/cggl.h"

#include "purchasing/ui/PurchaseOrderLists.h"

TFormcggl::TFormcggl(QWidget* parent) : TMdiChild(PurchaseOrderListKind(), parent) {}
