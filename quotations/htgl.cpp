/*
 * Builds the contract list window by passing its descriptor to the shared base.
 */
#include "quotations/htgl.h"

#include "quotations/QuotationLists.h"

TFormhtgl::TFormhtgl(QWidget* parent) : TMdiChild(ContractListKind(), parent) {}
