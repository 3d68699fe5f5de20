/*
 * Hands QuotationLineQuery() to the line-query skeleton; the class adds nothing itself.
 */
#include "queries/ui/bjmxcx.h"

TFormbjmxcx::TFormbjmxcx(QWidget* parent) : TMdiChild(QuotationLineQuery(), parent) {}
