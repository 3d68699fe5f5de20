/*
 * Exports a sales order from the report preview to a spreadsheet and searches the cells read back,
 * then hands the cell writer input it must refuse.
 */
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ReportXls.h"
#include "support/PrintBuffers.h"
#include "support/ProgramFixture.h"

namespace {

class ReportXlsTest : public ProgramFixture {};

TEST_F(ReportXlsTest, PreviewExportWritesTheFormAsCellsAndOpensTheFile) {
  WriteMissingTemplates(Folder() + "report");
  FillSalesOrderBuffers(Db(), "SO-0001", 6, 5);
  Report r;
  ASSERT_TRUE(r.LoadFromFile("sdgdd.rmf"));
  ASSERT_TRUE(r.PrepareReport());
  const QString path = Folder() + "order.xls";
  // Runs while ShowPreparedReport has the preview open; the file answer is queued first because
  // the export click asks for it at once.
  dialogs_.OnExec([&](QDialog* d) {
    dialogs_.AnswerFile(Folder() + "order");
    qobject_cast<ReportPreview*>(d)->ExportXlsClick();
    return int(QDialog::Rejected);
  });
  r.ShowPreparedReport();
  EXPECT_EQ(dialogs_.Opened(), QStringList{path});
  EXPECT_TRUE(dialogs_.Boxes().empty());

  XlsReader xls(path);
  int caption = -1, column = -1;
  // Only the outer loop stops at a match, so the last match in the first matching row counts.
  for (int row = 0; row < xls.RowCount() && caption < 0; ++row)
    for (int col = 0; col < xls.ColumnCount(); ++col)
      if (xls.Cell(row, col) == "商品名称") caption = row, column = col;
  ASSERT_GE(caption, 0);
  EXPECT_EQ(xls.Cell(caption + 1, column), "六角螺栓1号");
  QStringList all;
  for (int row = 0; row < xls.RowCount(); ++row)
    for (int col = 0; col < xls.ColumnCount(); ++col) all << xls.Cell(row, col);
  EXPECT_TRUE(all.contains("六角螺栓6号"));  // the second sheet below the first
  EXPECT_EQ(all.count("销售订单"), 2);
}

TEST_F(ReportXlsTest, TooManyRowsAreRefusedAndAnUnwritableFileReported) {
  QString error;
  // An xls sheet has 65536 rows, so 70000 cannot fit; the refusal names the count and leaves no
  // file.
  EXPECT_FALSE(WriteCellsToXls(Folder() + "big.xls", CellGrid(70000, QStringList{"x"}), &error));
  EXPECT_TRUE(error.contains("70000")) << error.toStdString();
  EXPECT_FALSE(QFile::exists(Folder() + "big.xls"));
  // Cleared so that the first refusal's message cannot satisfy the next check.
  error.clear();
  EXPECT_FALSE(WriteCellsToXls(Folder() + "no/such/dir/a.xls", {{"x"}}, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
