/*
 * Fills the test database's buffers with an order, prepares a template against them and checks the
 * resulting pages as data. Tests that print put their rows in before calling Prepare, then read a
 * page's items back by name through TextsOf, which is empty when the item is not on that page.
 * Grouping, order, totals and column variants come first, then the PDF and the cell grid made from
 * the same PreparedReport.
 */
#include <QRegularExpression>
#include <numeric>

#include "platform/report/ReportRender.h"
#include "tests/platform/report/ReportTestBase.h"

namespace {

class PrepareTest : public ReportTestBase {};

TEST_F(PrepareTest, ThirdSheetPrintsOneSheetPerGroupWithItsHeaderAndTotals) {
  FillSalesOrderBuffers(Db(), "SO-0001", 11, 5);
  const PreparedReport r = Prepare("sdgdd.rmf");
  ASSERT_EQ(r.pages.size(), 3u);
  const int lines[] = {5, 5, 1};
  for (int i = 0; i < 3; ++i) {
    const PreparedPage& p = r.pages[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.size, QSizeF(241, 93));
    EXPECT_EQ(p.detailRows, lines[i]);
    EXPECT_EQ(p.TextsOf("title"), QStringList{"销售订单"});
    EXPECT_EQ(p.TextsOf("ddbh"), QStringList{"订单号：SO-0001"});
    EXPECT_EQ(p.TextsOf("khmc"), QStringList{"客户名称：华东机电有限公司"});
    EXPECT_EQ(p.TextsOf("drq"), QStringList{"订单日期：2026-03-05"});
    // Both totals cover the whole order and repeat on each sheet: 1 + 2 + ... + 11 = 66, and 66 x
    // 2.50 = 165. A sum over the first sheet alone would be 15.
    EXPECT_EQ(p.TextsOf("total_ddsl"), QStringList{"66.00"});
    EXPECT_EQ(p.TextsOf("total_ddje"), QStringList{"165.00"});
    EXPECT_EQ(p.TextsOf("jedx"), QStringList{"金额合计(大写)：壹佰陆拾伍元整"});
    EXPECT_TRUE(p.Texts().contains(QStringLiteral("第 %1 页  共 3 页").arg(i + 1)));
  }
  EXPECT_EQ(r.pages[2].TextsOf("ixh"), QStringList{"11"});
  EXPECT_EQ(r.pages[2].TextsOf("spbh"), QStringList{"SP0011"});
  EXPECT_EQ(r.pages[2].TextsOf("ddje"), QStringList{"27.50"});
  EXPECT_EQ(r.pages[0].TextsOf("ddsl"), (QStringList{"1", "2", "3", "4", "5"}));
}

// With one line per group, the item number on a page tells which group was printed there. In plain
// text order "_10" follows "_1", and the second page would show item 10 instead of 2.
TEST_F(PrepareTest, PageGroupsPrintInNumericOrder) {
  FillSalesOrderBuffers(Db(), "SO-0002", 12,
                        1);  // headers stored "_1", "_10", "_11", "_12", "_2", ...
  const PreparedReport r = Prepare("sdgdd.rmf");
  ASSERT_EQ(r.pages.size(), 12u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(r.pages[i].TextsOf("ixh"), QStringList{QString::number(i + 1)});
}

TEST_F(PrepareTest, LongGroupFlowsOverPagesWithHeaderOnEachAndTotalsOnItsLast) {
  FillSalesOrderBuffers(Db(), "SO-0003", 300, 280);  // groups of 280 and 20 lines
  const PreparedReport r = Prepare("sdgdd1.rmf");
  ASSERT_GT(r.pages.size(), 3u);
  int placed = 0, totals = 0;
  QStringList order;
  for (const PreparedPage& p : r.pages) {
    EXPECT_EQ(p.size, QSizeF(210, 297));
    EXPECT_EQ(p.TextsOf("title"), QStringList{"销售订单"});
    EXPECT_EQ(p.TextsOf("lxr"), QStringList{"联系人：王经理"});  // the master row's, not a line's
    EXPECT_GT(p.detailRows, 0);
    placed += p.detailRows;
    totals += p.TextsOf("total_ddje").size();
    // Collected across pages, the item numbers must come out as exactly 1 to 300, which catches a
    // line lost, doubled or moved at a page break even if the count is still 300.
    order << p.TextsOf("ixh");
    // Every item stays on the paper.
    for (const PreparedItem& item : p.items)
      EXPECT_LE(item.rect.bottom(), 297 - 10 + 1e-6) << item.name.toStdString();
  }
  EXPECT_EQ(placed, 300);
  EXPECT_EQ(totals, 2);  // one per group, on the group's last page
  QStringList expected;
  for (int i = 1; i <= 300; ++i) expected << QString::number(i);
  EXPECT_EQ(order, expected);
  // The first group ends on the page before the second group starts.
  int firstGroupPages = 0;
  // Counts up to and including the first page with totals. Pages are indexed from 0, so the count
  // is also the index of the page where the second group starts, whose first line is 280 + 1.
  for (const PreparedPage& p : r.pages) {
    ++firstGroupPages;
    if (!p.TextsOf("total_ddje").isEmpty()) break;
  }
  EXPECT_EQ(r.pages[firstGroupPages].TextsOf("ixh").first(), "281");
  // The page total counts the whole report, not the group. A single arg() call fills both %1
  // markers.
  EXPECT_TRUE(
      r.pages.back().Texts().contains(QStringLiteral("第 %1 页  共 %1 页").arg(r.pages.size())));
}

TEST_F(PrepareTest, EveryShippedTemplatePreparesAndShowsItsVariant) {
  FillSalesOrderBuffers(Db(), "SO-0004", 3, 5);
  struct Case {
    const char* file;
    QSizeF size;
    bool code;
  };
  const Case cases[] = {
      {"sdgdd.rmf", {241, 93}, true},     {"sdgdd2.rmf", {241, 140}, true},
      {"sdgdd1.rmf", {210, 297}, true},   {"sdgddw.rmf", {241, 93}, false},
      {"sdgdd2w.rmf", {241, 140}, false}, {"sdgdd1w.rmf", {210, 297}, false},
  };
  for (const Case& c : cases) ASSERT_TRUE(DefaultTemplateNames().contains(c.file)) << c.file;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const PreparedReport r = Prepare(c.file);
    ASSERT_EQ(r.pages.size(), 1u);
    EXPECT_EQ(r.pages[0].size, c.size);
    EXPECT_EQ(r.pages[0].TextsOf("spbh").size(), c.code ? 3 : 0);
    EXPECT_EQ(r.pages[0].Texts().contains("商品编号"), c.code);
    EXPECT_EQ(r.pages[0].TextsOf("dj").size(), 3);
    EXPECT_EQ(r.pages[0].TextsOf("jedx").size(), 1);
  }
}

TEST_F(PrepareTest, EachSheetHoldsTheLinesItsPaperSettingGroups) {
  // strdyhs goes with strdyxz: 5 lines on a third, 10 on a half sheet.
  struct Case {
    const char* file;
    int lines;
  };
  for (const Case& c : {Case{"sdgdd.rmf", 5}, Case{"sdgddw.rmf", 5}, Case{"sdgdd2.rmf", 10},
                        Case{"sdgdd2w.rmf", 10}}) {
    SCOPED_TRACE(c.file);
    // Twice the group size makes two full groups, 10 lines for a third and 20 for a half sheet. If
    // a full group with its totals did not fit the paper, it would flow on and give more than two
    // pages.
    FillSalesOrderBuffers(Db(), "SO-0007", c.lines * 2, c.lines);
    const PreparedReport r = Prepare(c.file);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_EQ(r.pages[1].detailRows, c.lines);
    EXPECT_EQ(r.pages[1].TextsOf("total_ddje").size(), 1);
  }
}

TEST_F(PrepareTest, GeneratorVariantWithoutPricesDropsPriceAmountAndWords) {
  FillSalesOrderBuffers(Db(), "SO-0005", 2, 5);
  DocumentFamily family;
  family.title = "送货单";
  family.headerRows = {{{"客户名称", "khmc", {}}}};
  family.columns = {
      {"商品名称", "spmc", 50, "left", {}, FormColumn::Need::Always, {}},
      {"数量", "ddsl", 20, "right", {}, FormColumn::Need::Always, "ddsl"},
      {"单价", "dj", 20, "right", "money", FormColumn::Need::PriceAmount, {}},
      {"金额", "ddje", 20, "right", "money", FormColumn::Need::PriceAmount, "ddje"},
  };
  // With these flags the generator leaves out the columns marked Need::PriceAmount, and with them
  // the ddje total and the amount in words; columns marked Always stay.
  const QJsonObject json = DocumentFormTemplate(family, {true, false, SheetSize::Half});
  WriteTemplate("songhuo.rmf", QJsonDocument(json).toJson());
  const PreparedReport r = Prepare("songhuo.rmf");
  ASSERT_EQ(r.pages.size(), 1u);
  const PreparedPage& p = r.pages[0];
  EXPECT_EQ(p.TextsOf("title"), QStringList{"送货单"});
  EXPECT_EQ(p.TextsOf("spmc").size(), 2);
  EXPECT_TRUE(p.TextsOf("dj").isEmpty());
  EXPECT_TRUE(p.TextsOf("jedx").isEmpty());
  EXPECT_TRUE(p.TextsOf("total_ddje").isEmpty());
  EXPECT_EQ(p.TextsOf("total_ddsl"), QStringList{"3.00"});
}

TEST_F(PrepareTest, VoucherAndGoodsStatementBridges) {
  Db().Execute(
      "insert into x_hkdyb(djh,drq,dwmc,skfs,je,jedx,zy,czy,cn) values('CW26030500001',"
      "'2026-03-05','华东机电有限公司','现金',1234.5,'壹仟贰佰叁拾肆元伍角','货款','张会计','')");
  // The same field is printed twice to compare: with the money format 1234.5 becomes 1234.50,
  // without one it stays 1234.5. A field can be named alone or with its dataset in front, and "[["
  // prints a literal bracket, so "[[现金]" comes out as "[现金]".
  WriteTemplate("stpt.rmf", R"({"title": "收款凭证", "page": {"width": 210, "height": 99},
    "master": "qkdst2_s", "bands": [{"type": "masterHeader", "height": 20, "objects": [
      {"name": "no", "x": 0, "y": 0, "w": 80, "h": 6, "text": "单号：[djh]"},
      {"name": "je", "x": 0, "y": 6, "w": 80, "h": 6, "text": "[je]", "format": "money"},
      {"name": "je2", "x": 80, "y": 6, "w": 80, "h": 6, "text": "￥[qkdst2_s.je] [[现金]"},
      {"name": "drq", "x": 0, "y": 12, "w": 80, "h": 6, "text": "[drq]", "format": "date"}]}]})");
  const PreparedReport v = Prepare("stpt");
  ASSERT_EQ(v.pages.size(), 1u);
  EXPECT_EQ(v.pages[0].TextsOf("no"), QStringList{"单号：CW26030500001"});
  EXPECT_EQ(v.pages[0].TextsOf("je"), QStringList{"1234.50"});
  EXPECT_EQ(v.pages[0].TextsOf("je2"), QStringList{"￥1234.5 [现金]"});
  EXPECT_EQ(v.pages[0].TextsOf("drq"), QStringList{"2026-03-05"});

