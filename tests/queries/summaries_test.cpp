// The summary family: grouped rows net of returns, totals in the status bar
// equal to the grid's sums, prefix and substring filters, the purchase
// members' footer, the supplier search, show, bad dates, the totals that
// follow the first rows and the openers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "QueryFixture.h"
#include "app/WindowCatalogue.h"
#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/StatusPanels.h"
#include "queries/ui/ckkhhzcx.h"
#include "queries/ui/gyssphz.h"
#include "queries/ui/gystj.h"
#include "queries/ui/khsphz.h"
#include "queries/ui/sphzcx.h"
#include "queries/ui/ywytj.h"
#include "shell/ShellFixture.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DeferredCounts.h"

namespace {

class SummaryTest : public QueryFixture {
 protected:
  void SetUp() override {
    QueryFixture::SetUp();
    // CK1: partly returned; CK2: no salesman; CK3: before the default period;
    // CK4: returned in full, dated today.
    Note("CK1", "80001", "北京", "张三", 1, 30, 12, {{"A", 6, 10, 7, 4}, {"B", 4, 10, 5, 0}});
    Note("CK2", "80002", "上海", QVariant(), 2, 10, 0, {{"A", 5, 10, 8, 0}});
    Note("CK3", "80001", "北京", "张三", 40, 1, 0, {{"C", 1, 1000, 0, 0}});
    Note("CK4", "80001", "北京", "李四", 0, 6, 6, {{"D", 2, 10, 7, 2}});
    Purchase("CG1", "90001", "上海五金", 1, {{"A", 3, 10}});
    Purchase("CG2", "90002", "北京五金", 1, {{"B", 2, 5}});
    Purchase("CG3", "90001", "上海五金", 50, {{"A", 100, 1}});
  }

  struct NoteLine {
    QString goods;
    double sl, dj, jhdj, thsl;
  };
  // An outbound note: header totals from its lines, its profit and returned profit.
  void Note(const QString& number, const QString& code, const QString& name,
            const QVariant& salesman, int daysAgo, double llje, double thllje,
            const std::vector<NoteLine>& lines) {
    double sl = 0, je = 0, thsl = 0, thje = 0;
    for (const NoteLine& l : lines) {
      Insert("dd_ckmxb", {{"xsdh", number},
                          {"khbh", code},
                          {"khmc", name},
                          {"spbh", l.goods},
                          {"spmc", "螺丝" + l.goods},
                          {"xhgg", "M" + l.goods},
                          {"sl", l.sl},
                          {"dj", l.dj},
                          {"je", l.sl * l.dj},
                          {"jhdj", l.jhdj},
                          {"thsl", l.thsl},
                          {"thje", l.thsl * l.dj},
                          {"drq", Ago(daysAgo)}});
      sl += l.sl, je += l.sl * l.dj, thsl += l.thsl, thje += l.thsl * l.dj;
    }
    Insert("dd_ckhzb", {{"xsdh", number},
                        {"khbh", code},
                        {"khmc", name},
                        {"ywy", salesman},
                        {"sl", sl},
                        {"je", je},
                        {"llje", llje},
                        {"thsl", thsl},
                        {"thje", thje},
                        {"thllje", thllje},
                        {"drq", Ago(daysAgo)}});
  }

  void Purchase(const QString& number, const QString& code, const QString& name, int daysAgo,
                const std::vector<std::tuple<QString, double, double>>& lines) {
    double sl = 0, je = 0;
    for (const auto& [goods, qty, price] : lines) {
      Insert("dd_cgmxb", {{"cgdh", number},
                          {"khbh", code},
                          {"khmc", name},
                          {"spbh", goods},
                          {"spmc", "螺丝" + goods},
                          {"xhgg", "M" + goods},
                          {"sl", qty},
                          {"dj", price},
                          {"je", qty * price},
                          {"drq", Ago(daysAgo)}});
      sl += qty, je += qty * price;
    }
    Insert("dd_cghzb", {{"cgdh", number},
                        {"khbh", code},
                        {"khmc", name},
                        {"sl", sl},
                        {"je", je},
                        {"drq", Ago(daysAgo)}});
  }

