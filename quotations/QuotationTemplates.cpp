/*
 * Describes the printed forms of quotations and contracts as data and hands both to the shared
 * template registry. Two builder functions each fill a DocumentFamily with a title, rows of header
 * cells, the common goods columns, signature texts and the names of its template files.
 * RegisterQuotationTemplates passes the finished values on and keeps nothing itself. A header cell
 * is a caption, a field name and a format, the last left empty except for dates.
 */
#include "quotations/QuotationTemplates.h"

#include "shell/common/ReportTemplates.h"

namespace {

// The quotation family: terms, delivery period and the salesman's phone; one
// whole sheet, with or without goods codes.
DocumentFamily Quotations() {
  DocumentFamily f;
  f.title = QStringLiteral("报价单");
  // The last cell prints htbh as 货期: a quotation keeps its delivery period in the column that
  // holds the contract number of contracts and orders.
  f.headerRows = {
      {{QStringLiteral("客户名称"), QStringLiteral("khmc"), {}},
       {QStringLiteral("客户编号"), QStringLiteral("khbh"), {}},
       {QStringLiteral("报价单号"), QStringLiteral("ddbh"), {}}},
      {{QStringLiteral("联系人"), QStringLiteral("lxr"), {}},
       {QStringLiteral("联系电话"), QStringLiteral("lxdh"), {}},
       {QStringLiteral("报价日期"), QStringLiteral("drq"), QStringLiteral("date")}},
      {{QStringLiteral("客户地址"), QStringLiteral("khdz"), {}},
       {QStringLiteral("业务员"), QStringLiteral("ywy"), {}},
       {QStringLiteral("业务员电话"), QStringLiteral("ywylxdh"), {}}},
      {{QStringLiteral("付款方式"), QStringLiteral("fkfs"), {}},
       {QStringLiteral("送货方式"), QStringLiteral("shfs"), {}},
       {QStringLiteral("货期"), QStringLiteral("htbh"), {}}},
  };
  f.columns = GoodsLineColumns();
  f.signatures = {QStringLiteral("报价人：[czy]"), QStringLiteral("审核："),
                  QStringLiteral("客户确认：")};
  // The two files differ only in the first flag, which makes the variants with and without goods
  // codes.
  f.files = {
      {QStringLiteral("sdgbj.rmf"), {true, true, SheetSize::Whole}},
      {QStringLiteral("sdgbjw.rmf"), {false, true, SheetSize::Whole}},
  };
  return f;
}

// The contract family: the customer as party A with its bank data, the own
// company as party B with its own, delivery date, place and payment terms.
DocumentFamily Contracts() {
  DocumentFamily f;
  f.title = QStringLiteral("销售合同");
  // Fields starting with j_ hold the customer's bank data and those starting with y_ the own
  // company's. The customer's name and address still come from khmc and khdz, as on a quotation,
  // while the own company's name is gsmc.
  f.headerRows = {
      {{QStringLiteral("甲方(需方)"), QStringLiteral("khmc"), {}},
       {QStringLiteral("合同号"), QStringLiteral("ddbh"), {}},
       {QStringLiteral("签订日期"), QStringLiteral("drq"), QStringLiteral("date")}},
      {{QStringLiteral("甲方地址"), QStringLiteral("khdz"), {}},
       {QStringLiteral("联系人"), QStringLiteral("lxr"), {}},
       {QStringLiteral("电话"), QStringLiteral("lxdh"), {}}},
      {{QStringLiteral("甲方开户行"), QStringLiteral("j_khyh"), {}},
       {QStringLiteral("账号"), QStringLiteral("j_gszh"), {}},
       {QStringLiteral("税号"), QStringLiteral("j_gssh"), {}}},
      {{QStringLiteral("乙方(供方)"), QStringLiteral("gsmc"), {}},
       {QStringLiteral("联系人"), QStringLiteral("y_lxr"), {}},
       {QStringLiteral("传真"), QStringLiteral("y_czhm"), {}}},
      {{QStringLiteral("乙方开户行"), QStringLiteral("y_khyh"), {}},
       {QStringLiteral("账号"), QStringLiteral("y_gszh"), {}},
       {QStringLiteral("税号"), QStringLiteral("y_gssh"), {}}},
      {{QStringLiteral("交货地点"), QStringLiteral("jhdd"), {}},
       {QStringLiteral("交货日期"), QStringLiteral("jhrq"), {}},
       {QStringLiteral("付款方式"), QStringLiteral("fkfs"), {}}},
  };
  f.columns = GoodsLineColumns();
  f.signatures = {QStringLiteral("甲方签章："), QStringLiteral("乙方签章："),
                  QStringLiteral("经办：[czy]")};
  f.files = {
      {QStringLiteral("sdght.rmf"), {true, true, SheetSize::Whole}},
      {QStringLiteral("sdghtw.rmf"), {false, true, SheetSize::Whole}},
  };
  return f;
}

}  // namespace

void RegisterQuotationTemplates() {
  RegisterDocumentFamily(Quotations());
  RegisterDocumentFamily(Contracts());
}
