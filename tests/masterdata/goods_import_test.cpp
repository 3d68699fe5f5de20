/*
 * Writes small spreadsheet files, reads them back with ReadGoodsSheet, stores them through
 * GoodsImporter and checks the goods table dd_spmcb together with the stock table dd_kcb. A code
 * not yet stored becomes a goods row with a stock row; a stored code has its descriptive data and
 * prices replaced but keeps its category, generated code and quantity. Import() joins both steps
 * and counts the rows written, so skipped rows show up as a difference. The test of a failing row
 * hands its rows to the importer directly, without a file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>

#include "masterdata/GoodsImport.h"
#include "masterdata/StockFixture.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/XlsWriter.h"
#include "support/LibreOffice.h"

namespace {

// A sheet cell: a text, or a number when it parses as one and is marked "#".
// Rows are written under a title row.
void WriteSheet(const QString& file, const std::vector<QStringList>& rows) {
  // The ASSERT macros need a void function, and a failed one leaves just this helper; the calling
  // test goes on.
  XlsWriter xls;
  ASSERT_TRUE(xls.Create(file));
  const QStringList titles{"编号", "名称", "规格", "单位", "进价", "售价", "备注", "", "数量"};
  // Column 7 has an empty title, which keeps the quantity in column 8.
  for (int c = 0; c < titles.size(); ++c) xls.WriteLabel(0, c, titles[c]);
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    for (int c = 0; c < rows[r].size(); ++c) {
      const QString cell = rows[r][c];
      // "#12.5" is written as the number 12.5. An unmarked cell stays text even if it looks like a
      // number, and an empty one is not written at all.
      if (cell.startsWith('#'))
        xls.WriteNumber(r + 1, c, cell.mid(1).toDouble());
      else if (!cell.isEmpty())
        xls.WriteLabel(r + 1, c, cell);
    }
  }
  ASSERT_TRUE(xls.Close()) << xls.ErrorText().toStdString();
}

class GoodsImportTest : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    // 办公(1) > 家具(2): the import files new goods under 家具.
    Db().Execute("insert into jf_qybsp(ID,PID,Caption2) values(1,0,'办公'),(2,1,'家具')");
  }
  QString Path(const QString& name) const { return QDir(dir_->path()).filePath(name); }
  static CategoryContext Furniture() { return {"家具", "2", "办公", "1"}; }

  // Reads and writes a sheet as the dialog does; the rows written.
  int Import(const QString& file) {
    const GoodsSheet sheet = ReadGoodsSheet(file);
    int written = 0;
    // The importer calls back once for a row it has stored, so a row skipped for its missing code
    // is not counted.
    GoodsImporter(Db(), Furniture()).Write(sheet.rows, [&] { ++written; });
    return written;
  }
  QVariant Goods(const QString& spbh, const QString& column) {
    // A column name cannot be a bound parameter, so it is joined into the SQL; the code itself is
    // bound.
    return Scalar("select " + column + " from dd_spmcb where spbh= :spbh", {{"spbh", spbh}});
  }
};

TEST_F(GoodsImportTest, NewCodesBecomeGoodsWithTheirStockRowAndDefaultsApply) {
  const QString file = Path("goods.xls");
  WriteSheet(file, {
                       {"A1", "办公桌", "DK-1", "张", "#100", "#150", "大号", "x", "#7"},
                       {"A2", "椅子", "", "", "", "#12.5", "", "", "#3"},  // purchase := sales
                       {"A3", "柜子", "", "", "", "", "", "", "很多"},     // 0, 0; a word is 0
                       {"", "无编号", "", "", "#1", "#1", "", "", "#1"},   // skipped
                       {"  A4  ", " 台灯 ", "", "", "abc", "#8", "", "", ""},
                   });
  // Five rows are in the sheet; the one without a code is skipped.
  EXPECT_EQ(Import(file), 4);

  EXPECT_EQ(Count("dd_spmcb"), 4);
  EXPECT_EQ(Count("dd_kcb"), 4);
  EXPECT_EQ(Goods("A1", "spmc").toString(), "办公桌");
  EXPECT_EQ(Goods("A1", "xhgg").toString(), "DK-1");
  EXPECT_EQ(Goods("A1", "dw").toString(), "张");
  EXPECT_DOUBLE_EQ(Goods("A1", "jhdj").toDouble(), 100);
  EXPECT_DOUBLE_EQ(Goods("A1", "xsdj").toDouble(), 150);
  EXPECT_EQ(Goods("A1", "bzsm").toString(), "大号");
  // The pinyin initials of 办公桌, derived from the name because the sheet has no column for them.
  EXPECT_EQ(Goods("A1", "pyzjh").toString(), "bgz");
  EXPECT_EQ(Goods("A1", "lb").toString(), "家具");
  // The category id is that of 家具 (2) and fid that of its parent 办公 (1), both from Furniture().
  EXPECT_EQ(Goods("A1", "jiid").toInt(), 2);
  EXPECT_EQ(Goods("A1", "fid").toInt(), 1);
  // No generated code is recorded for imported goods, unlike those written by AddGoods.
  EXPECT_TRUE(Goods("A1", "zdspbh").isNull());
  EXPECT_TRUE(Goods("A1", "fid8").isNull());

  EXPECT_DOUBLE_EQ(Goods("A2", "jhdj").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Goods("A2", "xsdj").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(Goods("A3", "jhdj").toDouble(), 0);
  EXPECT_DOUBLE_EQ(Goods("A3", "xsdj").toDouble(), 0);
  // "abc" is no price, so it is treated like an empty cell and the sales price 8 is taken. Finding
  // the row under A4 at all shows that the spaces around the code were trimmed.
  EXPECT_DOUBLE_EQ(Goods("A4", "jhdj").toDouble(), 8);
  EXPECT_EQ(Goods("A4", "spmc").toString(), "台灯");

  // The stray "x" in column 7 has no influence; the quantity comes from column 8.
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 7);
  EXPECT_DOUBLE_EQ(Stock("A2").toDouble(), 3);
  EXPECT_DOUBLE_EQ(Stock("A3").toDouble(), 0);
  EXPECT_EQ(Stock("A1", "sppyzjh").toString(), "bgz");
  EXPECT_EQ(Stock("A1", "kczt").toString(), "正常");
  EXPECT_DOUBLE_EQ(Stock("A1", "sx").toDouble(), 50);
  EXPECT_DOUBLE_EQ(Stock("A1", "xx").toDouble(), 10);
  EXPECT_DOUBLE_EQ(Stock("A1", "qcsl").toDouble(), 0);
}

TEST_F(GoodsImportTest, StoredCodesKeepCategoryGeneratedCodeAndStock) {
  // AddGoods also sets zdspbh to the code, which gives the import a generated code to preserve.
  AddGoods("80001", "旧名", 42);
  // No where clause is needed, as this is the only goods row so far.
  Db().Execute("update dd_spmcb set lb='原类', jiid=9");
  const QString file = Path("update.xls");
  WriteSheet(file,
             {
                 {"80001", "新名", "X2", "台", "#5", "#6", "改", "", "#999"},
                 {"B1", "新品", "", "", "", "#2", "", "", "#4"},
                 {"B1", "新品二", "", "", "", "#3", "", "", "#8"},  // updates, quantity ignored
             });
  Import(file);
  EXPECT_EQ(Goods("80001", "spmc").toString(), "新名");
  EXPECT_EQ(Goods("80001", "dw").toString(), "台");
  EXPECT_DOUBLE_EQ(Goods("80001", "jhdj").toDouble(), 5);
  EXPECT_EQ(Goods("80001", "pyzjh").toString(), "xm");
  EXPECT_EQ(Goods("80001", "lb").toString(), "原类");
  EXPECT_EQ(Goods("80001", "jiid").toInt(), 9);
  EXPECT_EQ(Goods("80001", "zdspbh").toString(), "80001");
  // The sheet's 999 is ignored; stock stays at 42.
  EXPECT_DOUBLE_EQ(Stock("80001").toDouble(), 42);
  // The stock row holds its own copies of name, specification, unit and initials, which must
  // follow the goods row.
  EXPECT_EQ(Stock("80001", "spmc").toString(), "新名");
  EXPECT_EQ(Stock("80001", "xhgg").toString(), "X2");
  EXPECT_EQ(Stock("80001", "dw").toString(), "台");
  EXPECT_EQ(Stock("80001", "sppyzjh").toString(), "xm");

  EXPECT_EQ(Count("dd_spmcb where spbh='B1'"), 1);
  EXPECT_EQ(Goods("B1", "spmc").toString(), "新品二");
  // B1 is new at its first row, which sets the stock to 4; by its second row it is a stored code,
  // so the 8 is not taken.
  EXPECT_DOUBLE_EQ(Stock("B1").toDouble(), 4);

  // A second run changes nothing but the descriptive data.
  const QString stock = Dump("dd_kcb");
  // In the second run B1 becomes 新品 and then 新品二 again, so it ends where it began. The dumps
  // include iid, so deleting and inserting rows anew would be noticed too.
  const QString goods = Dump("dd_spmcb");
  Import(file);
  EXPECT_EQ(Dump("dd_kcb"), stock);
  EXPECT_EQ(Dump("dd_spmcb"), goods);
}

TEST_F(GoodsImportTest, ANewCodeWithAStockRowKeepsThatOneRow) {
  // A stock row without a goods row: the code is new to dd_spmcb but not to dd_kcb, so the import
  // must update this row and keep its 6 instead of inserting another with 4.
  Db().Execute("insert into dd_kcb(spbh,spmc,kcsl) values('C1','旧',6)");
  const QString file = Path("stocked.xls");
  WriteSheet(file, {{"C1", "新品", "", "", "", "#2", "", "", "#4"}});
  Import(file);
  EXPECT_EQ(Count("dd_spmcb where spbh='C1'"), 1);
  EXPECT_EQ(Count("dd_kcb where spbh='C1'"), 1);
  EXPECT_EQ(Stock("C1", "spmc").toString(), "新品");
  EXPECT_DOUBLE_EQ(Stock("C1").toDouble(), 6);
}

TEST_F(GoodsImportTest, ATitleOnlySheetImportsNothing) {
  const QString file = Path("titles.xls");
  WriteSheet(file, {});
  EXPECT_EQ(Import(file), 0);
  EXPECT_EQ(Count("dd_spmcb"), 0);
}

TEST_F(GoodsImportTest, AFailingRowKeepsTheRowsBeforeItAndWritesNoneAfter) {
  // More rows than one transaction holds, failing in the second one.
  const int total = GoodsImporter::kRowsPerTransaction + 100;
  // A zero-based index, so it is also the number of rows before the failing one: one full
  // transaction and 50 rows of the second.
  const int failing = GoodsImporter::kRowsPerTransaction + 50;
  std::vector<GoodsSheetRow> rows(total);
  for (int i = 0; i < total; ++i) {
    rows[i].spbh = QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0'));
    rows[i].spmc = QStringLiteral("商品");
    rows[i].kcsl = 1;
  }
  // The trigger sits on the stock table. The equal counts below therefore also show that the
  // failing row leaves no goods row without stock.
  Db().Execute(QStringLiteral("create trigger bad_row before insert on dd_kcb when new.spbh='%1' "
                              "begin select raise(abort, 'disk trouble'); end")
                   .arg(rows[failing].spbh));
  int written = 0;
  EXPECT_THROW(GoodsImporter(Db(), Furniture()).Write(rows, [&] { ++written; }), DbError);
  EXPECT_EQ(written, failing);
  EXPECT_EQ(Count("dd_spmcb"), failing);
  EXPECT_EQ(Count("dd_kcb"), failing);
  // Codes are padded to four digits, so the greatest text is also the last row written.
  EXPECT_EQ(Scalar("select max(spbh) from dd_spmcb").toString(), rows[failing - 1].spbh);
  // The error must not leave the second transaction open, or later writes would end up inside it.
  EXPECT_EQ(Db().TransactionDepth(), 0);
}

TEST_F(GoodsImportTest, TheSampleSheetImports) {
  const QString file = Path("sample.xls");
  ASSERT_TRUE(WriteGoodsImportTemplate(file));
  XlsReader reader(file);
  EXPECT_EQ(reader.Cell(0, 0), "商品编号");
  EXPECT_EQ(reader.Cell(0, 8), "库存数量");
  EXPECT_EQ(Import(file), 2);
  EXPECT_EQ(Goods("1001", "spmc").toString(), "办公椅");
  // Code 1001 is new here, so the sample's quantity counts.
  EXPECT_DOUBLE_EQ(Stock("1001").toDouble(), 20);
}

// A sheet made by a real spreadsheet program, from a CSV typed here.
TEST_F(GoodsImportTest, ASheetWrittenByLibreOfficeImports) {
  if (!HaveLibreOffice()) GTEST_SKIP() << "LibreOffice is not installed";
  AddGoods("2002", "旧货", 9);
  const QString csv = Path("goods.csv");
  {
    // Leaving this block flushes the stream and closes the file before the converter reads it.
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QTextStream out(&f);
    // The quotes keep 蓝色,细 in one cell despite its comma. Of the four data lines one has no code,
    // which leaves three to import.
    out << "商品编号,商品名称,型号规格,单位,进货单价,销售单价,备注,,库存数量\n"
        << "1001,钢笔,F-1,支,3.5,5,\"蓝色,细\",,12\n"
        << "2002,新货,G2,盒,,8.25,,,100\n"
        << ",空行,,,,,,,\n"
        << "abc,本子,,本,x,2,,,-4\n";
  }
  const QString xls = CsvToXls(csv, Path("out"));
  ASSERT_FALSE(xls.isEmpty()) << "conversion failed";
  EXPECT_EQ(Import(xls), 3);

  EXPECT_EQ(Goods("1001", "spmc").toString(), "钢笔");  // numeric code cell 1001 -> "1001"
  EXPECT_DOUBLE_EQ(Goods("1001", "jhdj").toDouble(), 3.5);
  EXPECT_DOUBLE_EQ(Goods("1001", "xsdj").toDouble(), 5);
  EXPECT_EQ(Goods("1001", "bzsm").toString(), "蓝色,细");
  EXPECT_DOUBLE_EQ(Stock("1001").toDouble(), 12);

  EXPECT_EQ(Goods("2002", "spmc").toString(), "新货");
  EXPECT_DOUBLE_EQ(Goods("2002", "jhdj").toDouble(), 8.25);
  EXPECT_DOUBLE_EQ(Stock("2002").toDouble(), 9);  // stored goods keep their stock
  EXPECT_EQ(Stock("2002", "spmc").toString(), "新货");

  // The purchase price "x" is no number, so the sales price 2 is used.
  EXPECT_DOUBLE_EQ(Goods("abc", "jhdj").toDouble(), 2);
  // A negative quantity is stored as it stands, not raised to 0.
  EXPECT_DOUBLE_EQ(Stock("abc").toDouble(), -4);
}

}  // namespace
