/*
 * Hands the sales order's list descriptor to the shared list form.
 */
#include "salesorders/xsddgl.h"

#include "salesorders/SalesOrderLists.h"

TFormxsddgl::TFormxsddgl(QWidget* parent) : TMdiChild(SalesOrderListKind(), parent) {}