  // Goods statements: party rows linked to their lines by the party code.
  for (const char* party : {"K2", "K1"})
    Db().Execute("insert into tb_khb(khbh,khmc,ddje) values(:k,:k,'1.00')", {{":k", party}});
  // K1's lines are stored on both sides of K2's, so the link by code has to gather them rather
  // than take neighbouring rows.
  for (const char* line : {"K1", "K2", "K1"})
    Db().Execute("insert into tb_mxb(khbh,spmc) values(:k,:k)", {{":k", line}});
  WriteTemplate("sdgdz.rmf", R"({"page": {"width": 210, "height": 297}, "master": "qkhdbd_s",
    "bands": [{"type": "masterHeader", "height": 8, "objects": [
      {"name": "party", "x": 0, "y": 0, "w": 80, "h": 6, "text": "[khbh]"}]},
      {"type": "detail", "dataset": "qddddb_s", "height": 6, "objects": [
      {"name": "line", "x": 0, "y": 0, "w": 80, "h": 6, "text": "[spmc]"}]}]})");
  const PreparedReport g = Prepare("sdgdz.rmf");
  // One page per party row, in the order stored: K2 was inserted first and prints first.
  ASSERT_EQ(g.pages.size(), 2u);
  EXPECT_EQ(g.pages[0].TextsOf("party"), QStringList{"K2"});
  EXPECT_EQ(g.pages[0].TextsOf("line"), QStringList{"K2"});
  EXPECT_EQ(g.pages[1].TextsOf("line"), (QStringList{"K1", "K1"}));
}

