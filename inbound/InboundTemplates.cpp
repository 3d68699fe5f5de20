/*
 * Builds the printed forms of the inbound note and of its return from one shared supplier layout
 * and registers both. InboundForm makes the layout and varies only the captions.
 * RegisterInboundTemplates then sets the template files, which differ between the two, before it
 * hands each family over.
 */
#include "inbound/InboundTemplates.h"

#include "documents/DocumentForms.h"

namespace {

// The supplier's form with each line's source note (tb_mxb.ddbh) beside its
// remark, signed for by the warehouse.
DocumentFamily InboundForm(const QString& title, const QString& numberCaption,
                           const QString& dateCaption, const QString& sourceCaption) {
  DocumentFamily f = SupplierDocumentForm(title, numberCaption, dateCaption);
  // Each line is tied to its source here: a note line shows its purchase order, a return line its
  // inbound note, both read from ddbh.
  InsertBeforeRemark(f, {sourceCaption,
                         QStringLiteral("ddbh"),
                         26,
                         QStringLiteral("center"),
                         {},
                         FormColumn::Need::Always,
                         {}});
  // Replaces the last signature the supplier form brings, so that form must come with at least
  // one; back() on an empty list is undefined.
  f.signatures.back() = QStringLiteral("仓库签收：");
  return f;
}

}  // namespace

void RegisterInboundTemplates() {
  DocumentFamily notes = InboundForm(QStringLiteral("采购入库单"), QStringLiteral("入库单号"),
                                     QStringLiteral("入库日期"), QStringLiteral("采购单号"));
  notes.files = GoodsDocumentSheets(QStringLiteral("sdgrk"));
  RegisterDocumentFamily(notes);
  // The returns: each line's inbound note; always with prices.
  DocumentFamily returns = InboundForm(QStringLiteral("采购退货单"), QStringLiteral("退货单号"),
                                       QStringLiteral("退货日期"), QStringLiteral("入库单号"));
  returns.files = PaperFiles(QStringLiteral("sdgrk"), {{QStringLiteral("t"), true, true},
                                                       {QStringLiteral("wt"), false, true}});
  RegisterDocumentFamily(returns);
}
