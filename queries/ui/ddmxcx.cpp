/*
 * Runs the order-progress skeleton on OrderDeliveryProgress(), adding nothing of its own.
 */
#include "queries/ui/ddmxcx.h"

TFormddmxcx::TFormddmxcx(QWidget* parent) : TMdiChild(OrderDeliveryProgress(), parent) {}
