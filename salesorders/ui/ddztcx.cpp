/*
 * Supplies the shared batch form with the sales order's batch descriptor.
 */
#include "salesorders/ui/ddztcx.h"

#include "salesorders/ui/SalesOrderLists.h"

TFormddztcx::TFormddztcx(QWidget* parent) : TMdiChild(SalesOrderBatchKind(), parent) {}
