/*
 * Runs the line-query skeleton on PurchaseLineQuery(), with no handlers of its own.
 */
#include "queries/ui/cgmxcx.h"

TFormcgmxcx::TFormcgmxcx(QWidget* parent) : TMdiChild(PurchaseLineQuery(), parent) {}
