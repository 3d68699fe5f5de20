/*
 * Registers the purchase order's prints as one document family: the supplier form with its
 * captions, on the sdgcg sheets.
 */
#include "purchasing/PurchaseOrderTemplates.h"

#include "documents/DocumentForms.h"

void RegisterPurchaseOrderTemplates() {
  DocumentFamily f = SupplierDocumentForm(QStringLiteral("采购订单"), QStringLiteral("采购单号"),
                                          QStringLiteral("采购日期"));
  f.files = GoodsDocumentSheets(QStringLiteral("sdgcg"));
  RegisterDocumentFamily(f);
}
