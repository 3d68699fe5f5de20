/*
 * Hands OrderLineQuery() to the line-query skeleton; the class adds nothing itself.
 */
#include "queries/ui/xsddmxcx.h"

TFormxsddmxcx::TFormxsddmxcx(QWidget* parent) : TMdiChild(OrderLineQuery(), parent) {}
