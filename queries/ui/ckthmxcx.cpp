/*
 * Hands OutboundReturnLineQuery() to the line-query skeleton and adds no handlers.
 */
#include "queries/ui/ckthmxcx.h"

TFormckthmxcx::TFormckthmxcx(QWidget* parent) : TMdiChild(OutboundReturnLineQuery(), parent) {}
