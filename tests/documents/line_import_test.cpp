/*
 * Goods lines travel from an .xls sheet into the table dd_mxbls, and the tests check what arrives.
 * XlsReader opens the file, ReadImportSheet turns its rows into ImportedLine values using a given
 * day, and ImportLines stores them under a document number and date and returns how many it added.
 * Scratch then reads the table back for comparison. The last test stands apart: it steps document
 * numbers within a day and compares them with the stored orders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "documents/DocBrowse.h"
#include "documents/LineImport.h"
#include "platform/xls/XlsReader.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/common/ui/GridToXls.h"
#include "support/DocFixture.h"

namespace {

class LineImportTest : public DocFixture {
 protected:
  // An .xls written by a real spreadsheet program from CSV text; "" when
  // none is installed.
  QString SpreadsheetFile(const QString& csv) {
    const QString office = QStandardPaths::findExecutable("libreoffice");
    if (office.isEmpty()) return QString();
    const QString source = Folder() + "lines.csv";
    QFile f(source);
    if (!f.open(QIODevice::WriteOnly)) return QString();
    f.write(csv.toUtf8());
    f.close();
    QProcess p;
    // The profile inside the test folder keeps the conversion apart from the user's own profile,
    // which an office window already open would hold locked.
    p.start(office,
            {"-env:UserInstallation=file://" + Folder() + "lo-profile", "--headless",
             "--infilter=CSV:44,34,76,1", "--convert-to", "xls", "--outdir", Folder(), source});
    p.waitForFinished(120000);
    // The converter names its output after the source, so lines.csv becomes lines.xls; a
    // conversion that fails leaves no such file and gives "".
    const QString out = Folder() + "lines.xls";
    return QFile::exists(out) ? out : QString();
  }

  struct Line {
    QString number, code, name, unit;
    double qty, price, amount, jhdj;
    QString expected, remark, initials;
    // Doubles are compared exactly, so expected values must equal the stored ones to the last bit.
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Scratch() {
    Query q(&Db());
    // Tests address lines by index, which relies on this order: a line stored beforehand comes
    // first, then the imported ones in sheet order.
    q.SetSQL("select * from dd_mxbls order by iid");
    q.Open();
    std::vector<Line> lines;
    for (q.First(); !q.Eof(); q.Next())
      lines.push_back({q.AsString("ddbh"), q.AsString("spbh"), q.AsString("spmc"), q.AsString("dw"),
                       q.AsFloat("ddsl"), q.AsFloat("dj"), q.AsFloat("ddje"), q.AsFloat("jhdj"),
                       q.AsString("yjrq"), q.AsString("bzsm"), q.AsString("sppyzjh")});
    return lines;
  }
};

TEST_F(LineImportTest, SheetFromASpreadsheetProgramFollowsTheRules) {
  const QString file = SpreadsheetFile(
      "编号,名称,型号,单位,数量,单价,金额,预交日期,备注\n"
      "A,螺丝,M3,个,2,1.5,3,2024-02-01,首行\n"
      ",空码,,,1,1,1,,\n"
      "B,螺母,M4,个,abc,2,,abc,\n"
      "A,重复,,,9,9,9,,\n"
      "C,垫片,,,1,1,1,,\n"
      "  Z9 ,新品,X,箱,1.5,,7,,无价\n");
  if (file.isEmpty()) GTEST_SKIP() << "libreoffice is not installed";
  AddScratch("DD2401150009", "C", 1, 1);  // already a line, under another number

  XlsReader sheet(file);
  const QDate today(2024, 3, 9);
  const std::vector<ImportedLine> read = ReadImportSheet(sheet, today);
  ASSERT_EQ(read.size(), 5u);  // the empty code is skipped
  // Three of the five are added: the second A repeats a code of this sheet, and C is already in
  // the table, even though under another number.
  EXPECT_EQ(ImportLines(Db(), SalesOrderKind(), read, "DD2401150001", QDate(2024, 1, 15)), 3);

  const std::vector<Line> lines = Scratch();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1],
            (Line{"DD2401150001", "A", "螺丝", "个", 2, 1.5, 3, 1.0, "2024-02-01", "首行", "ls"}));
  // The unreadable quantity "abc" becomes 0, and the unreadable date "abc" becomes the day given
  // to ReadImportSheet. An empty date, as for Z9 below, stays empty instead.
  EXPECT_EQ(lines[2],
            (Line{"DD2401150001", "B", "螺母", "个", 0, 2, 0, 2.0, "2024-03-09", "", "lm"}));
  EXPECT_EQ(lines[3], (Line{"DD2401150001", "Z9", "新品", "箱", 1.5, 0, 7, 0, "", "无价", "xp"}));
  // AsString shows a null date as "", so the null itself is checked here: C and Z9 have none.
  EXPECT_EQ(Scalar("select count(*) from dd_mxbls where yjrq is null").toInt(), 2);
  // drq takes the document date given to ImportLines, not the reading day 2024-03-09.
  EXPECT_EQ(Scalar("select drq from dd_mxbls where spbh='Z9'").toString(), "2024-01-15");
}

TEST_F(LineImportTest, ExportedLinesImportAsTheSameLines) {
  AddScratch("DD2401150001", "A", 2.5, 1.5);
  AddScratch("DD2401150001", "B", 3, 0.125);
  Db().Execute("update dd_mxbls set yjrq='2024-02-01', bzsm='备注' where spbh='B'");
  Query grid(&Db());
  grid.SetSQL("select * from dd_mxbls order by iid");
  grid.Open();
  std::vector<XlsColumn> columns;
  for (const GridColumn& c : SalesOrderKind().columns) columns.push_back({c.title, c.field});
  const QString file = Folder() + "out.xls";
  ASSERT_TRUE(WriteQueryToXls(file, grid, columns));
  const std::vector<Line> before = Scratch();

  // Codes already in the table are skipped on import, so without this delete nothing would be
  // added.
  Db().Execute("delete from dd_mxbls");
  XlsReader sheet(file);
  EXPECT_EQ(ImportLines(Db(), SalesOrderKind(), ReadImportSheet(sheet, QDate(2024, 3, 9)),
                        "DD2401150001", QDate(2024, 1, 15)),
            2);
  std::vector<Line> after = Scratch();
  ASSERT_EQ(after.size(), 2u);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].code, before[i].code);
    EXPECT_EQ(after[i].name, before[i].name);
    EXPECT_EQ(after[i].unit, before[i].unit);
    EXPECT_EQ(after[i].qty, before[i].qty);
    EXPECT_EQ(after[i].price, before[i].price);
    EXPECT_EQ(after[i].amount, before[i].amount);
    EXPECT_EQ(after[i].expected, before[i].expected);
    EXPECT_EQ(after[i].remark, before[i].remark);
  }
}

TEST_F(LineImportTest, TheShippedSamplesReadAsTheirColumnsSay) {
  for (const bool withDate : {true, false}) {
    const QString file = Folder() + (withDate ? "dated.xls" : "plain.xls");
    ASSERT_TRUE(WriteLineImportTemplate(file, withDate));
    // The reading day differs from the sample's 2026-01-15, so a date filled in by default could
    // not pass for one read from the cell.
    const auto lines = ReadImportSheet(XlsReader(file), QDate(2026, 3, 1), withDate);
    ASSERT_EQ(lines.size(), 2u) << withDate;
    EXPECT_EQ(lines[0].code, "1001");
    EXPECT_EQ(lines[0].quantity, 2);
    EXPECT_EQ(lines[0].price, 168);
    EXPECT_EQ(lines[0].amount, 336);
    EXPECT_EQ(lines[0].remark, "样例，导入前请删除") << withDate;
    EXPECT_EQ(lines[0].expected, withDate ? QVariant(QDate(2026, 1, 15)) : QVariant());
    EXPECT_TRUE(lines[1].remark.isEmpty());
    EXPECT_FALSE(lines[1].expected.isValid());
  }
}

TEST_F(LineImportTest, AnUnreadableFileChangesNothing) {
  const QString file = Folder() + "bad.xls";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a spreadsheet at all");
  f.close();
  // Braces are needed: with parentheses the statement would declare a variable called file instead
  // of opening the file.
  EXPECT_THROW(XlsReader{file}, XlsError);
  EXPECT_EQ(Count("dd_mxbls"), 0);
}

TEST_F(LineImportTest, BrowsingNumbersStayOnToday) {
  const QDate today(2026, 12, 12);
  // The last four digits are stepped and the day part becomes today's: DD2401150005 back one gives
  // DD2612120004. Stepping below 0001 gives "", and 0999 carries to 1000.
  struct Case {
    const char* number;
    int step;
    const char* expected;
  } cases[] = {
      {"DD2612120005", -1, "DD2612120004"}, {"DD2612120001", -1, ""},
      {"DD2612120009", 1, "DD2612120010"},  {"DD2401150005", -1, "DD2612120004"},
      {"DD2612120999", 1, "DD2612121000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BrowseNumber(SalesOrderKind(), c.number, c.step, today), c.expected) << c.number;

  Db().Execute("insert into dd_hzb(ddbh,drq) values('DD2612120003','2026-12-12')");
  Db().Execute("insert into dd_hzb(ddbh,drq) values('DD2612130009','2026-12-13')");
  EXPECT_FALSE(PastLastOfDay(Db(), SalesOrderKind(), "DD2612120003", today));
  EXPECT_TRUE(PastLastOfDay(Db(), SalesOrderKind(), "DD2612120004", today));
  // The day asked about is the 14th, which has no orders, so the number counts as past the last
  // although the 13th holds a higher one.
  EXPECT_TRUE(PastLastOfDay(Db(), SalesOrderKind(), "DD2612130001", today.addDays(2)));
}

}  // namespace