  // The grid's rows: the shown cells joined by "|".
  static QStringList Rows(const TSummaryForm& w) {
    QStringList rows;
    for (int r = 0; r < w.dbgrid3->Model()->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < w.dbgrid3->ColumnCount(); ++c)
        cells << w.dbgrid3->Model()->CellText(r, c);
      rows << cells.join('|');
    }
    return rows;
  }
  static QString Panels(const TSummaryForm& w) {
    return w.sb1->PanelText(0) + ":" + w.sb1->PanelText(1) + " " + w.sb1->PanelText(2) + ":" +
           w.sb1->PanelText(3);
  }
  // One outbound and one purchase line for each of goods goods items, yesterday.
  void AddGoodsLines(int goods) {
    Db().Begin();
    for (int i = 0; i < goods; ++i) {
      const QString code = QString("G%1").arg(i, 4, 10, QChar('0'));
      Insert("dd_ckmxb", {{"xsdh", "CK9"},
                          {"khbh", "80009"},
                          {"khmc", "广州"},
                          {"spbh", code},
                          {"sl", 2},
                          {"dj", 1.5},
                          {"je", 3},
                          {"jhdj", 1},
                          {"drq", Ago(1)}});
      Insert("dd_cgmxb", {{"cgdh", "CG9"},
                          {"khbh", "90009"},
                          {"khmc", "广州五金"},
                          {"spbh", code},
                          {"sl", 1},
                          {"dj", 2},
                          {"je", 2},
                          {"drq", Ago(1)}});
    }
    Db().Commit();
  }
  static double ColumnSum(TSummaryForm& w, const QString& field) {
    double sum = 0;
    for (int r = 0; r < w.Rows().RecordCount(); ++r) sum += w.Rows().ValueAt(r, field).toDouble();
    return sum;
  }
};

TEST_F(SummaryTest, ShowingSetsTheLastThirtyDaysAndSumsNothingYet) {
  TFormkhsphz w;
  w.Edit1->setText("x");
  w.Edit4->setText("y");
  RecordStatements();
  w.FormShow();
  EXPECT_TRUE(Statements().isEmpty());
  EXPECT_EQ(w.Edit1->text(), "");
  EXPECT_EQ(w.Edit4->text(), "");
  EXPECT_EQ(w.Edit2->text(), Day(30));
  EXPECT_EQ(w.Edit3->text(), Day(0));
  EXPECT_FALSE(w.Rows().Active());
  EXPECT_EQ(Panels(w), "总销售金额: 总利润金额:");
  w.BitBtn2Click();  // nothing to export
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(w.windowTitle(), "客户及商品销售汇总");
}

TEST_F(SummaryTest, SalesMembersCountNetOfReturnsAndTheirPanelsEqualTheGrid) {
  struct Case {
    std::function<std::unique_ptr<TSummaryForm>()> make;
    QStringList rows;
    QString panels;
  };
  const std::vector<Case> cases = {
      // Line profit: (dj - jhdj) x net quantity; a note returned in full stays with 0.
      {[] { return std::make_unique<TFormkhsphz>(); },
       {"80001|北京|A|螺丝A|MA|2|20|6", "80002|上海|A|螺丝A|MA|5|50|10",
        "80001|北京|B|螺丝B|MB|4|40|20", "80001|北京|D|螺丝D|MD|0|0|0"},
       "总销售金额:110 总利润金额:36"},
      {[] { return std::make_unique<TFormsphzcx>(); },
       {"A|螺丝A|MA|7|70|16", "B|螺丝B|MB|4|40|20", "D|螺丝D|MD|0|0|0"},
       "总销售金额:110 总利润金额:36"},
      // Header profit: the stored profit less the returned profit.
      {[] { return std::make_unique<TFormckkhhzcx>(); },
       {"80001|北京|6|60|18", "80002|上海|5|50|10"},
       "总销售金额:110 总利润金额:28"},
      // The note without a salesman falls out, even with an empty filter.
      {[] { return std::make_unique<TFormywytj>(); },
       {"李四|0|0|0", "张三|6|60|18"},
       "总销售金额:60 总利润金额:18"},
  };
  for (const Case& c : cases) {
    auto w = c.make();
    SCOPED_TRACE(w->windowTitle().toStdString());
    w->FormShow();
    w->BitBtn1Click();
    QStringList rows = Rows(*w), expected = c.rows;
    if (w->Kind().unit == "khsphz") {  // within one goods code the customers come in any order
      rows.sort();
      expected.sort();
    }
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(Panels(*w), c.panels);
    EXPECT_EQ(PlainNumberText(ColumnSum(*w, "expr1002")), w->sb1->PanelText(1));
    EXPECT_EQ(PlainNumberText(ColumnSum(*w, "expr1003")), w->sb1->PanelText(3));
    EXPECT_FALSE(w->dbgrid3->FooterShown());
  }
}

