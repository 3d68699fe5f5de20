/*
 * Configures the summary skeleton with SupplierGoodsPurchases(), which must outlive the window's
 * reference.
 */
#include "queries/ui/gyssphz.h"

TFormgyssphz::TFormgyssphz(QWidget* parent) : TMdiChild(SupplierGoodsPurchases(), parent) {}
