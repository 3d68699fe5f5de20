/*
 * Describes the finance print forms as data and registers them as report templates. The two goods
 * statements are built at once as document families, while a voucher or an account statement is
 * registered as a function that builds its template when called. Wording comes from the kind and
 * direction descriptors, so the customer side and the supplier side share the same form code.
 */
#include "finance/FinanceTemplates.h"

#include "finance/GoodsStatement.h"
#include "finance/StatementDirection.h"
#include "shell/common/ReportTemplates.h"

namespace {

// A goods statement: one section per party with its lines by note, the
// party's totals in figures and words, on whole sheets.
DocumentFamily GoodsStatementForm(const GoodsStatementKind& kind, const QString& title,
                                  const QString& party) {
  DocumentFamily f;
  f.title = title;
  f.master = QStringLiteral("qkhdbd_s");
  f.detail = QStringLiteral("qddddb_s");
  f.headerRows = {
      {{kind.partyNameTitle, QStringLiteral("khmc"), {}},
       {kind.partyCodeTitle, QStringLiteral("khbh"), {}},
       {QStringLiteral("联系人"), QStringLiteral("lxr"), {}}},
      {{QStringLiteral("地址"), QStringLiteral("khdz"), {}},
       {QStringLiteral("联系电话"), QStringLiteral("lxdh"), {}},
       {QStringLiteral("业务员"), QStringLiteral("ywy"), {}}},
      {{QStringLiteral("合同号"), QStringLiteral("htbh"), {}},
       {QStringLiteral("订单号"), QStringLiteral("ddbh"), {}}},
  };
  f.columns = GoodsLineColumns();
  std::erase_if(f.columns, [](const FormColumn& c) { return c.field == QStringLiteral("ixh"); });
  // Both columns go in at the front, number before date. The field ddbh carries the kind's own
  // number title here, such as 出库单号, while the same field name in the header rows above is
  // captioned 订单号.
  f.columns.insert(f.columns.begin(), {{kind.numberTitle,
                                        QStringLiteral("ddbh"),
                                        26,
                                        QStringLiteral("left"),
                                        {},
                                        FormColumn::Need::Always,
                                        {}},
                                       {QStringLiteral("日期"),
                                        QStringLiteral("drq"),
                                        20,
                                        QStringLiteral("center"),
                                        QStringLiteral("date"),
                                        FormColumn::Need::Always,
                                        {}}});
  f.signatures = {QStringLiteral("制表：[czy]"), party + QStringLiteral("确认签字："),
                  QStringLiteral("日期：")};
  // The kind's templateFile has no extension: "sdgdz" becomes sdgdz.rmf.
  f.files = {{kind.templateFile + QStringLiteral(".rmf"), {true, true, SheetSize::Whole}}};
  return f;
}

StatementForm AccountStatementForm(const StatementDirection& d) {
  // Designated initializers must follow the declaration order of StatementForm, so reordering its
  // members means reordering these. The direction must have its money kind set, since the pointer
  // is followed without a check.
  return {.title = d.StatementTitle(),
          .party = d.money->partyWord,
          .quantityCaption = d.quantityTitle,
          .amountCaption = d.amountTitle,
          .moneyCaption = d.money->amountColumnCaption,
          .signature = d.SignatureCaption(),
          .file = d.templateFile};
}

}  // namespace

void RegisterFinanceTemplates() {
  RegisterDocumentFamily(GoodsStatementForm(OutboundGoodsStatement(), QStringLiteral("出库对帐单"),
                                            QStringLiteral("客户")));
  RegisterDocumentFamily(GoodsStatementForm(PurchaseGoodsStatement(), QStringLiteral("采购对帐单"),
                                            QStringLiteral("供货商")));
  // The lambda copies the pointer, not the loop variable. The kind it points to is a
  // function-local static, so it still exists whenever the template is built.
  for (const MoneyEntryKind* kind : {&ReceiptKind(), &PaymentKind()})
    RegisterShippedTemplate(kind->voucherTemplate, [kind] {
      return VoucherTemplate({kind->voucherTitle, kind->voucherPartyCaption});
    });
  for (const StatementDirection* direction : {&ReceivableDirection(), &PayableDirection()})
    RegisterShippedTemplate(direction->templateFile, [direction] {
      return StatementFormTemplate(AccountStatementForm(*direction));
    });
}
