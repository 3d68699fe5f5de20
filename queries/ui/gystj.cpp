/*
 * Configures the summary skeleton with SupplierPurchases(), kept by reference, not copied.
 */
#include "queries/ui/gystj.h"

TFormgystj::TFormgystj(QWidget* parent) : TMdiChild(SupplierPurchases(), parent) {}
