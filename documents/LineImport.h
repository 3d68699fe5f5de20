// The editors' line import from an .xls sheet: sheet 0, titles in row 0,
// columns A-I goods code, name, model, unit, quantity, price, amount,
// expected date and remark (kinds without an expected date: A-H, no date). The file is read whole
// before anything is written, so a file that cannot be read changes nothing.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

#include "documents/DocEditKind.h"
#include "platform/db/Connection.h"

class XlsReader;

struct ImportedLine {
  QString code, name, model, unit;
  double quantity = 0, price = 0, amount = 0;  // empty or no number: 0
  QVariant expected;                           // empty: null; no date: today
  QString remark;
};

// The rows of the sheet that carry a goods code, cells trimmed; the remark
// follows the expected date, or the amount when the sheet has no date column.
std::vector<ImportedLine> ReadImportSheet(const XlsReader& sheet, const QDate& today,
                                          bool expectedDateColumn = true);

// The sample sheets beside the program, in the columns ReadImportSheet reads:
// with the expected date (sales orders) and without (every other editor).
inline const char* const kLineImportSample = "导入模板/单据明细导入格式.xls";
inline const char* const kLineImportSampleWithDate = "导入模板/订单明细导入格式.xls";
// Writes such a sample: the titles and two example lines. False when the
// file cannot be written.
bool WriteLineImportTemplate(const QString& fileName, bool expectedDateColumn);

// Adds the lines to the kind's scratch table under the number and date, in
// one transaction: where the kind merges the same goods, a code that is
// already a line (under any number) or that came earlier in the sheet is
// skipped; the purchase price is the goods'
// own (0 for a code not on file); operatorName is the lines' czy. Returns the
// lines added.
int ImportLines(Connection& conn, const DocEditKind& kind, const std::vector<ImportedLine>& lines,
                const QString& number, const QDate& date, const QString& operatorName = QString());
