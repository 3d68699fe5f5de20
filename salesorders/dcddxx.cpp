/*
 * Sets up the shared document picker with the sales-order pick kind.
 */
#include "salesorders/dcddxx.h"

#include "salesorders/SalesOrderLists.h"

TFormdcddxx::TFormdcddxx(QWidget* owner) : TDocPickForm(SalesOrderPickKind(), owner) {}
