/*
 * These tests run the working lines of a document through ScratchLines and then read the scratch
 * table back with SQL, so they check stored columns and not just return values. Entered or picked
 * goods, stored lines and rows inserted directly all end up in that one table, where merging, page
 * grouping and totals work on them. The first group runs with the sales order kind on dd_mxbls.
 * The last test repeats the main operations with a hand-built kind whose table and column names
 * differ, which shows that the SQL follows the kind's configuration.
 */
#include <gtest/gtest.h>

#include "documents/ScratchLines.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "support/DocFixture.h"

namespace {

class ScratchLinesTest : public DocFixture {
 protected:
  // The operator name given here is what the lines store in czy.
  ScratchLines Lines() { return ScratchLines(SalesOrderKind(), Db(), OperatorName); }

  // The amount is kept equal to quantity x price, so a test that needs a differing amount has to
  // set it itself.
  ScratchLines::Entry EntryOf(const QString& code, double qty, double price) {
    ScratchLines::Entry e;
    e.number = "DD2401150001";
    e.date = QDate(2024, 1, 15);
    e.code = code;
    e.name = "名" + code;
    e.unit = "个";
    e.quantity = qty;
    e.price = price;
    e.amount = qty * price;
    e.remark = "行备注";
    return e;
  }
};

// The merged line keeps its price; its amount is quantity x price at once, as the save stores it.
TEST_F(ScratchLinesTest, EnteringGoodsAgainAddsToItsLineAtItsPrice) {
  ScratchLines lines = Lines();
  lines.AddEntry(EntryOf("A", 2, 1.5));
  lines.AddEntry(EntryOf("a", 3, 9));   // goods codes compare ignoring case
  lines.AddEntry(EntryOf("ZZ", 1, 4));  // a code not on file is accepted
  // Two lines from three entries: "a" joined "A", and "ZZ" got its own line.
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='A'").toDouble(), 5);
  EXPECT_EQ(At("select dj from dd_mxbls where spbh='A'").toDouble(), 1.5);
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='A'").toDouble(), 7.5);
  // The entry carries no jhdj. "A" is on file and gets 1.0, while the unknown code "ZZ" falls back
  // to 0.
  EXPECT_EQ(At("select jhdj from dd_mxbls where spbh='A'").toDouble(), 1.0);
  EXPECT_EQ(At("select jhdj from dd_mxbls where spbh='ZZ'").toDouble(), 0.0);
  EXPECT_EQ(At("select czy from dd_mxbls where spbh='A'").toString(), "张三");
  EXPECT_EQ(At("select drq from dd_mxbls where spbh='A'").toString(), "2024-01-15");
  EXPECT_EQ(At("select bzsm from dd_mxbls where spbh='A'").toString(), "行备注");
  EXPECT_EQ(At("select yjsl from dd_mxbls where spbh='A'").toDouble(), 0);
  // A new line starts with yjsl at 0 but wjsl and yjrq at null, so code reading these columns must
  // tell null from zero.
  EXPECT_TRUE(At("select wjsl from dd_mxbls where spbh='A'").isNull());
  EXPECT_TRUE(At("select yjrq from dd_mxbls where spbh='A'").isNull());
  EXPECT_EQ(At("select ddzt from dd_mxbls where spbh='A'").toString(), "未打印");
  // Quantity is 2 + 3 + 1 = 6. Amount is 5 x 1.5 + 1 x 4 = 11.5; the price 9 of the second entry
  // plays no part.
  const auto totals = lines.Sum();
  EXPECT_EQ(totals.quantity, 6);
  EXPECT_EQ(totals.amount, 11.5);
}

TEST_F(ScratchLinesTest, PickedGoodsAddOneLineEachAndSkipGoodsAlreadyOnTheOrder) {
  ScratchLines lines = Lines();
  lines.AddEntry(EntryOf("A", 2, 1.5));
  const ScratchLines::Goods a{"A", "螺丝", "M3", "个", 1.0, 1.5};
  const ScratchLines::Goods b{"B", "螺母", "M4", "个", 2.0, 3.0};
  // Unlike AddEntry, picking goods already on the order returns false and leaves the line alone:
  // its quantity stays 2.
  EXPECT_FALSE(lines.AddPicked("DD2401150001", {}, QDate(2024, 1, 15), a, 1.5));
  // The last argument is the line's price and wins over the 3.0 in the goods. With a picked
  // quantity of 1 the amount is 2.75 as well, while jhdj takes the 2.0 from the goods.
  EXPECT_TRUE(lines.AddPicked("DD2401150001", {}, QDate(2024, 1, 15), b, 2.75));
  EXPECT_EQ(lines.Count(), 2);
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='A'").toDouble(), 2);
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='B'").toDouble(), 1);
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='B'").toDouble(), 2.75);
  EXPECT_EQ(At("select jhdj from dd_mxbls where spbh='B'").toDouble(), 2.0);
  EXPECT_EQ(At("select bzsm from dd_mxbls where spbh='B'").toString(), "");
}

TEST_F(ScratchLinesTest, OfferedPriceFollowsTheSettingAndTheRememberedPrice) {
  // "B" has a row whose price is 0, which must behave like no remembered price at all.
  Db().Execute("insert into j_ddb(khbh,spbh,dj) values('80001','A',1.25),('80001','B',0)");
  const ScratchLines::Goods a{"A", "螺丝", "", "个", 1.0, 1.5};
  const ScratchLines::Goods b{"B", "螺母", "", "个", 2.0, 3.0};
  struct Case {
    const char* setting;
    const char* party;
    const ScratchLines::Goods* goods;
    double price;
  } cases[] = {
      {"否", "80001", &a, 1.5},   // never recalled
      {"是", "80001", &a, 1.25},  // remembered
      {"", "80001", &a, 1.25},    // anything but "否" recalls
      {"是", "80001", &b, 3.0},   // a remembered 0 gives the sales price
      {"是", "", &a, 1.5},        // no customer yet: nothing remembered
  };
  ScratchLines lines = Lines();
  for (const Case& c : cases) {
    // The setting is read at the time of the call, so one ScratchLines object can serve all the
    // cases.
    AppGlobal->strdcjg = c.setting;
    EXPECT_EQ(lines.OfferedPrice(*c.goods, c.party, *AppGlobal), c.price) << c.setting << c.party;
  }
}

TEST_F(ScratchLinesTest, LineDialogValuesAndExpectedDate) {
  ScratchLines lines = Lines();
  const qint64 iid = AddScratch("DD2401150001", "A", 1, 1);
  // 3 x 2.5 would be 7.5; passing 8 shows that the amount is stored untouched.
  lines.Change(iid, 3, 2.5, 8, "改", QDate(2024, 2, 1));
  EXPECT_EQ(At("select ddsl from dd_mxbls").toDouble(), 3);
  EXPECT_EQ(At("select ddje from dd_mxbls").toDouble(), 8);  // as given, not recomputed
  EXPECT_EQ(At("select yjrq from dd_mxbls").toString(), "2024-02-01");
  // A null QVariant clears the date that the previous call stored.
  lines.Change(iid, 3, 2.5, 7.5, "改", QVariant());
  EXPECT_TRUE(At("select yjrq from dd_mxbls").isNull());
}

TEST_F(ScratchLinesTest, PageGroupsCountLinesPerGroup) {
  struct Case {
    // Size 5 splits 12 lines into 5, 5 and 2. Size 0 gives every line its own group, and a size
    // above the line count leaves a single group.
    int lines;
    int size;
    QStringList groups;
  } cases[] = {
      {12, 5, {"_1", "_1", "_1", "_1", "_1", "_2", "_2", "_2", "_2", "_2", "_3", "_3"}},
      {3, 0, {"_1", "_2", "_3"}},
      {4, 280, {"_1", "_1", "_1", "_1"}},
  };
  ScratchLines lines = Lines();
  for (const Case& c : cases) {
    // The cases share one table, so lines left from the previous case would shift the groups.
    lines.Clear();
    for (int i = 0; i < c.lines; ++i) AddScratch("DD2401150001", QString::number(i), 1, 1);
    lines.AssignPageGroups(c.size);
    Query q(&Db());
    q.SetSQL("select zdjh from dd_mxbls order by iid");
    q.Open();
    QStringList groups;
    // The document number is 12 characters long, so mid(12) leaves just the suffix, such as "_1".
    for (q.First(); !q.Eof(); q.Next()) groups << q.AsString("zdjh").mid(12);
    EXPECT_EQ(groups, c.groups) << c.size;
  }
}

TEST_F(ScratchLinesTest, SameGoodsMergeIntoTheEarliestLine) {
  ScratchLines lines = Lines();
  const qint64 first = AddScratch("DD2401150001", "A", 2, 1.5);
  AddScratch("DD2401150001", "B", 1, 3);
  // The lower-case code must merge with "A": quantity 2 + 4 = 6, amount 2 x 1.5 + 4 x 2 = 11. With
  // 3 for "B" the total is 14.
  AddScratch("DD2401150001", "a", 4, 2);
  lines.MergeSameGoods();
  EXPECT_EQ(lines.Count(), 2);
  EXPECT_EQ(At("select iid from dd_mxbls where spbh='A'").toLongLong(), first);
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='A'").toDouble(), 6);
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='A'").toDouble(), 11);
  EXPECT_EQ(lines.Sum().amount, 14);
}

TEST_F(ScratchLinesTest, MergedLinesOfDifferentPricesKeepPriceAndAmountTogether) {
  ScratchLines lines = Lines();
  AddScratch("DD2401150001", "A", 2, 3);
  AddScratch("DD2401150001", "A", 2, 5);
  AddScratch("DD2401150001", "B", 1, 2);
  AddScratch("DD2401150001", "B", 0, 2);  // the same price stays as it is
  lines.MergeSameGoods();
  // Amounts 2 x 3 and 2 x 5 add up to 16 over a quantity of 4, so the merged price becomes 16 / 4
  // = 4. Keeping the first price, 3, would let the recomputation below turn the amount into 12.
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='A'").toDouble(), 4);
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='A'").toDouble(), 16);
  EXPECT_EQ(At("select dj from dd_mxbls where spbh='A'").toDouble(), 4);
  EXPECT_EQ(At("select dj from dd_mxbls where spbh='B'").toDouble(), 2);
  lines.RecomputeAmounts();  // what a later save does
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='A'").toDouble(), 16);
}

TEST_F(ScratchLinesTest, StoredLinesLoadInTheirOrder) {
  // "B" is stored before "A", so a load sorted by code would fail the check on the first row.
  for (const char* code : {"B", "A"})
    Db().Execute(
        "insert into dd_mxb(ddbh,spbh,ddsl,dj,ddje,ddzt,yjsl) values('DD1',:c,2,3,6,'已打印',1)",
        {{"c", QString(code)}});
  Db().Execute("insert into dd_mxb(ddbh,spbh) values('DD2','X')");
  // This unrelated scratch line has to be gone after Clear, or the count below would be 3.
  AddScratch("DD9", "Q", 1, 1);
  ScratchLines lines = Lines();
  lines.Clear();
  lines.LoadStored("DD1");
  Query q(&Db());
  q.SetSQL(lines.SelectText());
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.AsString("spbh"), "B");
  // Loading keeps the stored state and yjsl, where a newly entered line would start at "未打印" and
  // 0.
  EXPECT_EQ(q.AsString("ddzt"), "已打印");
  EXPECT_EQ(q.AsFloat("yjsl"), 1);
}

}  // namespace

