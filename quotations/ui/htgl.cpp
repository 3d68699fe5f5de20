/*
 * Builds the contract list window by passing its descriptor to the shared base.
 */
#include "quotations/ui/htgl.h"

#include "quotations/ui/QuotationLists.h"

TFormhtgl::TFormhtgl(QWidget* parent) : TMdiChild(ContractListKind(), parent) {}
