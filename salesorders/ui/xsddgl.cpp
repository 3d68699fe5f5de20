/*
 * Supplies the shared list form with the sales order's list descriptor.
 */
#include "salesorders/ui/xsddgl.h"

#include "salesorders/ui/SalesOrderLists.h"

TFormxsddgl::TFormxsddgl(QWidget* parent) : TMdiChild(SalesOrderListKind(), parent) {}
