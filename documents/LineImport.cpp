/*
 * Turns a sheet into scratch lines in two steps: ReadImportSheet collects plain ImportedLine
 * values without touching the database, and ImportLines writes them in one transaction.
 * WriteLineImportTemplate produces a sheet in the same column order, so a change of columns has to
 * be made in both the reader and the writer.
 */
#include "documents/LineImport.h"

#include "documents/ScratchLines.h"
#include "platform/db/StatementText.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/HzSpell.h"
#include "shell/common/TypedInput.h"
#include "shell/common/XlsWriter.h"

namespace {

const char* const kLineCountSql = "select count(*) as expr1001 from {scratch} where   spbh= :spbh";

// A text that is no number counts as 0, so one bad cell does not stop the import.
double NumberOrZero(const QString& text) {
  double value = 0;
  return TryParseNumber(text, value) ? value : 0.0;
}

}  // namespace

std::vector<ImportedLine> ReadImportSheet(const XlsReader& sheet, const QDate& today,
                                          bool expectedDateColumn) {
  std::vector<ImportedLine> lines;
  // Starts at 1 to pass over the titles. A row without a goods code is skipped, not taken as the
  // end, so rows after a gap are still read.
  for (int r = 1; r < sheet.RowCount(); ++r) {
    auto cell = [&](int c) { return sheet.Cell(r, c).trimmed(); };
    ImportedLine l;
    l.code = cell(0);
    if (l.code.isEmpty()) continue;
    l.name = cell(1);
    l.model = cell(2);
    l.unit = cell(3);
    l.quantity = NumberOrZero(cell(4));
    l.price = NumberOrZero(cell(5));
    l.amount = NumberOrZero(cell(6));
    if (!expectedDateColumn) {
      l.remark = cell(7);
      lines.push_back(l);
      continue;
    }
    const QString expected = cell(7);
    QDate date;
    // The first ten characters cut off a time of day: "2026-01-15 08:30" is read as "2026-01-15".
    // An empty cell leaves expected null.
    if (!expected.isEmpty()) l.expected = TryParseDate(expected.left(10), date) ? date : today;
    l.remark = cell(8);
    lines.push_back(l);
  }
  return lines;
}

bool WriteLineImportTemplate(const QString& fileName, bool expectedDateColumn) {
  QStringList titles{QStringLiteral("商品编号"), QStringLiteral("商品名称"),
                     QStringLiteral("型号规格"), QStringLiteral("单位"),
                     QStringLiteral("数量"),     QStringLiteral("单价"),
                     QStringLiteral("金额")};
  if (expectedDateColumn) titles << QStringLiteral("预交日期");
  titles << QStringLiteral("备注");
  struct Sample {
    const char *code, *name, *model, *unit;
    double quantity, price;
    const char *expected, *remark;
  };
  static const Sample kSamples[] = {
      {"1001", "办公椅", "BG-01", "把", 2, 168, "2026-01-15", "样例，导入前请删除"},
      {"1002", "文件柜", "WJ-200", "个", 1, 480, "", ""},
  };
  XlsWriter xls;
  if (!xls.Create(fileName)) return false;
  for (int c = 0; c < titles.size(); ++c) xls.WriteLabel(0, c, titles[c]);
  int r = 1;
  for (const Sample& s : kSamples) {
    int c = 0;
    for (const char* text : {s.code, s.name, s.model, s.unit})
      xls.WriteLabel(r, c++, QString::fromUtf8(text));
    xls.WriteNumber(r, c++, s.quantity);
    xls.WriteNumber(r, c++, s.price);
    // The amount is computed, 2 x 168 = 336 for the first sample. With the date column the remark
    // lands in column 8, without it in column 7, where ReadImportSheet looks for it.
    xls.WriteNumber(r, c++, s.quantity * s.price);
    if (expectedDateColumn) xls.WriteLabel(r, c++, QString::fromUtf8(s.expected));
    xls.WriteLabel(r, c, QString::fromUtf8(s.remark));
    ++r;
  }
  return xls.Close();
}

int ImportLines(Connection& conn, const DocEditKind& kind, const std::vector<ImportedLine>& lines,
                const QString& number, const QDate& date, const QString& operatorName) {
  ScratchLines scratch(kind, conn);
  Transaction t(conn);
  int added = 0;
  for (const ImportedLine& l : lines) {
    // The count sees rows inserted earlier in this transaction, so of two sheet rows with code
    // 1001 the first is added and the second skipped, its quantity not added to the first.
    if (kind.mergeSameGoods &&
        conn.Scalar(KindSql(kind, kLineCountSql), {{QStringLiteral("spbh"), l.code}}).toInt() != 0)
      continue;
    Params v{{kind.numberColumn, number},
             {QStringLiteral("spbh"), l.code},
             {QStringLiteral("spmc"), l.name},
             {QStringLiteral("xhgg"), l.model},
             {QStringLiteral("sppyzjh"), PinyinInitials(l.name)},
             {QStringLiteral("dw"), l.unit},
             {kind.qtyColumn, l.quantity},
             {QStringLiteral("dj"), l.price},
             {kind.amountColumn, l.amount},
             {QStringLiteral("czy"), operatorName}};
    if (kind.expectedDate) v.push_back({QStringLiteral("yjrq"), l.expected});
    v.push_back({QStringLiteral("drq"), date});
    v.push_back({QStringLiteral("bzsm"), l.remark});
    // A fresh line starts with nothing delivered; these two columns are written just for kinds
    // with an expected date.
    if (kind.expectedDate) {
      v.push_back({QStringLiteral("yjsl"), 0.0});
      v.push_back({QStringLiteral("wjsl"), 0.0});
    }
    v.push_back({QStringLiteral("jhdj"), scratch.PurchasePriceOf(l.code)});
    conn.Execute(InsertText(kind.scratchTable, v), v);
    ++added;
  }
  t.Commit();
  return added;
}
