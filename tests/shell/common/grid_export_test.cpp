#include <gtest/gtest.h>

#include <QDir>

#include "platform/grid/DBGridEh.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/XlsWriter.h"
#include "shell/common/ui/GridToXls.h"
#include "support/ProgramFixture.h"

namespace {

class GridExportTest : public ProgramFixture {};

// What the operator sees after a title click is what the file gets: the
// sorted rows, the grid's titles, a hidden column left empty.
TEST_F(GridExportTest, ExportWalksTheGridInItsSortedOrder) {
  Db().Execute("create table t_rows (iid integer primary key autoincrement, bh text, je real)");
  Db().Execute("insert into t_rows (bh, je) values ('B', 2.5), ('C', 1), ('A', 30)");
  Query query(&Db());
  query.SetSQL("select * from t_rows order by iid");
  query.Open();
  DBGridEh grid;
  grid.SetDataSet(&query);
  grid.SetColumns({GridColumn("bh", "编号"), GridColumn("iid", "序号").Hidden(),
                   GridColumn("je", "金额").Format("0.00").Sum()});
  grid.SortByColumn(2, false);
  query.MoveTo(2);

  const QString path = QDir(dir_->path()).filePath("rows.xls");
  dialogs_.AnswerFile(path);
  GridEhToXls(&query, grid);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据导出完毕！"});

  XlsReader xls(path);
  const QStringList expected[] = {
      {"编号", "", "金额"}, {"C", "", "1"}, {"B", "", "2.5"}, {"A", "", "30"}};
  ASSERT_EQ(xls.RowCount(), 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(xls.Cell(r, c), expected[r][c]) << r << "," << c;
  // The export leaves the cursor, and so the grid, on the row the user chose.
  EXPECT_EQ(query.RecNo(), 2);
  EXPECT_EQ(grid.currentIndex().row(), 2);
}

TEST_F(GridExportTest, AFloatColumnNullOnEveryRowWritesEmptyCells) {
  Db().Execute("create table t_nulls (iid integer primary key autoincrement, bh text, je real)");
  Db().Execute("insert into t_nulls (bh, je) values ('A', null), ('B', null)");
  Query query(&Db());
  query.SetSQL("select bh, je from t_nulls order by iid");
  query.Open();
  DBGridEh grid;
  grid.SetDataSet(&query);
  grid.SetColumns({GridColumn("bh", "编号"), GridColumn("je", "金额")});

  const QString path = QDir(dir_->path()).filePath("nulls.xls");
  dialogs_.AnswerFile(path);
  GridEhToXls(&query, grid);
  XlsReader xls(path);
  ASSERT_EQ(xls.RowCount(), 3);
  // Empty on screen, empty in the file: no 0 in its place.
  for (int r = 1; r < 3; ++r) EXPECT_EQ(xls.Cell(r, 1), "") << r;
}

// A list of years read as the grid scrolls, sorted by a title click, the
// cursor far down: the file has every row in the sorted order, and the grid
// keeps its order and its row.
TEST_F(GridExportTest, AnExportKeepsTheSortAndTheRowOfALongList) {
  Db().Execute("create table t_long (iid integer primary key autoincrement, bh text, je real)");
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
      "insert into t_long (bh, je) select printf('B%03d', i), case when i % 3 = 0 then null "
      "else i end from n");
  Query query(&Db());
  query.SetFetchOnDemand(true);
  query.SetSQL("select * from t_long order by iid");
  query.Open();
  DBGridEh grid;
  grid.SetDataSet(&query);
  grid.SetColumns({GridColumn("bh", "编号"), GridColumn("je", "金额")});
  grid.SortByColumn(0);
  grid.SortByColumn(0);  // a second click: descending, B600 first
  query.MoveTo(300);
  const QString chosen = query.AsString("bh");
  ASSERT_EQ(chosen, "B300");

  const QString path = QDir(dir_->path()).filePath("long.xls");
  dialogs_.AnswerFile(path);
  GridEhToXls(&query, grid);
  EXPECT_EQ(query.RecNo(), 300);
  EXPECT_EQ(query.AsString("bh"), chosen);
  EXPECT_EQ(grid.currentIndex().row(), 300);
  EXPECT_EQ(query.ValueAt(0, "bh").toString(), "B600");
  XlsReader xls(path);
  ASSERT_EQ(xls.RowCount(), 601);
  EXPECT_EQ(xls.Cell(1, 0), "B600");
  EXPECT_EQ(xls.Cell(1, 1), "");  // 600 is a multiple of 3: no amount
  EXPECT_EQ(xls.Cell(2, 1), "599");
  EXPECT_EQ(xls.Cell(600, 0), "B001");
}

// A list of a million rows read a screen at a time: the export is refused on
// the database's count, no file asked for, the list keeping the rows it had
// read; the same list cut to a sheet's rows is written whole.
TEST_F(GridExportTest, AListLongerThanASheetIsRefusedWithoutReadingItsRows) {
  Db().Execute("create table t_million (iid integer primary key autoincrement, bh text, je real)");
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000) "
      "insert into t_million (bh, je) select printf('B%07d', i), i from n");
  Query query(&Db());
  query.SetFetchOnDemand(true);
  query.SetSQL("select * from t_million where iid <= :last order by bh desc");
  query.SetParam("last", 1000000);
  query.Open();
  DBGridEh grid;
  grid.SetDataSet(&query);
  grid.SetColumns({GridColumn("bh", "编号"), GridColumn("je", "金额")});
  query.MoveTo(10);
  const int read = query.FetchedCount();
  ASSERT_LT(read, 1000);

  GridEhToXls(&query, grid);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据超过 Excel 文件最多 65535 行的限制，未导出。"});
  EXPECT_EQ(query.FetchedCount(), read);
  EXPECT_EQ(query.RecNo(), 10);
  EXPECT_TRUE(dialogs_.AllUsed());

  dialogs_.ClearBoxes();
  query.SetParam("last", XlsWriter::kMaxRow);
  query.Open();
  const QString path = QDir(dir_->path()).filePath("sheet.xls");
  dialogs_.AnswerFile(path);
  GridEhToXls(&query, grid);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据导出完毕！"});
  XlsReader xls(path);
  ASSERT_EQ(xls.RowCount(), XlsWriter::kMaxRow + 1);
  EXPECT_EQ(xls.Cell(1, 0), "B0065535");
  EXPECT_EQ(xls.Cell(XlsWriter::kMaxRow, 1), "1");
}

}  // namespace