TEST_F(SummaryTest, SalesFiltersMatchByPrefixAndDatesBoundThePeriod) {
  TFormywytj salesmen;
  salesmen.FormShow();
  salesmen.Edit1->setText("张");
  salesmen.BitBtn1Click();
  EXPECT_EQ(Rows(salesmen), QStringList{"张三|6|60|18"});
  salesmen.Edit1->setText("三");  // only the beginning of a name matches
  salesmen.BitBtn1Click();
  EXPECT_TRUE(Rows(salesmen).isEmpty());
  EXPECT_EQ(Panels(salesmen), "总销售金额:0 总利润金额:0");
  salesmen.Edit1->setText("张");
  salesmen.Edit2->setText("");  // every date counts
  salesmen.BitBtn1Click();
  EXPECT_EQ(Rows(salesmen), QStringList{"张三|7|1060|19"});
  salesmen.Edit2->setText(Day(0));  // the to-date belongs to the period
  salesmen.Edit1->setText("");
  salesmen.BitBtn1Click();
  EXPECT_EQ(Rows(salesmen), QStringList{"李四|0|0|0"});

  TFormkhsphz goods;
  goods.FormShow();
  goods.Edit1->setText("螺丝B");
  goods.Edit4->setText("80");
  goods.BitBtn1Click();
  EXPECT_EQ(Rows(goods), QStringList{"80001|北京|B|螺丝B|MB|4|40|20"});
  goods.Edit1->setText("丝");  // not at the beginning of code, name or model
  goods.BitBtn1Click();
  EXPECT_TRUE(Rows(goods).isEmpty());
  goods.Edit1->setText("");
  goods.Edit4->setText("上");
  goods.BitBtn1Click();
  EXPECT_EQ(Rows(goods), QStringList{"80002|上海|A|螺丝A|MA|5|50|10"});
  EXPECT_EQ(Panels(goods), "总销售金额:50 总利润金额:10");
}

TEST_F(SummaryTest, PurchaseMembersSumTheirRowsInTheFooterAndMatchNamesAnywhere) {
  TFormgystj suppliers;
  EXPECT_EQ(suppliers.sb1, nullptr);
  suppliers.FormShow();
  suppliers.BitBtn1Click();
  EXPECT_EQ(Rows(suppliers), QStringList({"90001|上海五金|3|30", "90002|北京五金|2|10"}));
  ASSERT_TRUE(suppliers.dbgrid3->FooterShown());
  EXPECT_EQ(suppliers.dbgrid3->FooterText(2), "5");
  EXPECT_EQ(suppliers.dbgrid3->FooterText(3), "40");
  EXPECT_EQ(suppliers.dbgrid3->FooterText(1), "");
  suppliers.Edit1->setText("五金");
  suppliers.BitBtn1Click();
  EXPECT_EQ(suppliers.Rows().RecordCount(), 2);
  suppliers.Edit1->setText("0001");  // a code only at its beginning
  suppliers.BitBtn1Click();
  EXPECT_EQ(suppliers.Rows().RecordCount(), 0);
  EXPECT_EQ(suppliers.dbgrid3->FooterText(3), "0");
  suppliers.Edit1->setText("上海");
  suppliers.Edit2->setText("");
  suppliers.BitBtn1Click();
  EXPECT_EQ(Rows(suppliers), QStringList{"90001|上海五金|103|130"});

  TFormgyssphz goods;
  goods.FormShow();
  goods.Edit1->setText("丝B");
  goods.BitBtn1Click();
  EXPECT_EQ(Rows(goods), QStringList{"90002|北京五金|B|螺丝B|MB|2|10"});
  goods.Edit1->setText("");
  goods.Edit4->setText("海五");
  goods.BitBtn1Click();
  EXPECT_EQ(Rows(goods), QStringList{"90001|上海五金|A|螺丝A|MA|3|30"});
  EXPECT_EQ(goods.dbgrid3->FooterText(6), "30");
}

