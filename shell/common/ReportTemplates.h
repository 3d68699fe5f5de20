// The shipped default report templates, generated from a few base layouts
// with variant flags, and written into the program folder's report/ folder.
// Each subsystem registers the templates of its own prints (app/ has every
// subsystem register them at start); this floor lists none of them.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

// Paper of the document printouts: a third of A4 (241x93 mm), a half (241x140 mm), a whole A4.
enum class SheetSize { Third, Half, Whole };

// What a template variant shows.
struct FormVariant {
  bool goodsCode = true;    // the goods-code column
  bool priceAmount = true;  // unit price, amount, amount total and amount in words
  SheetSize sheet = SheetSize::Whole;
};

// A caption with the buffer field printed after it ("客户名称：[khmc]").
struct FormField {
  QString caption;
  QString field;
  QString format;  // "", "date", "money", "number"
};

// A column of the lines table.
struct FormColumn {
  enum class Need { Always, GoodsCode, PriceAmount };
  QString caption;
  QString field;  // of the detail data set
  double weight;  // share of the table width
  QString align;  // "left", "center", "right"
  QString format;
  Need need = Need::Always;
  QString total;  // field of the master row printed under the column in the totals row
};

// A printed document kind laid out by the document-form base layout: a header
// with the own company, title and party, a framed lines table, totals, the
// amount in words and signature lines; one sheet per page group.
struct DocumentFamily {
  QString title;  // "销售订单"
  QString master = QStringLiteral("qkhdb_s");
  QString detail = QStringLiteral("qdddb_s");
  std::vector<std::vector<FormField>> headerRows;  // up to three fields per row
  std::vector<FormColumn> columns;
  QStringList signatures;  // texts of the signature row after the remark
  std::vector<std::pair<QString, FormVariant>> files;  // "sdgdd.rmf" and what it shows
};

// The document-form base layout for one variant.
QJsonObject DocumentFormTemplate(const DocumentFamily& family, const FormVariant& variant);

// The lines table of the goods documents: number, goods code, name, model,
// unit, quantity, price, amount and remark (the remark last).
std::vector<FormColumn> GoodsLineColumns();

// A template file per paper layout ("" third, "2" half, "1" whole sheet) and
// per variant: "<stem><paper><suffix>.rmf" with its goods-code and price flags.
struct PaperVariant {
  QString suffix;
  bool goodsCode;
  bool priceAmount;
};
std::vector<std::pair<QString, FormVariant>> PaperFiles(const QString& stem,
                                                        const std::vector<PaperVariant>& variants);

// A money entry's voucher (x_hkdyb through qkdst2_s): one page with the title,
// date and number, a framed table of party, settlement, summary and amount in
// words and figures, and the signature row.
struct VoucherLayout {
  QString title;         // "收款凭证"
  QString partyCaption;  // "付款单位": who paid (receipts) or was paid (payments)
};
QJsonObject VoucherTemplate(const VoucherLayout& layout);

// An account statement: the party's rows month by month with the money, the
// arrears and the credit, the hint on the last row and signature lines for
// both sides; long statements continue with the column titles repeated.
struct StatementForm {
  QString title;            // "客户对账单"
  QString party;            // "客户": 客户名称, 客户编号
  QString quantityCaption;  // "销售出库数量"
  QString amountCaption;    // "销售金额"
  QString moneyCaption;     // "收款金额"
  QString signature;        // the party's signature caption
  QString file;             // "sdgck2w_dz.rmf"
};
QJsonObject StatementFormTemplate(const StatementForm& form);

// Registers a shipped template: its file name and how its text is made. A
// file registered again takes the new way (registering twice is harmless).
void RegisterShippedTemplate(const QString& file, std::function<QJsonObject()> build);
// Registers every file of a document family.
// The six sheets of a goods document kind named after stem ("sdgdd"): with and
// without the goods code ("w"), each on a third, half ("2") and whole ("1") page.
std::vector<std::pair<QString, FormVariant>> GoodsDocumentSheets(const QString& stem);

void RegisterDocumentFamily(const DocumentFamily& family);

// File names of every shipped template.
QStringList DefaultTemplateNames();
// The shipped text of a template file ("sdgdd.rmf"); empty when none is shipped.
QString DefaultTemplateText(const QString& fileName);
// Writes every shipped template that is missing from folder (designed ones are
// kept); returns the files written. Throws nothing; a file that cannot be written is skipped.
QStringList WriteMissingTemplates(const QString& folder);
