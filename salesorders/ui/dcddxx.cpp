/*
 * Supplies the shared picker form with the sales order's picker descriptor.
 */
#include "salesorders/ui/dcddxx.h"

#include "salesorders/ui/SalesOrderLists.h"

TFormdcddxx::TFormdcddxx(QWidget* owner) : TDocPickForm(SalesOrderPickKind(), owner) {}
