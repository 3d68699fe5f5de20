#include <gtest/gtest.h>

#include "documents/DocListStore.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/text/NumberText.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "support/DocFixture.h"

namespace {

class DocListStoreTest : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    const QDate d = Today();
    AddOrder(
        {"DD0001", d, "80001", "北京ab销售", "bjabxs", "010-1", "", "HT-1", "未打印", "赵六", 1});
    AddOrder({"DD0002", d, "ab002", "上海", "sh", "021-2", "加急", "", "已打印", "钱七", 2});
    AddOrder({"DD0003", d.addDays(-3), "80003", "广州", "abgz", "020", "", "", "未打印", "", 3});
    AddOrder({"DD0004", d.addDays(-20), "80004", "深圳", "sz", "ab-9", "", "", "未打印", "", 4});
    AddOrder({"DD0005", d, "80005", "天津", "tj", "022", "", "", "未打印", "", 5});
  }

  // Opens the sales-order list on the values; the listed numbers, in order.
  QStringList List(FilterValues values, DocTotals* totals = nullptr) {
    DocConditions c;
    EXPECT_TRUE(BuildConditions(SalesOrderListKind().filters, values, c));
    Query list(&Db()), sums(&Db());
    const DocTotals t = OpenDocList(list, sums, SalesOrderKind(), c);
    QStringList numbers;
    double qty = 0, amount = 0;
    for (list.First(); !list.Eof(); list.Next()) {
      numbers << list.AsString("ddbh");
      qty += list.AsFloat("ddsl");
      amount += list.AsFloat("ddje");
    }
    // The totals describe exactly the listed rows.
    EXPECT_DOUBLE_EQ(t.quantity, qty);
    EXPECT_DOUBLE_EQ(t.amount, amount);
    if (totals) *totals = t;
    return numbers;
  }
};

TEST_F(DocListStoreTest, FiltersMatchAsTheListSaysAndTotalsFollowTheRows) {
  const QString from = Today().addDays(-15).toString("yyyy-MM-dd");
  const QString to = Today().toString("yyyy-MM-dd");
  struct Case {
    FilterValues values;
    QStringList expected;
  } cases[] = {
      // The opening range: the 20-day-old order is outside.
      {{{"Edit2", from}, {"Edit3", to}}, {"DD0001", "DD0002", "DD0003", "DD0005"}},
      // "ab": code, initials and phone by prefix, the name anywhere.
      {{{"Edit4", "ab"}}, {"DD0001", "DD0002", "DD0003", "DD0004"}},
      {{{"Edit4", "AB"}}, {"DD0001", "DD0002", "DD0003", "DD0004"}},
      {{{"Edit4", "b0"}}, {}},  // inside the code "ab002", but codes match by prefix
      {{{"Edit4", "02"}}, {"DD0002", "DD0003", "DD0005"}},
      {{{"ComboBox1", "所有"}, {"ComboBox3", "所有"}},
       {"DD0001", "DD0002", "DD0003", "DD0004", "DD0005"}},
      {{{"ComboBox1", "已打印"}}, {"DD0002"}},
      {{{"ComboBox3", "赵六"}}, {"DD0001"}},
      {{{"Edit5", "急"}}, {"DD0002"}},
      {{{"Edit6", "T-"}}, {"DD0001"}},
      {{{"Edit1", "000"}, {"Edit3", Today().addDays(-3).toString("yyyy-MM-dd")}},
       {"DD0003", "DD0004"}},
      {{{"Edit2", Today().addDays(-3).toString("yyyy-MM-dd")},
        {"Edit3", Today().addDays(-3).toString("yyyy-MM-dd")}},
       {"DD0003"}},  // both bounds inclusive
      // A NUL in a typed text is one more character, never the end of the pattern.
      {{{"Edit4", QString(QChar(0))}}, {}},
      {{{"Edit4", QString(QChar(0)) + "ab"}}, {}},
      {{{"Edit5", QString(QChar(0))}}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(List(c.values), c.expected);
}

TEST_F(DocListStoreTest, NothingListedGivesZeroTotals) {
  DocTotals t{1, 1};
  EXPECT_TRUE(List({{"Edit1", "nothing"}}, &t).isEmpty());
  EXPECT_EQ(PlainNumberText(t.quantity), "0");
  EXPECT_EQ(PlainNumberText(t.amount), "0");
}

TEST_F(DocListStoreTest, ABadDateStopsBeforeAnythingRuns) {
  DocConditions c;
  EXPECT_FALSE(BuildConditions(SalesOrderListKind().filters, {{"Edit2", "2024-13-01"}}, c));
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-01"));
}

TEST_F(DocListStoreTest, TypedTextIsBoundNeverPastedIntoTheStatement) {
  EXPECT_TRUE(List({{"Edit4", "' or 1=1 --"}}).isEmpty());
  EXPECT_TRUE(List({{"Edit5", "x'); delete from dd_hzb; --"}}).isEmpty());
  EXPECT_EQ(Count("dd_hzb"), 5);
}

TEST_F(DocListStoreTest, LinesOfOneOrderInEntryOrder) {
  Query lines(&Db());
  OpenDocLines(lines, "dd_mxb", "ddbh", "DD0003");
  ASSERT_EQ(lines.RecordCount(), 3);
  EXPECT_EQ(lines.AsString("spbh"), "G01");
  OpenDocLines(lines, "dd_mxb", "ddbh", "");
  EXPECT_EQ(lines.RecordCount(), 0);
}

}  // namespace