TEST_F(SummaryTest, TheSupplierSearchWritesTheSuppliersNameIntoItsField) {
  Insert("dd_gysmcb", {{"gysbh", "90001"}, {"gysmc", "上海五金"}, {"pyzjh", "shwj"}});
  Insert("dd_gysmcb", {{"gysbh", "90002"}, {"gysmc", "北京五金"}, {"pyzjh", "bjwj"}});
  TFormgystj suppliers;
  ASSERT_NE(suppliers.BitBtn6, nullptr);
  suppliers.Edit1->setText("shwj");
  suppliers.BitBtn6Click();
  EXPECT_EQ(suppliers.Edit1->text(), "上海五金");
  EXPECT_FALSE(suppliers.Rows().Active());  // the search sums nothing
  suppliers.Edit1->setText("五金");         // by prefix: no hit, the text stays
  suppliers.BitBtn6Click();
  EXPECT_EQ(suppliers.Edit1->text(), "五金");
  EXPECT_TRUE(dialogs_.Boxes().empty());

  TFormgyssphz goods;
  ASSERT_NE(goods.BitBtn6, nullptr);
  goods.Edit4->setText("9");  // two hits: the picker
  dialogs_.OnExec([](QDialog*) { return 6; });
  goods.BitBtn6Click();
  EXPECT_EQ(goods.Edit4->text(), "北京五金");
  EXPECT_EQ(goods.Edit1->text(), "");
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(SummaryTest, SortingChangesNeitherThePanelsNorTheExportBeyondItsOrder) {
  TFormkhsphz w;
  w.FormShow();
  w.BitBtn1Click();
  const QString panels = Panels(w);
  const QStringList before = Exported([&] { w.BitBtn2Click(); });
  ASSERT_EQ(before.size(), 5);
  EXPECT_EQ(before[0], "客户编号|客户名称|商品编号|商品名称|型号规格|数量|销售金额|利润金额");
  w.dbgrid3->SortByColumn(6);
  w.dbgrid3->SortByColumn(6);
  EXPECT_EQ(w.Rows().ValueAt(0, "expr1002").toString(), "50");
  EXPECT_EQ(Panels(w), panels);
  const QStringList after = Exported([&] { w.BitBtn2Click(); });
  EXPECT_EQ(after[1], "80002|上海|A|螺丝A|MA|5|50|10");
  QStringList a = before, b = after;
  a.sort();
  b.sort();
  EXPECT_EQ(a, b);
}

// Over more groups than a screen, the grid reads the groups a screen at a
// time; the panels and the footer total every group all the same, and a
// title sort over tied rows shows each group once.
TEST_F(SummaryTest, TheGridReadsAScreenAtATimeAndTheTotalsCountEveryGroup) {
  const int goods = 700;
  AddGoodsLines(goods);

  TFormsphzcx sales;
  sales.FormShow();
  sales.BitBtn1Click();
  EXPECT_LT(sales.Rows().FetchedCount(), goods);
  EXPECT_TRUE(sales.Rows().CanFetchMore());
  EXPECT_EQ(Panels(sales), "总销售金额:2210 总利润金额:736");  // 110 + 700 x 3, 36 + 700 x 1
  EXPECT_EQ(sales.Rows().RecordCount(), goods + 3);
  EXPECT_EQ(PlainNumberText(ColumnSum(sales, "expr1002")), sales.sb1->PanelText(1));

  TFormgyssphz purchases;
  purchases.FormShow();
  purchases.BitBtn1Click();
  EXPECT_LT(purchases.Rows().FetchedCount(), goods);
  EXPECT_EQ(purchases.dbgrid3->FooterText(5), "705");   // 3 + 2 + 700
  EXPECT_EQ(purchases.dbgrid3->FooterText(6), "1440");  // 30 + 10 + 700 x 2
  // 700 rows have one supplier name: the sort leaves their groups tied.
  purchases.dbgrid3->SortByColumn(1);
  EXPECT_LT(purchases.Rows().FetchedCount(), goods);
  QSet<QString> groups;
  for (int r = 0; r < purchases.Rows().RecordCount(); ++r)
    groups.insert(purchases.Rows().ValueAt(r, "khbh").toString() + "|" +
                  purchases.Rows().ValueAt(r, "spbh").toString());
  EXPECT_EQ(groups.size(), goods + 2);
  EXPECT_EQ(purchases.Rows().RecordCount(), goods + 2);
  EXPECT_EQ(purchases.dbgrid3->FooterText(6), "1440");
  // A date that is no date empties the grid: its footer sums no rows.
  purchases.Edit2->setText("2024-13-45");
  purchases.BitBtn1Click();
  EXPECT_EQ(purchases.dbgrid3->FooterText(6), "0");
}

// A summary's groups are read once and kept: Ctrl+End and a far row read on
// to them with the statement's own cursor, no page of groups read by its
// position (which would group every line before it again), and each row is
// the plain statement's row at its place.
TEST_F(SummaryTest, AFarGroupIsReadOnceAndKept) {
  AddGoodsLines(700);
  TFormsphzcx w;
  w.FormShow();
  w.BitBtn1Click();
  ASSERT_TRUE(w.Rows().CanFetchMore());
  Query plain(&Db());
  plain.SetSQL(w.Rows().OrderedSql());
  plain.SetParams(w.Rows().ParamValues());
  plain.Open();
  RecordStatements();
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(w.dbgrid3, &end);
  const int last = plain.RecordCount() - 1;
  EXPECT_EQ(w.Rows().RecNo(), last);
  EXPECT_EQ(w.Rows().FetchedCount(), last + 1);
  for (const int row : {last, last / 2, 300})
    EXPECT_EQ(w.Rows().ValueAt(row, "spbh"), plain.ValueAt(row, "spbh")) << row;
  EXPECT_TRUE(Statements().filter("offset").isEmpty()) << Statements().join("\n").toStdString();
}

TEST_F(SummaryTest, ABadDateNamesItsTextSumsNothingAndKeepsThePanels) {
  TFormckkhhzcx w;
  w.FormShow();
  w.BitBtn1Click();
  ASSERT_EQ(Panels(w), "总销售金额:110 总利润金额:28");
  w.Edit2->setText("2024-13-45");
  RecordStatements();
  w.BitBtn1Click();
  EXPECT_TRUE(Statements().isEmpty());
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-45")) << dialogs_.LastText().toStdString();
  EXPECT_FALSE(w.Rows().Active());
  EXPECT_EQ(Panels(w), "总销售金额:110 总利润金额:28");
}

// --- totals that follow the first rows --------------------------------------------

std::vector<std::function<std::unique_ptr<TSummaryForm>()>> Members() {
  return {[] { return std::make_unique<TFormkhsphz>(); },
          [] { return std::make_unique<TFormsphzcx>(); },
          [] { return std::make_unique<TFormckkhhzcx>(); },
          [] { return std::make_unique<TFormywytj>(); },
          [] { return std::make_unique<TFormgystj>(); },
          [] { return std::make_unique<TFormgyssphz>(); }};
}

// The totals shown: the panels' amount and profit, or the footer's quantity and amount.
QString Figures(const TSummaryForm& w) {
  if (w.sb1) return w.sb1->PanelText(1) + " " + w.sb1->PanelText(3);
  QStringList cells;
  for (int c = 0; c < w.dbgrid3->ColumnCount(); ++c)
    if (w.dbgrid3->Column(c).footerSum) cells << w.dbgrid3->FooterText(c);
  return cells.join(' ');
}

// The same figures summed over every grouped row, the grid read to its end.
QString RowSums(TSummaryForm& w) {
  QStringList sums;
  for (const char* field :
       w.sb1 ? std::vector{"expr1002", "expr1003"} : std::vector{"expr1001", "expr1002"}) {
    double sum = 0;
    for (int r = 0; r < w.Rows().RecordCount(); ++r) sum += w.Rows().ValueAt(r, field).toDouble();
    sums << PlainNumberText(sum);
  }
  return sums.join(' ');
}

// Every member with its dates cleared, with and without its filter texts:
// the first rows at once while the totals count, then the figures of every
// grouped row.
TEST_F(SummaryTest, TheTotalsFollowTheFirstRowsAndEqualEveryRowsSums) {
  const EveryCountDeferred deferred;
  const QString counting = FollowingTotals::kCountingText + " " + FollowingTotals::kCountingText;
  // With no text: today's figures over every date (CK3 and CG3 included).
  const std::map<QString, QString> everything = {{"khsphz", "1110 1036"}, {"sphzcx", "1110 1036"},
                                                 {"ckkhhzcx", "1110 29"}, {"ywytj", "1060 19"},
                                                 {"gystj", "105 140"},    {"gyssphz", "105 140"}};
  for (const auto& make : Members()) {
    auto w = make();
    SCOPED_TRACE(w->windowTitle().toStdString());
    w->FormShow();
    w->Edit2->setText("");
    w->Edit3->setText("");
    for (const QString text : {"", "8", "9", "北", "上海", "螺丝", "A", "张", "x"}) {
      for (QLineEdit* field : {w->Edit1, w->Edit4}) {
        if (!field) continue;
        w->Edit1->clear();
        if (w->Edit4) w->Edit4->clear();
        field->setText(text);
        w->BitBtn1Click();
        EXPECT_TRUE(w->Rows().Active());
        EXPECT_EQ(Figures(*w), counting);
        ASSERT_TRUE(WaitUntil([&] { return !w->Totals().Counting(); }));
        EXPECT_EQ(Figures(*w), RowSums(*w)) << text.toStdString();
        if (text.isEmpty()) {
          EXPECT_EQ(Figures(*w), everything.at(w->Kind().unit));
        }
      }
    }
  }
}

// A new 统计 abandons the count under way: the figures shown are always
// those of the last run, a sort keeps the count. A date that is no date runs
// nothing: the panels' count of the last run lands, the footer sums the
// empty grid. Closing the window mid-count is safe.
TEST_F(SummaryTest, ASupersededCountNeverLandsAndClosingMidCountIsSafe) {
  const EveryCountDeferred deferred;
  TFormkhsphz sales;
  sales.FormShow();
  for (int round = 0; round < 10; ++round) {
    sales.Edit4->setText("北");
    sales.BitBtn1Click();
    sales.Edit4->setText("上");
    sales.BitBtn1Click();
    sales.dbgrid3->SortByColumn(1);
    ASSERT_TRUE(WaitUntil([&] { return !sales.Totals().Counting(); }));
    EXPECT_EQ(Panels(sales), "总销售金额:50 总利润金额:10");
  }
  sales.Edit4->clear();
  sales.BitBtn1Click();
  sales.Edit2->setText("2024-13-45");
  sales.BitBtn1Click();
  ASSERT_TRUE(WaitUntil([&] { return !sales.Totals().Counting(); }));
  EXPECT_EQ(Panels(sales), "总销售金额:110 总利润金额:36");
  EXPECT_FALSE(sales.Rows().Active());

  TFormgyssphz purchases;
  purchases.FormShow();
  purchases.BitBtn1Click();
  purchases.Edit2->setText("2024-13-45");
  purchases.BitBtn1Click();
  EXPECT_FALSE(purchases.Totals().Counting());
  WaitUntil([] { return false; }, 200);  // nothing lands
  EXPECT_EQ(purchases.dbgrid3->FooterText(6), "0");

  for (int round = 0; round < 10; ++round) {
    auto w = std::make_unique<TFormsphzcx>();
    w->FormShow();
    w->BitBtn1Click();
    EXPECT_TRUE(w->Totals().Counting());
    if (round % 2) {
      w->BitBtn3Click();  // 返回
      QCoreApplication::processEvents();
    }
    w.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

class SummaryMenuTest : public ShellFixture {};

TEST_F(SummaryMenuTest, MenuItemsOpenTheMembers) {
  RegisterWindows();
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();
  const std::vector<std::pair<QAction*, std::function<TSummaryForm*()>>> items = {
      {main.s_khhz, [] { return TFormckkhhzcx::Instance(); }},
      {main.s_sphz, [] { return TFormsphzcx::Instance(); }},
      {main.s_ywyhz, [] { return TFormywytj::Instance(); }},
      {main.s_khjsphz, [] { return TFormkhsphz::Instance(); }},
      {main.N9, [] { return TFormgystj::Instance(); }},
      {main.N13, [] { return TFormgyssphz::Instance(); }}};
  for (const auto& [item, open] : items) {
    ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
    item->trigger();
    TSummaryForm* w = open();
    ASSERT_NE(w, nullptr) << item->text().toStdString();
    EXPECT_EQ(w->windowTitle(), w->Kind().caption);
    EXPECT_FALSE(w->Rows().Active());
    EXPECT_EQ(OpenFrames(), 1);
    // Minimise and maximise only: it closes through "返回".
    const Qt::WindowFlags frame = main.MDIArea->subWindowList().value(0)->windowFlags();
    EXPECT_FALSE(frame.testFlag(Qt::WindowCloseButtonHint)) << item->text().toStdString();
    EXPECT_TRUE(frame.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(frame.testFlag(Qt::WindowMaximizeButtonHint));
  }
  for (QAction* progress : {main.s_ddwjcx, main.N34}) {  // the order and purchase progress
    progress->trigger();
    EXPECT_FALSE(
        main.MDIArea->subWindowList().value(0)->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  }
  main.s_ddgl->trigger();  // a list keeps its close box
  EXPECT_TRUE(
      main.MDIArea->subWindowList().value(0)->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  main.N13->trigger();
  TFormgyssphz::Instance()->BitBtn3Click();
  EXPECT_EQ(TFormgyssphz::Instance(), nullptr);
  FlushDeletes();
}

}  // namespace
