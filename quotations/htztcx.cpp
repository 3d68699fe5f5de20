/*
 * Builds the contract batch window by passing its descriptor to the shared base.
 */
#include "quotations/htztcx.h"

#include "quotations/QuotationLists.h"

TFormhtztcx::TFormhtztcx(QWidget* parent) : TMdiChild(ContractBatchKind(), parent) {}