TEST_F(PrepareTest, NaturalOrderComparesDigitRunsByValue) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Digit runs are compared by value, so "02" and "2" give 0, and a text that is the start of
  // another comes first. The result must be exactly -1, 0 or 1, not just have the right sign.
  const Case cases[] = {
      {"SO1_2", "SO1_10", -1}, {"SO1_10", "SO1_9", 1}, {"SO1_02", "SO1_2", 0},
      {"A_1", "B_1", -1},      {"_1", "_1", 0},        {"x", "x1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(NaturalCompare(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST_F(PrepareTest, RendersToPdfWhosePagesPdftotextReads) {
  FillSalesOrderBuffers(Db(), "SO-2026-0001", 11, 5);
  const PreparedReport r = Prepare("sdgdd.rmf");
  const QString pdf = Folder() + "order.pdf";
  QString error;
  ASSERT_TRUE(ExportPdf(r, pdf, &error)) << error.toStdString();
  const QString text = PdfText(pdf);
  // The spaces and line breaks in pdftotext's output depend on the layout, so the comparison drops
  // all whitespace; "第 3 页  共 3 页" is therefore looked for as "第3页共3页".
  const QString flat = QString(text).remove(QRegularExpression("\\s"));
  for (const char* expected :
       {"Zenvar贸易有限公司", "销售订单", "SO-2026-0001", "华东机电有限公司", "商品名称",
        "六角螺栓11号", "165.00", "66.00", "壹佰陆拾伍元整", "第3页共3页"})
    EXPECT_TRUE(flat.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();
  EXPECT_EQ(text.count("销售订单"), 3);
}

TEST_F(PrepareTest, CellsLineUpTextItemsInRowsAndColumns) {
  FillSalesOrderBuffers(Db(), "SO-0006", 2, 5);
  const CellGrid cells = ReportCells(Prepare("sdgdd1.rmf"));
  int captionRow = -1;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i)
    if (cells[i].contains("商品名称")) captionRow = i;
  ASSERT_GE(captionRow, 0);
  const int nameCol = cells[captionRow].indexOf("商品名称");
  const int qtyCol = cells[captionRow].indexOf("数量");
  ASSERT_GT(static_cast<int>(cells.size()), captionRow + 2);
  EXPECT_EQ(cells[captionRow + 1][nameCol], "六角螺栓1号");
  EXPECT_EQ(cells[captionRow + 2][qtyCol], "2");
}

}  // namespace
