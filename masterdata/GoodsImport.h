// Goods from a spreadsheet: sheet 0, titles in row 0, one goods item a row.
// A new code becomes a goods item with its stock row holding the sheet's
// quantity; a stored code gets its descriptive data updated.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "masterdata/Category.h"
#include "platform/db/Connection.h"

// One sheet row, defaults applied: A code, B name, C model, D unit, E purchase
// price (empty or not a number: the sales price), F sales price (0), G remark,
// I quantity (0); column H is not read.
struct GoodsSheetRow {
  QString spbh;
  QString spmc;
  QString xhgg;
  QString dw;
  double jhdj = 0;
  double xsdj = 0;
  QString bzsm;
  double kcsl = 0;
};

struct GoodsSheet {
  int rowCount = 0;                 // rows the sheet holds, the title row counted
  std::vector<GoodsSheetRow> rows;  // the rows with a code, in sheet order
};

// Reads the whole sheet before anything is written, so a damaged file imports
// nothing. Throws XlsError, whose text names the file.
GoodsSheet ReadGoodsSheet(const QString& fileName);

// Writes the sample sheet of the folder "导入模板": the titles and two rows.
// False when the file cannot be written.
bool WriteGoodsImportTemplate(const QString& fileName);

class GoodsImporter {
 public:
  // Rows written per transaction: one commit per row would make a large sheet slow.
  static constexpr int kRowsPerTransaction = 500;

  // New goods are filed under the category (the goods window's chosen node).
  GoodsImporter(Connection& conn, const CategoryContext& category)
      : conn_(conn), category_(category) {}

  // Writes the rows in order, calling progress after each. A failing row
  // throws DbError; the rows before it stay written, the failing row and those
  // after it are not.
  void Write(const std::vector<GoodsSheetRow>& rows, const std::function<void()>& progress = {});
  // The rows of the last Write that are stored (committed), from the first on.
  size_t Written() const { return written_; }

 private:
  void WriteRow(const GoodsSheetRow& row);

  Connection& conn_;
  CategoryContext category_;
  std::optional<CategoryAncestry> ancestry_;  // read at the first new code
  size_t written_ = 0;
};
