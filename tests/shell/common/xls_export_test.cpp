/*
 * Writes query rows to xls files and checks them at three depths: the grid commands with their
 * dialogs, the query export that reports errors through a string, and the cell writer underneath.
 * The fixture opens a query on a two-row table and holds a column list for the tests to share.
 * Results are read back through XlsReader, taken apart as raw records, compared with a stored file
 * or shown by LibreOffice. Refusals are checked for their message and for the files they must
 * leave alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/xls/XlsReader.h"
#include "shell/common/XlsWriter.h"
#include "shell/common/ui/GridToXls.h"
#include "support/LibreOffice.h"
#include "support/ProgramFixture.h"
#include "support/TestFiles.h"

namespace {

// The records of a BIFF stream: type and data.
std::vector<std::pair<int, QByteArray>> Records(const QByteArray& bytes) {
  std::vector<std::pair<int, QByteArray>> records;
  // Each record is a two-byte type, a two-byte length and the data, low byte first. Fewer than
  // four bytes left end the loop, and a length past the end yields the shorter data and ends it
  // too. The header alone moves the position by 4, so an empty record cannot stall it.
  for (qsizetype at = 0; at + 4 <= bytes.size();) {
    const auto word = [&](qsizetype i) {
      // Without the casts a signed char of 0x80 or more would extend its sign into the high byte.
      return static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
    };
    const int length = word(at + 2);
    records.emplace_back(word(at), bytes.mid(at + 4, length));
    at += 4 + length;
  }
  return records;
}

class XlsExportTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Db().Execute(
        "create table t_export (iid integer primary key autoincrement, mc text, bh text, "
        "dj real, sl integer, rq text)");
    // The second row's nulls give the tests a missing text, number and date.
    Db().Execute(
        "insert into t_export (mc, bh, dj, sl, rq) values "
        "('北京销售', 'A1', 12.5, 3, '2026-12-12'), (null, 'A2', null, null, null)");
    query_.SetConnection(&Db());
    query_.SetSQL("select mc, bh, dj, sl, rq from t_export order by bh");
    query_.Open();
  }

  QString Path(const QString& name) const { return QDir(dir_->path()).filePath(name); }

  // Each entry pairs a title with a field; false hides 编号, and 单价 still lands in sheet column 2.
  const std::vector<XlsColumn> columns_{
      {"名称", "mc"}, {"编号", "bh", false}, {"单价", "dj"}, {"数量", "sl"}, {"日期", "rq"}};
  Query query_;
};

TEST_F(XlsExportTest, SmallExportHasTheExpectedBytes) {
  const QString file = Path("small.xls");
  QString error;
  ASSERT_TRUE(WriteQueryToXls(file, query_, columns_, &error)) << error.toStdString();
  const QByteArray golden = ReadFile(QStringLiteral(ZV_TEST_DATA_DIR "/xls/export_small.xls"));
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(ReadFile(file).toHex().toStdString(), golden.toHex().toStdString());
}

TEST_F(XlsExportTest, GridExportWritesShownOrderSaysDoneAndOpensTheFolder) {
  const QString target = Path("out.xls");
  WriteFile(target, "an older file");  // replaced without a question
  // Descending order differs from the SQL and the cursor is moved, so an export that reran the
  // query or left the cursor elsewhere would show.
  query_.SortBy(query_.FieldIndex("bh"), false);
  query_.MoveTo(1);
  dialogs_.AnswerFile(Path("out"));  // the extension is added

  GridEhToXls(&query_, XlsColumnList(columns_));

  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].text, "数据导出完毕！");
  EXPECT_EQ(dialogs_.Boxes()[0].caption, AppTitle());
  EXPECT_EQ(dialogs_.Opened(), QStringList{QFileInfo(target).absolutePath()});
  EXPECT_EQ(query_.RecNo(), 1);  // the grid's row stays where the user put it
  XlsReader reader(target);
  ASSERT_EQ(reader.RowCount(), 3);
  EXPECT_EQ(reader.Cell(0, 0), "名称");
  EXPECT_EQ(reader.Cell(0, 1), "");  // the hidden column leaves its sheet column empty
  EXPECT_EQ(reader.Cell(1, 0), "");  // A2 first: the grid shows it first
  EXPECT_EQ(reader.Cell(1, 2), "");  // a missing number: an empty cell, as on screen
  EXPECT_EQ(reader.Cell(2, 0), "北京销售");
  EXPECT_EQ(reader.Cell(2, 2), "12.5");
  EXPECT_EQ(reader.Cell(2, 4), "2026-12-12");
}

TEST_F(XlsExportTest, EditorExportIsTheSameExport) {
  dialogs_.AnswerFile(Path("lines.xls"));
  DBGridToXls(&query_, XlsColumnList(columns_));
  EXPECT_EQ(dialogs_.Texts(), QStringList{"数据导出完毕！"});
  // Here the SQL order stands, so A1 comes first below the titles.
  EXPECT_EQ(XlsReader(Path("lines.xls")).Cell(1, 0), "北京销售");
}

TEST_F(XlsExportTest, ClosedOrEmptyDataOrCancelledDialogDoesNothing) {
  Query closed(&Db());
  GridEhToXls(&closed, XlsColumnList(columns_));  // no dialog: none is scripted
  Query empty(&Db());
  empty.SetSQL("select mc from t_export where 1 = 0");
  empty.Open();
  DBGridToXls(&empty, XlsColumnList(columns_));
  // The empty answer is a cancelled dialog; query_ has rows, so this call does get as far as
  // asking, which AllUsed confirms.
  dialogs_.AnswerFile("");
  GridEhToXls(&query_, XlsColumnList(columns_));
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_TRUE(dialogs_.Opened().isEmpty());
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(XlsExportTest, FailedWriteShowsAnErrorAndLeavesTheOldFile) {
  dialogs_.AnswerFile(Path("no such folder/out.xls"));
  GridEhToXls(&query_, XlsColumnList(columns_));
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].icon, Dialogs::Icon::Error);
  EXPECT_TRUE(dialogs_.Boxes()[0].text.contains("no such folder"))
      << dialogs_.LastText().toStdString();
  EXPECT_TRUE(dialogs_.Opened().isEmpty());

  // A column naming no field stops the export before the old file is touched.
  const QString target = Path("kept.xls");
  WriteFile(target, "an older file");
  dialogs_.ClearBoxes();
  dialogs_.AnswerFile(target);
  GridEhToXls(&query_, XlsColumnList({{"名称", "mc"}, {"金额", "je"}}));
  EXPECT_EQ(dialogs_.Texts(), QStringList{"字段不存在: je"});
  EXPECT_EQ(ReadFile(target), "an older file");
}

TEST_F(XlsExportTest, MoreRowsThanASheetHoldsAreRefusedBeforeAnyFile) {
  Query rows(&Db());
  rows.SetSQL(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < :count) "
      "select i from n");
  const std::vector<XlsColumn> columns{{"序号", "i"}};

  // Titles take row 0, so kMaxRow, 65535, is also the greatest number of data rows, and one more
  // must be refused.
  rows.SetParam("count", XlsWriter::kMaxRow + 1);
  rows.Open();
  GridEhToXls(&rows, XlsColumnList(columns));  // refused before the file dialog
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("65535")) << dialogs_.LastText().toStdString();
  QString error;
  EXPECT_FALSE(WriteQueryToXls(Path("big.xls"), rows, columns, &error));
  EXPECT_EQ(error, dialogs_.LastText());
  EXPECT_FALSE(QFileInfo::exists(Path("big.xls")));

  // The largest export that fits: 65535 rows and the titles fill 65536, and the last value sits in
  // row 65535.
  rows.SetParam("count", XlsWriter::kMaxRow);
  rows.Open();
  ASSERT_TRUE(WriteQueryToXls(Path("full.xls"), rows, columns, &error)) << error.toStdString();
  XlsReader reader(Path("full.xls"));
  EXPECT_EQ(reader.RowCount(), XlsWriter::kMaxRow + 1);
  EXPECT_EQ(reader.Cell(XlsWriter::kMaxRow, 0), "65535");
}

TEST_F(XlsExportTest, CellKindsFollowTheValues) {
  Query values(&Db());
  values.SetSQL(
      "select 65535 as small, 70000 as big, -5 as negative, 2.25 as real, "
      "'0012' as code, null as blank");
  values.Open();
  const std::vector<XlsColumn> columns{{"a", "small"}, {"b", "big"},  {"c", "negative"},
                                       {"d", "real"},  {"e", "code"}, {"f", "blank"}};
  ASSERT_TRUE(WriteQueryToXls(Path("kinds.xls"), values, columns));
  std::vector<int> cellTypes;
  // Types up to 4 cover the cell records, and the first data byte is the low byte of the row, so 1
  // picks the values below the titles. With two rows the high byte needs no look.
  for (const auto& [type, data] : Records(ReadFile(Path("kinds.xls"))))
    if (type <= 4 && data.size() >= 2 && data[0] == 1) cellTypes.push_back(type);
  // Integer cell, number cells for integers outside 0-65535, number, labels.
  EXPECT_EQ(cellTypes, (std::vector<int>{2, 3, 3, 3, 4, 4}));
  XlsReader reader(Path("kinds.xls"));
  EXPECT_EQ(reader.Cell(1, 1), "70000");
  EXPECT_EQ(reader.Cell(1, 2), "-5");
  EXPECT_EQ(reader.Cell(1, 4), "0012");
}

TEST_F(XlsExportTest, LongLabelIsCutAtACharacterBoundary) {
  const QString chinese = QString("北").repeated(200);
  // A label holds at most 255 bytes and 北 takes two: 127 of them make 254, a leading a makes 255,
  // and after ab only 126 fit, as one more would reach 256.
  EXPECT_EQ(XlsWriter::LabelBytes(QString(300, 'x')).size(), 255);
  EXPECT_EQ(XlsWriter::LabelBytes(chinese).size(), 254);
  EXPECT_EQ(XlsWriter::LabelBytes("a" + chinese).size(), 255);
  EXPECT_EQ(XlsWriter::LabelBytes("ab" + chinese).size(), 254);

  XlsWriter writer;
  ASSERT_TRUE(writer.Create(Path("long.xls")));
  writer.WriteLabel(0, 0, "ab" + chinese);
  // A second record shows that the label's stored length matches its cut bytes; otherwise this
  // cell would be read from the wrong place.
  writer.WriteNumber(1, 0, 7);
  ASSERT_TRUE(writer.Close()) << writer.ErrorText().toStdString();
  XlsReader reader(Path("long.xls"));
  EXPECT_EQ(reader.Cell(0, 0), "ab" + QString("北").repeated(126));
  EXPECT_EQ(reader.Cell(1, 0), "7");
}

TEST_F(XlsExportTest, SpreadsheetProgramShowsTheSameTitlesAndCells) {
  if (!HaveLibreOffice()) GTEST_SKIP() << "libreoffice is not installed";
  const QString file = Path("shown.xls");
  ASSERT_TRUE(WriteQueryToXls(file, query_, columns_));
  // The hidden 编号 leaves the gap between the first two commas.
  EXPECT_EQ(SpreadsheetAsCsv(file),
            "名称,,单价,数量,日期\n"
            "北京销售,,12.5,3,2026-12-12\n");  // the row of empty cells shows nothing
}

}  // namespace
