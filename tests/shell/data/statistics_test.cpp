#include "shell/data/Statistics.h"

#include <gtest/gtest.h>

#include "support/ProgramFixture.h"

namespace {

// Outbound lines in goods order: goods A first with many lines, then goods
// B001.. with one line each. A sample of the goods index in its order sees A
// alone and takes every goods item for one with as many lines.
class StatisticsTest : public ProgramFixture {
 protected:
  void AddLines(const QString& goods, int count) {
    Transaction t(Db());
    for (int i = 0; i < count; ++i)
      Db().Execute(
          "insert into dd_ckmxb (xsdh, spbh, khbh, drq, sl) values ('CK1', :g, 'K1', :d, 1)",
          {{"g", goods}, {"d", QDate(2026, 1, 1).addDays(i % 300)}});
    t.Commit();
  }
  void AddOtherGoods(int count) {
    for (int i = 0; i < count; ++i) AddLines(QString("B%1").arg(i, 3, 10, QChar('0')), 1);
  }
  QString Figures(const QString& index) {
    return Scalar("select stat from sqlite_stat1 where idx=:i", {{"i", index}}).toString();
  }
  void Start() { GatherStatistics(Db(), StatisticsToGather(Db())); }
};

// The figures are the whole index's, however the connection's analysis
// limit was left (an earlier version's exit left it at 1,000 entries).
TEST_F(StatisticsTest, GatheredWholeNeverSampled) {
  AddLines("A", 1100);
  AddOtherGoods(100);
  Db().Execute("pragma analysis_limit=1000");
  Start();
  // 1,200 lines of 101 goods items: 12 a goods item, not a thousand.
  EXPECT_EQ(Figures("ix_dd_ckmxb_spbh_drq").section(' ', 0, 1), "1200 12");
  EXPECT_EQ(Figures("ix_dd_ckmxb_summary").section(' ', 0, 1), "1200 12");
  // No other index has figures.
  EXPECT_EQ(Scalar("select count(*) from sqlite_stat1 where tbl='dd_ckmxb'").toInt(), 2);
  EXPECT_TRUE(StatisticsToGather(Db()).empty());
}

// A file an earlier version started holds sampled figures, for the indexes
// that need them and for others: its next start drops them all, gathers whole
// ones where they are needed, and marks the file; the start after that has
// nothing to do.
TEST_F(StatisticsTest, AFileWithSampledFiguresGetsWholeOnesOnce) {
  AddLines("A", 1100);
  AddOtherGoods(100);
  Db().Execute("analyze sqlite_master");  // makes sqlite_stat1
  for (const auto& [index, figures] : {std::pair{"ix_dd_ckmxb_spbh_drq", "1200 1001 5 1"},
                                       {"ix_dd_ckmxb_drq", "1200 1001"},
                                       {"ix_dd_ckmxb_xsdh_spbh", "1200 1200 1001"}})
    Db().Execute("insert into sqlite_stat1 (tbl, idx, stat) values ('dd_ckmxb', :i, :f)",
                 {{"i", index}, {"f", figures}});
  Db().Execute("pragma user_version=0");
  Start();
  EXPECT_EQ(Figures("ix_dd_ckmxb_spbh_drq").section(' ', 0, 1), "1200 12");
  EXPECT_EQ(Figures("ix_dd_ckmxb_drq"), "");
  EXPECT_EQ(Figures("ix_dd_ckmxb_xsdh_spbh"), "");
  EXPECT_TRUE(StatisticsToGather(Db()).empty());
  // A file with sampled figures only where none are needed loses them too.
  Db().Execute(
      "insert into sqlite_stat1 (tbl, idx, stat) values ('dd_ckmxb', "
      "'ix_dd_ckmxb_drq', '1200 1001')");
  Db().Execute("pragma user_version=0");
  EXPECT_FALSE(StatisticsToGather(Db()).empty());
  Start();
  EXPECT_EQ(Figures("ix_dd_ckmxb_drq"), "");
  EXPECT_EQ(Scalar("pragma user_version").toInt(), 1);
}

// Figures counted on few rows are gathered again once the table holds more
// than twice as many; lines deleted and written anew (their row ids running
// ahead of their number) change nothing.
TEST_F(StatisticsTest, GatheredAgainWhenTheTableOutgrowsThem) {
  AddLines("A", 30);
  Start();
  EXPECT_EQ(Figures("ix_dd_ckmxb_spbh_drq").section(' ', 0, 0), "30");
  AddLines("A", 20);  // 50
  EXPECT_TRUE(StatisticsToGather(Db()).empty());
  Db().Execute("delete from dd_ckmxb");
  AddLines("A", 50);  // row ids up to 100, 50 rows
  EXPECT_TRUE(StatisticsToGather(Db()).empty());
  AddLines("A", 20);  // 70
  Start();
  EXPECT_EQ(Figures("ix_dd_ckmxb_spbh_drq").section(' ', 0, 0), "70");
}

}  // namespace
