/*
 * Builds the quotation list window by passing its descriptor to the shared base.
 */
#include "quotations/bjdgl.h"

#include "quotations/QuotationLists.h"

TFormbjdgl::TFormbjdgl(QWidget* parent) : TMdiChild(QuotationListKind(), parent) {}
