/*
 * Hands ContractLineQuery() to the line-query skeleton; the class overrides nothing.
 */
#include "queries/ui/htmxcx.h"

TFormhtmxcx::TFormhtmxcx(QWidget* parent) : TMdiChild(ContractLineQuery(), parent) {}
