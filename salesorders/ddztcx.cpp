/*
 * Sets up the shared MDI batch window with the sales-order kind.
 */
#include "salesorders/ddztcx.h"

#include "salesorders/SalesOrderLists.h"

TFormddztcx::TFormddztcx(QWidget* parent) : TMdiChild(SalesOrderBatchKind(), parent) {}
