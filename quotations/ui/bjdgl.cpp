/*
 * Builds the quotation list window by passing its descriptor to the shared base.
 */
#include "quotations/ui/bjdgl.h"

#include "quotations/ui/QuotationLists.h"

TFormbjdgl::TFormbjdgl(QWidget* parent) : TMdiChild(QuotationListKind(), parent) {}
