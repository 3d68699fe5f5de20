/*
 * Runs the start-up registrations of the document subsystems: first the party indexes and the
 * summary storage, then one ticked-headers index for each document kind in the list, and last the
 * print templates. It keeps no state, and a document kind missing from the loop gets no such index
 * from here.
 */
#include "app/SubsystemCatalogue.h"

#include "documents/DocBatchStore.h"
#include "documents/DocPartyTuples.h"
#include "finance/FinanceTemplates.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundTemplates.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundTemplates.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/PurchaseOrderTemplates.h"
#include "queries/SummaryKinds.h"
#include "quotations/QuotationKinds.h"
#include "quotations/QuotationTemplates.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/SalesOrderTemplates.h"

void RegisterSubsystems() {
  RegisterPartyTupleIndexes();
  RegisterSummaryStorage();
  // The kinds with a batch window.
  for (const DocEditKind* doc :
       {&SalesOrderKind(), &OutboundKind(), &PurchaseOrderKind(), &InboundKind(), &ContractKind()})
    RegisterTickedHeadersIndex(*doc);
  RegisterSalesOrderTemplates();
  RegisterOutboundTemplates();
  RegisterQuotationTemplates();
  RegisterPurchaseOrderTemplates();
  RegisterInboundTemplates();
  RegisterFinanceTemplates();
}
