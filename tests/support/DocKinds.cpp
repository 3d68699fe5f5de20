#include "support/DocKinds.h"

#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "purchasing/PurchaseOrderKind.h"
#include "quotations/QuotationKinds.h"
#include "salesorders/SalesOrderKind.h"

const std::vector<KindCase>& EveryKind() {
  static const std::vector<KindCase> kinds{
      {"SalesOrder", &SalesOrderKind}, {"Quotation", &QuotationKind},
      {"Contract", &ContractKind},     {"PurchaseOrder", &PurchaseOrderKind},
      {"Outbound", &OutboundKind},     {"OutboundReturn", &OutboundReturnKind, true},
      {"Inbound", &InboundKind},       {"InboundReturn", &InboundReturnKind, true},
  };
  return kinds;
}
