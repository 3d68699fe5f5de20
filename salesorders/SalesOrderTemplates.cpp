#include "salesorders/SalesOrderTemplates.h"

#include "documents/DocumentForms.h"

void RegisterSalesOrderTemplates() {
  // The customer's form with the delivery date of each line.
  DocumentFamily f = CustomerDocumentForm(QStringLiteral("销售订单"), QStringLiteral("订单号"),
                                          QStringLiteral("订单日期"));
  InsertBeforeRemark(f, {QStringLiteral("交货日期"),
                         QStringLiteral("yjrq"),
                         22,
                         QStringLiteral("center"),
                         QStringLiteral("date"),
                         FormColumn::Need::Always,
                         {}});
  const SheetSize third = SheetSize::Third, half = SheetSize::Half, whole = SheetSize::Whole;
  f.files = {
      {QStringLiteral("sdgdd.rmf"), {true, true, third}},
      {QStringLiteral("sdgdd2.rmf"), {true, true, half}},
      {QStringLiteral("sdgdd1.rmf"), {true, true, whole}},
      {QStringLiteral("sdgddw.rmf"), {false, true, third}},
      {QStringLiteral("sdgdd2w.rmf"), {false, true, half}},
      {QStringLiteral("sdgdd1w.rmf"), {false, true, whole}},
  };
  RegisterDocumentFamily(f);
}
