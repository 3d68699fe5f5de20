/*
 * Calls the template registration of six subsystems, sales orders through finance, in turn; it
 * holds no state, and each call decides itself what it registers.
 */
#include "app/TemplateCatalogue.h"

#include "finance/FinanceTemplates.h"
#include "inbound/InboundTemplates.h"
#include "outbound/OutboundTemplates.h"
#include "purchasing/PurchaseOrderTemplates.h"
#include "quotations/QuotationTemplates.h"
#include "salesorders/SalesOrderTemplates.h"

void RegisterTemplates() {
  RegisterSalesOrderTemplates();
  RegisterOutboundTemplates();
  RegisterQuotationTemplates();
  RegisterPurchaseOrderTemplates();
  RegisterInboundTemplates();
  RegisterFinanceTemplates();
}
