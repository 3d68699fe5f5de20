#include <gtest/gtest.h>

#include "documents/DocListStore.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/text/NumberText.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "support/DocKinds.h"
#include "support/PeriodReads.h"

namespace {

// Five stored documents of the fixture's kind, listed through its list's filters.
template <class Base>
class ListFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    const QDate d = Base::Today();
    this->AddOrder(
        {No(1), d, "80001", "北京ab销售", "bjabxs", "010-1", "", "HT-1", "未打印", "赵六", 1});
    this->AddOrder({No(2), d, "ab002", "上海", "sh", "021-2", "加急", "", "已打印", "钱七", 2});
    this->AddOrder({No(3), d.addDays(-3), "80003", "广州", "abgz", "020", "", "", "未打印", "", 3});
    this->AddOrder({No(4), d.addDays(-20), "80004", "深圳", "sz", "ab-9", "", "", "未打印", "", 4});
    this->AddOrder({No(5), d, "80005", "天津", "tj", "022", "", "", "未打印", "", 5});
  }
  virtual const DocListKind& ListKind() const = 0;
  QString No(int n) const {
    return this->Kind().prefix + QString::number(n).rightJustified(4, '0');
  }

  // Opens the kind's list on the values; the listed numbers, in order.
  QStringList List(FilterValues values, DocTotals* totals = nullptr) {
    const DocEditKind& k = this->Kind();
    DocConditions c;
    EXPECT_TRUE(BuildConditions(ListKind().filters, values, c));
    Query list(&this->Db()), sums(&this->Db());
    const DocTotals t = OpenDocList(list, sums, k, c);
    QStringList numbers;
    double qty = 0, amount = 0;
    for (list.First(); !list.Eof(); list.Next()) {
      numbers << list.AsString(k.numberColumn);
      qty += list.AsFloat(k.qtyColumn);
      amount += list.AsFloat(k.amountColumn);
    }
    // The totals describe exactly the listed rows.
    EXPECT_DOUBLE_EQ(t.quantity, qty);
    EXPECT_DOUBLE_EQ(t.amount, amount);
    if (totals) *totals = t;
    return numbers;
  }
};

// The sales-order list's own filters.
class DocListStoreTest : public ListFixture<DocFixture> {
 protected:
  const DocListKind& ListKind() const override { return SalesOrderListKind(); }
};

// What every kind's list does alike.
class DocListKindsTest : public ListFixture<KindFixture> {
 protected:
  const DocListKind& ListKind() const override { return GetParam().list(); }
  // The values as the window opens them: every pick-list combo on "所有"
  // unless the case sets it.
  QStringList List(FilterValues values, DocTotals* totals = nullptr) {
    for (const FilterField& f : ListKind().filters.fields)
      if (f.source == FilterSource::PickList) values.emplace(f.component, "所有");
    return ListFixture<KindFixture>::List(values, totals);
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

TEST_P(DocListKindsTest, NothingListedGivesZeroTotals) {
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

TEST_P(DocListKindsTest, TypedTextIsBoundNeverPastedIntoTheStatement) {
  EXPECT_TRUE(List({{"Edit4", "' or 1=1 --"}}).isEmpty());
  EXPECT_TRUE(List({{"Edit5", "x'); delete from " + Kind().headerTable + "; --"}}).isEmpty());
  EXPECT_EQ(Count(Kind().headerTable), 5);
}

TEST_P(DocListKindsTest, LinesOfOneDocumentInEntryOrder) {
  Query lines(&Db());
  OpenDocLines(lines, Kind().lineTable, Kind().numberColumn, No(3));
  ASSERT_EQ(lines.RecordCount(), 3);
  EXPECT_EQ(lines.AsString("spbh"), "G01");
  OpenDocLines(lines, Kind().lineTable, Kind().numberColumn, "");
  EXPECT_EQ(lines.RecordCount(), 0);
}

TEST_P(DocListKindsTest, TheDateRangeHoldsBothBounds) {
  const auto day = [](int back) { return Today().addDays(-back).toString("yyyy-MM-dd"); };
  QStringList listed = List({{"Edit2", day(15)}, {"Edit3", day(0)}});
  listed.sort();
  EXPECT_EQ(listed, (QStringList{No(1), No(2), No(3), No(5)}));
  EXPECT_EQ(List({{"Edit2", day(3)}, {"Edit3", day(3)}}), QStringList{No(3)});
}

// A typed period lists the same headers with the same totals read through its
// date index or in the list's order with the dates tested on each header,
// from the start or from the period's first number (a party text then
// through the party combinations): periods that cut a day,
// hold nothing, hold every dated header, one bound alone; a header without a
// date is never in a period.
TEST_P(DocListKindsTest, ATypedPeriodListsTheSameHeadersReadEitherWay) {
  Db().Execute(
      "update " + Kind().headerTable + " set drq=null where " + Kind().numberColumn + "= :n",
      {{"n", No(5)}});
  const auto day = [](int back) { return Today().addDays(-back).toString("yyyy-MM-dd"); };
  struct Case {
    FilterValues values;
    QStringList expected;  // sorted
  } cases[] = {
      {{{"Edit2", day(3)}, {"Edit3", day(3)}}, {No(3)}},
      {{{"Edit2", day(20)}, {"Edit3", day(4)}}, {No(4)}},
      {{{"Edit2", day(-30)}, {"Edit3", day(-1)}}, {}},
      {{{"Edit2", day(0)}, {"Edit3", day(3)}}, {}},
      {{{"Edit2", "2000-01-02"}, {"Edit3", "2030-12-30"}}, {No(1), No(2), No(3), No(4)}},
      {{{"Edit2", day(3)}}, {No(1), No(2), No(3)}},
      {{{"Edit3", day(3)}}, {No(3), No(4)}},
      {{{"Edit2", "2000-01-02"}, {"Edit3", "2030-12-30"}, {"Edit4", "8000"}},
       {No(1), No(3), No(4)}},
      {{{"Edit2", day(3)}, {"Edit3", "2030-12-30"}, {"Edit4", "上海"}}, {No(2)}},
  };
  for (const PeriodWay way : kPeriodWays) {
    const PeriodReadAs as(way);
    for (const Case& c : cases) {
      QStringList listed = List(c.values);
      listed.sort();
      EXPECT_EQ(listed, c.expected) << WayName(way);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocListKindsTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
