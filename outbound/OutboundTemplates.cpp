/*
 * Registers the print forms of outbound notes and of their returns as two document families. Both
 * use the base name sdgck and differ in their titles, number and date captions, and file suffixes.
 */
#include "outbound/OutboundTemplates.h"

#include "documents/DocumentForms.h"

void RegisterOutboundTemplates() {
  DocumentFamily notes = CustomerDocumentForm(
      QStringLiteral("销售出库单"), QStringLiteral("出库单号"), QStringLiteral("出库日期"));
  // The flags are goods codes, then prices: "wdj" has codes but no prices. The suffixes must match
  // those OutboundTemplate builds from the settings.
  notes.files = PaperFiles(QStringLiteral("sdgck"), {{QString(), true, true},
                                                     {QStringLiteral("wdj"), true, false},
                                                     {QStringLiteral("w"), false, true},
                                                     {QStringLiteral("w_dj"), false, false}});
  RegisterDocumentFamily(notes);
  // The returns: always with prices.
  DocumentFamily returns = CustomerDocumentForm(
      QStringLiteral("销售退货单"), QStringLiteral("退货单号"), QStringLiteral("退货日期"));
  returns.files = PaperFiles(QStringLiteral("sdgck"), {{QStringLiteral("t"), true, true},
                                                       {QStringLiteral("wt"), false, true}});
  RegisterDocumentFamily(returns);
}
