/*
 * Builds the sales-order print forms from the shared customer form, adds a delivery-date column
 * fed by yjrq, and registers them under sdgdd, the same stem SalesOrderKind gives its templates.
 */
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
  f.files = GoodsDocumentSheets(QStringLiteral("sdgdd"));
  RegisterDocumentFamily(f);
}
