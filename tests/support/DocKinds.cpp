/*
 * Supplies the table that tests parameterised by document kind run over, and the fixture method
 * that depends on the chosen row. A row pairs a kind's name with functions giving its
 * descriptions, which a test calls through GetParam().
 */
#include "support/DocKinds.h"

#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/InboundLists.h"
#include "inbound/ui/PurchaseLinePick.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/OutboundLists.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/ui/PurchaseOrderLists.h"
#include "quotations/QuotationKinds.h"
#include "quotations/ui/QuotationLists.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"

const std::vector<KindCase>& EveryKind() {
  // Built at the first call, so it does not depend on the order in which other statics are set up.
  // Trailing members left out take KindCase's defaults: Quotation has neither picker nor batch
  // window.
  static const std::vector<KindCase> kinds{
      {"SalesOrder", &SalesOrderKind, &SalesOrderListKind, &SalesOrderPickKind,
       &SalesOrderBatchKind},
      {"Quotation", &QuotationKind, &QuotationListKind},
      {"Contract", &ContractKind, &ContractListKind, nullptr, &ContractBatchKind},
      {"PurchaseOrder", &PurchaseOrderKind, &PurchaseOrderListKind, &PurchaseLinePickKind,
       &PurchaseOrderBatchKind},
      {"Outbound", &OutboundKind, &OutboundListKind, &OutboundPickKind, &OutboundBatchKind},
      {"OutboundReturn", &OutboundReturnKind, &OutboundReturnListKind, nullptr, nullptr, true},
      {"Inbound", &InboundKind, &InboundListKind, &InboundPickKind, &InboundBatchKind},
      {"InboundReturn", &InboundReturnKind, &InboundReturnListKind, nullptr, nullptr, true},
  };
  return kinds;
}

void KindFixture::AddAttachment(const QString& number) {
  const DocAttachments& files = GetParam().list().attachments;
  // The qualification is needed: the one-argument overload hides the base's, so a plain call would
  // not compile.
  if (files.Offered()) DocFixture::AddAttachment(number, files.table, files.numberColumn);
}
