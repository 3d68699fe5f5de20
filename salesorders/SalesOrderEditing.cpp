// TEMPORARY SHIM until the editor window TFormxzdd is on main: the stored
// order's lines go into the scratch table (the load protocol's store part);
// no window is shown.
#include "salesorders/SalesOrderEditing.h"

#include "salesorders/SalesOrderStore.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

void OpenNewSalesOrder(QWidget*) {}

void OpenStoredSalesOrder(QWidget*, const QString& number) {
  SalesOrderStore(dbhouse->adoconn, *AppGlobal).LoadLines(number);
}
