#include "masterdata/GoodsImport.h"

#include <QVariantMap>

#include "masterdata/MasterKinds.h"
#include "masterdata/MasterStore.h"
#include "platform/db/Query.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/TypedInput.h"
#include "shell/common/XlsWriter.h"

namespace {

// Sheet columns.
enum Column {
  kCode = 0,
  kName,
  kModel,
  kUnit,
  kPurchasePrice,
  kSalesPrice,
  kRemark,
  kQuantity = 8
};

// Whether the code is stored, and the stored goods item's generated code,
// which an update writes back unchanged.
const char* const kStoredSql =
    "select count(*) as expr1001, max(zdspbh) as zdspbh from dd_spmcb where spbh= :spbh";

// A number cell; a blank or a text that is no number gives the fallback.
double NumberOr(const QString& text, double fallback) {
  double value = 0;
  return TryParseNumber(text, value) ? value : fallback;
}

}  // namespace

GoodsSheet ReadGoodsSheet(const QString& fileName) {
  XlsReader reader(fileName);
  GoodsSheet sheet;
  sheet.rowCount = reader.RowCount();
  for (int r = 1; r < reader.RowCount(); ++r) {
    auto cell = [&](int column) { return reader.Cell(r, column).trimmed(); };
    GoodsSheetRow row;
    row.spbh = cell(kCode);
    if (row.spbh.isEmpty()) continue;
    row.spmc = cell(kName);
    row.xhgg = cell(kModel);
    row.dw = cell(kUnit);
    // The sales price is settled first: an empty purchase price takes it.
    row.xsdj = NumberOr(cell(kSalesPrice), 0);
    row.jhdj = NumberOr(cell(kPurchasePrice), row.xsdj);
    row.bzsm = cell(kRemark);
    row.kcsl = NumberOr(cell(kQuantity), 0);
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

bool WriteGoodsImportTemplate(const QString& fileName) {
  static const char* const kTitles[] = {"商品编号", "商品名称", "型号规格", "单位",    "进货单价",
                                        "销售单价", "备注",     "",         "库存数量"};
  XlsWriter xls;
  if (!xls.Create(fileName)) return false;
  for (int c = 0; c < static_cast<int>(std::size(kTitles)); ++c)
    xls.WriteLabel(0, c, QString::fromUtf8(kTitles[c]));
  struct Sample {
    const char *code, *name, *model, *unit;
    double purchase, sales;
    const char* remark;
    double quantity;
  };
  static const Sample kSamples[] = {
      {"1001", "办公椅", "BG-01", "把", 120, 168, "样例，导入前请删除", 20},
      {"1002", "文件柜", "WJ-200", "个", 350, 480, "", 5},
  };
  int r = 1;
  for (const Sample& s : kSamples) {
    xls.WriteLabel(r, kCode, QString::fromUtf8(s.code));
    xls.WriteLabel(r, kName, QString::fromUtf8(s.name));
    xls.WriteLabel(r, kModel, QString::fromUtf8(s.model));
    xls.WriteLabel(r, kUnit, QString::fromUtf8(s.unit));
    xls.WriteNumber(r, kPurchasePrice, s.purchase);
    xls.WriteNumber(r, kSalesPrice, s.sales);
    xls.WriteLabel(r, kRemark, QString::fromUtf8(s.remark));
    xls.WriteNumber(r, kQuantity, s.quantity);
    ++r;
  }
  return xls.Close();
}

void GoodsImporter::Write(const std::vector<GoodsSheetRow>& rows,
                          const std::function<void()>& progress) {
  size_t next = 0;
  written_ = 0;
  while (next < rows.size()) {
    const size_t end = std::min(rows.size(), next + kRowsPerTransaction);
    Transaction batch(conn_);
    try {
      for (; next < end; ++next) {
        WriteRow(rows[next]);
        if (progress) progress();
      }
    } catch (...) {
      // Each row is its own savepoint, so the failing row is already undone;
      // the rows before it are kept, as a row-by-row import would keep them.
      batch.Commit();
      written_ = next;
      throw;
    }
    batch.Commit();
    written_ = next;
  }
}

void GoodsImporter::WriteRow(const GoodsSheetRow& row) {
  Transaction t(conn_);
  Query stored(&conn_);
  stored.SetSQL(QString::fromUtf8(kStoredSql));
  stored.SetParam("spbh", row.spbh);
  stored.Open();
  QVariantMap values{{"spbh", row.spbh}, {"spmc", row.spmc}, {"xhgg", row.xhgg}, {"dw", row.dw},
                     {"jhdj", row.jhdj}, {"xsdj", row.xsdj}, {"bzsm", row.bzsm}};
  MasterStore store(GoodsKind(), conn_);
  if (stored.AsInteger("expr1001") > 0) {
    // The goods item keeps its category, generated code and stock figures.
    values.insert("zdspbh", stored.Value("zdspbh"));
    store.Update(values);
  } else {
    if (!ancestry_) ancestry_ = ComputeAncestry(conn_, GoodsKind().categoryTable, category_);
    store.Insert(values, *ancestry_, row.kcsl);
  }
  t.Commit();
}
