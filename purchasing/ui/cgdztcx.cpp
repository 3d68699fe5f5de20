/*
 * Hands the purchase order's batch descriptor to the shared batch skeleton.
 */
#include "purchasing/ui/cgdztcx.h"

#include "purchasing/ui/PurchaseOrderLists.h"

TFormcgdztcx::TFormcgdztcx(QWidget* parent) : TMdiChild(PurchaseOrderBatchKind(), parent) {}
