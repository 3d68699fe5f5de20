/*
 * Hands PurchaseExecution() to the order-progress skeleton; the class overrides none of it.
 */
#include "queries/ui/cgqkcx.h"

TFormcgqkcx::TFormcgqkcx(QWidget* parent) : TMdiChild(PurchaseExecution(), parent) {}
