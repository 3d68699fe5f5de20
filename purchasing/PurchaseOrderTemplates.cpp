#include "purchasing/PurchaseOrderTemplates.h"

#include "documents/DocumentForms.h"

void RegisterPurchaseOrderTemplates() {
  DocumentFamily f = SupplierDocumentForm(QStringLiteral("采购订单"), QStringLiteral("采购单号"),
                                          QStringLiteral("采购日期"));
  const SheetSize third = SheetSize::Third, half = SheetSize::Half, whole = SheetSize::Whole;
  f.files = {
      {QStringLiteral("sdgcg.rmf"), {true, true, third}},
      {QStringLiteral("sdgcg2.rmf"), {true, true, half}},
      {QStringLiteral("sdgcg1.rmf"), {true, true, whole}},
      {QStringLiteral("sdgcgw.rmf"), {false, true, third}},
      {QStringLiteral("sdgcg2w.rmf"), {false, true, half}},
      {QStringLiteral("sdgcg1w.rmf"), {false, true, whole}},
  };
  RegisterDocumentFamily(f);
}
