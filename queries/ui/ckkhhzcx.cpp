/*
 * Configures the summary skeleton with CustomerSales(), held by reference and so outliving the
 * window.
 */
#include "queries/ui/ckkhhzcx.h"

TFormckkhhzcx::TFormckkhhzcx(QWidget* parent) : TMdiChild(CustomerSales(), parent) {}
