#include "app/SubsystemCatalogue.h"

#include "documents/DocPartyTuples.h"
#include "finance/FinanceTemplates.h"
#include "inbound/InboundTemplates.h"
#include "outbound/OutboundTemplates.h"
#include "purchasing/PurchaseOrderTemplates.h"
#include "queries/SummaryKinds.h"
#include "quotations/QuotationTemplates.h"
#include "salesorders/SalesOrderTemplates.h"

void RegisterSubsystems() {
  RegisterPartyTupleIndexes();
  RegisterSummaryIndexes();
  RegisterSalesOrderTemplates();
  RegisterOutboundTemplates();
  RegisterQuotationTemplates();
  RegisterPurchaseOrderTemplates();
  RegisterInboundTemplates();
  RegisterFinanceTemplates();
}
