/*
 * Binds the batch window to the purchase order's shared batch descriptor.
 */
#include "purchasing/cgdztcx.h"

#include "purchasing/PurchaseOrderLists.h"

TFormcgdztcx::TFormcgdztcx(QWidget* parent) : TMdiChild(PurchaseOrderBatchKind(), parent) {}