namespace {

// A kind on the sl/je tables with a deleted-lines log, as the outbound editor configures it.
DocEditKind OutboundLikeKind() {
  DocEditKind k;
  k.scratchTable = "dd_ckmxbls";
  k.lineTable = "dd_ckmxb";
  k.headerTable = "dd_ckhzb";
  k.deletedLog = "dd_ckmxblsdel";
  k.numberColumn = "xsdh";
  k.sourceColumn = "ddbh";
  k.qtyColumn = "sl";
  k.amountColumn = "je";
  // With this off, the remark of an entry is dropped and the line stores an empty one.
  k.entryRemark = false;
  return k;
}

TEST_F(ScratchLinesTest, TheSameOperationsServeAKindOnOtherTables) {
  const DocEditKind kind = OutboundLikeKind();
  ScratchLines lines(kind, Db());
  ScratchLines::Entry e;
  e.number = "CK2401150001";
  e.source = "DD9";
  e.date = QDate(2024, 1, 15);
  e.code = "A";
  e.name = "螺丝";
  e.quantity = 2;
  e.price = 1.5;
  e.amount = 3;
  e.remark = "不存";
  lines.AddEntry(e);
  lines.AddEntry(e);  // no merging on this kind
  ASSERT_EQ(lines.Count(), 2);
  EXPECT_EQ(At("select bzsm from dd_ckmxbls limit 1").toString(), "");
  EXPECT_EQ(At("select ddbh from dd_ckmxbls limit 1").toString(), "");  // the save sets it
  EXPECT_EQ(lines.Sum().amount, 6);

  const qint64 iid = At("select min(iid) from dd_ckmxbls").toLongLong();
  Db().Execute("insert into dd_ckhzb(xsdh) values('CK2401150001')");
  ASSERT_TRUE(lines.Stored("CK2401150001"));
  // The log is given just the row id and a date, and takes quantity and number from the line
  // itself, so it must run before Delete. Its date is the one passed, the 16th, not the line's
  // 15th.
  lines.LogDeleted(iid, QDate(2024, 1, 16));
  lines.Delete(iid);
  EXPECT_EQ(lines.Count(), 1);
  EXPECT_EQ(At("select sl from dd_ckmxblsdel").toDouble(), 2);
  EXPECT_EQ(At("select xsdh from dd_ckmxblsdel").toString(), "CK2401150001");
  EXPECT_EQ(At("select drq from dd_ckmxblsdel").toString(), "2024-01-16");

  lines.AssignPageGroups(5);
  EXPECT_EQ(At("select zdjh from dd_ckmxbls").toString(), "CK2401150001_1");
}

}  // namespace
