/*
 * Builds the contract batch window by passing its descriptor to the shared base.
 */
#include "quotations/ui/htztcx.h"

#include "quotations/ui/QuotationLists.h"

TFormhtztcx::TFormhtztcx(QWidget* parent) : TMdiChild(ContractBatchKind(), parent) {}
