/*
 * Builds the layout of a printed goods document as data: title, header rows, line columns and
 * signatures. The customer and supplier forms share one builder and differ in the party word and
 * the last signature. A kind that needs a further column adds it to the finished family with
 * InsertBeforeRemark.
 */
#include "documents/DocumentForms.h"

#include <algorithm>

namespace {

// The party, the document's number and date, contact, address, salesman and
// contract; three fields a row.
DocumentFamily PartyDocumentForm(const QString& title, const QString& party,
                                 const QString& numberCaption, const QString& dateCaption,
                                 const QString& signature) {
  // The party word is put before the captions, so 客户 gives 客户名称, 客户编号 and 客户地址. The number is read
  // from ddbh and the date from drq whatever their captions say, so the data printed with this
  // form must supply those field names.
  DocumentFamily f;
  f.title = title;
  f.headerRows = {
      {{party + QStringLiteral("名称"), QStringLiteral("khmc"), {}},
       {party + QStringLiteral("编号"), QStringLiteral("khbh"), {}},
       {numberCaption, QStringLiteral("ddbh"), {}}},
      {{QStringLiteral("联系人"), QStringLiteral("lxr"), {}},
       {QStringLiteral("联系电话"), QStringLiteral("lxdh"), {}},
       {dateCaption, QStringLiteral("drq"), QStringLiteral("date")}},
      {{party + QStringLiteral("地址"), QStringLiteral("khdz"), {}},
       {QStringLiteral("业务员"), QStringLiteral("ywy"), {}},
       {QStringLiteral("合同号"), QStringLiteral("htbh"), {}}},
  };
  f.columns = GoodsLineColumns();
  f.signatures = {QStringLiteral("制单：[czy]"), QStringLiteral("审核："), signature};
  return f;
}

}  // namespace

DocumentFamily CustomerDocumentForm(const QString& title, const QString& numberCaption,
                                    const QString& dateCaption) {
  return PartyDocumentForm(title, QStringLiteral("客户"), numberCaption, dateCaption,
                           QStringLiteral("客户签收："));
}

DocumentFamily SupplierDocumentForm(const QString& title, const QString& numberCaption,
                                    const QString& dateCaption) {
  return PartyDocumentForm(title, QStringLiteral("供货商"), numberCaption, dateCaption,
                           QStringLiteral("供货商签收："));
}

void InsertBeforeRemark(DocumentFamily& family, const FormColumn& column) {
  // Without a bzsm column the search ends at end() and the new column is appended. Columns
  // inserted one after another keep the order of the calls.
  const auto remark =
      std::find_if(family.columns.begin(), family.columns.end(),
                   [](const FormColumn& c) { return c.field == QStringLiteral("bzsm"); });
  family.columns.insert(remark, column);
}
