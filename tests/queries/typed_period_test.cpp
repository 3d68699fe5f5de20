// A typed period lists the same lines with the same totals whichever way it
// is read: through the date index (only its own lines sorted), in the list's
// own order with the dates tested on each line, as the cleared dates are, or
// in that order from the period's first number to its last; on periods that cut a day, hold
// nothing, hold everything, one bound alone, lines without a date, numbers in two letter cases and
// tied numbers.
#include <gtest/gtest.h>

#include <algorithm>

#include "QueryFixture.h"
#include "documents/DocPeriod.h"
#include "platform/db/Query.h"
#include "queries/LineQueryKinds.h"
#include "support/PeriodReads.h"

namespace {

struct Period {
  const char* from;
  const char* to;
};

// Lines from 2016-01-01 to 2016-01-07.
const Period kPeriods[] = {
    {"2016-01-03", "2016-01-05"},  // cuts the days before and after
    {"2016-01-04", "2016-01-04"},  // one day
    {"2017-01-01", "2017-12-31"},  // holds nothing
    {"2016-01-06", "2016-01-02"},  // from after to: nothing
    {"2000-01-02", "2030-12-30"},  // holds every dated line
    {"2016-01-05", ""},            // from alone
    {"", "2016-01-05"},            // to alone
};

class TypedPeriodTest : public QueryFixture {
 protected:
  // 40 lines: numbers tied by threes and in two letter cases, seven days,
  // every tenth without a date, one without a party (never listed).
  void AddLines(const LineQueryKind& kind) {
    const QString number = kind.orderBy.section(',', 0, 0);
    for (int i = 0; i < 40; ++i) {
      QVariantMap v{{"khbh", i == 7 ? QVariant() : QVariant("K01")},
                    {"khmc", i == 7 ? QVariant() : QVariant("甲方")},
                    {"spbh", "A"},
                    {"drq", i % 10 == 9 ? QVariant() : QVariant(QDate(2016, 1, 1 + i % 7))},
                    {kind.qtyColumn, (i % 5 + 1) * 0.25},
                    {kind.amountColumn, (i % 3 + 1) * 0.5},
                    {number, QString(i % 2 ? "n%1" : "N%1").arg((i * 7) % 13 / 3)}};
      Insert(kind.table, v);
    }
  }

  // The listed lines as "number|iid" (the number in one case: the order
  // ties letter case), in the list's order, and the totals' figures.
  struct Listed {
    QStringList numbers;
    QList<qint64> iids;
    QString totals;
  };
  Listed Read(Query& q, const LineQueryKind& kind, const SumsStatement& totals) {
    Listed l;
    for (int r = 0; r < q.RecordCount(); ++r) {
      l.numbers << q.ValueAt(r, kind.orderBy.section(',', 0, 0)).toString().toUpper();
      l.iids << q.ValueAt(r, "iid").toLongLong();
    }
    std::sort(l.iids.begin(), l.iids.end());
    Query sums(&Db());
    sums.SetSQL(totals.sql);
    sums.SetParams(totals.params);
    sums.Open();
    l.totals = sums.AsString("expr1001") + " " + sums.AsString("expr1002");
    return l;
  }
};

TEST_F(TypedPeriodTest, EveryLineQueryFindsTheSameLinesReadEitherWay) {
  for (const LineQueryKind* kind : LineQueryKinds()) AddLines(*kind);
  for (const LineQueryKind* kind : LineQueryKinds()) {
    for (const Period& p : kPeriods) {
      SCOPED_TRACE(kind->unit.toStdString() + " " + p.from + ".." + p.to);
      const DocConditions c =
          ConditionsOf(kind->filters, {{"Edit2", QString(p.from)}, {"Edit3", QString(p.to)}});
      // The plain statement: no index named, the planner's own choice.
      Query plain(&Db());
      plain.SetSQL(ListSql(kind->table, c, kind->orderBy));
      plain.SetParams(c.params);
      plain.Open();
      const Listed expected = Read(
          plain, *kind, {TotalsSql(kind->table, kind->qtyColumn, kind->amountColumn, c), c.params});
      for (const PeriodWay way : kPeriodWays) {
        const PeriodReadAs as(way);
        // The way it is read: the date index named, the bounds tested on each
        // row, from the period's first number (a period holding none is read
        // through its index).
        const bool throughDateIndex = way == PeriodWay::ThroughDateIndex ||
                                      (way == PeriodWay::FromFirstKey && expected.iids.isEmpty());
        EXPECT_EQ(PeriodRead(Db(), kind->table, c, kind->orderBy).dated.isEmpty(),
                  !throughDateIndex);
        Query lines(&Db());
        const SumsStatement totals = RunLineQuery(lines, *kind, c);
        EXPECT_EQ(lines.SQL().contains("indexed by"), throughDateIndex) << WayName(way);
        EXPECT_EQ(lines.SQL().contains(":rqlo"),
                  way == PeriodWay::FromFirstKey && !throughDateIndex)
            << WayName(way);
        const Listed listed = Read(lines, *kind, totals);
        EXPECT_EQ(listed.numbers, expected.numbers) << WayName(way);
        EXPECT_EQ(listed.iids, expected.iids) << WayName(way);
        EXPECT_EQ(listed.totals, expected.totals) << WayName(way);
      }
    }
  }
}

// The rows outside a period decide: a period leaving out fewer than the
// limit is read in the list's order, one leaving out more through its index;
// lines without a date count as outside.
TEST_F(TypedPeriodTest, TheRowsLeftOutChooseTheRead) {
  const LineQueryKind& kind = OrderLineQuery();
  AddLines(kind);  // 36 dated (6 on 2016-01-01), 4 without a date
  const auto wide = [&](const char* from, const char* to, int few) {
    const int saved = FewOutsidePeriod();
    SetFewOutsidePeriod(few);
    const bool read =
        PeriodRead(Db(), kind.table,
                   ConditionsOf(kind.filters, {{"Edit2", QString(from)}, {"Edit3", QString(to)}}),
                   kind.orderBy)
            .dated.isEmpty();
    SetFewOutsidePeriod(saved);
    return read;
  };
  EXPECT_TRUE(wide("2000-01-01", "2030-12-31", 5));   // 4 left out
  EXPECT_FALSE(wide("2000-01-01", "2030-12-31", 4));  // 4 left out: not fewer
  EXPECT_FALSE(wide("2016-01-02", "2030-12-31", 5));  // 4 + the first day's 6
  EXPECT_TRUE(wide("2016-01-02", "2030-12-31", 11));
  EXPECT_TRUE(wide("2016-01-02", "", 11));
  EXPECT_FALSE(wide("2016-01-04", "2016-01-04", 30));
  EXPECT_TRUE(wide("2016-01-04", "2016-01-04", 40));
}

// The rows inside a period leaving out many decide: so many or more, and it
// is read in the list's order from its first number to its last where the
// date index carries the number; the bounds are the least and greatest
// number of the period's lines in the list's order (letter case ignored), so
// every one of them is read. A period with a line without a number, or an
// order the date index does not carry, is read through the date index.
TEST_F(TypedPeriodTest, TheRowsInChooseAReadFromTheFirstNumber) {
  const LineQueryKind& kind = OrderLineQuery();
  AddLines(kind);  // 16 lines from 2016-01-03 to 2016-01-05
  const PeriodReadAs through(PeriodWay::ThroughDateIndex);
  const DocConditions c = ConditionsOf(
      kind.filters, {{"Edit2", QString("2016-01-03")}, {"Edit3", QString("2016-01-05")}});
  const auto read = [&](int many, const QString& order) {
    SetManyInPeriod(many);
    return PeriodRead(Db(), kind.table, c, order);
  };
  const auto param = [](const DocConditions& read, const char* name) {
    for (const auto& [n, v] : read.params)
      if (n == name) return v.toString();
    return QString();
  };
  const DocConditions keyed = read(16, kind.orderBy);
  ASSERT_TRUE(keyed.dated.isEmpty());
  EXPECT_TRUE(keyed.where.contains("+drq>= :rq0") && keyed.where.contains("ddbh>= :rqlo"));
  Query ends(&Db());
  ends.SetSQL("select min(ddbh) as lo,max(ddbh) as hi from dd_mxb where drq>= :rq0 and drq<= :rq1");
  ends.SetParams(c.params);
  ends.Open();
  EXPECT_EQ(param(keyed, "rqlo").toUpper(), ends.AsString("lo").toUpper());
  EXPECT_EQ(param(keyed, "rqhi").toUpper(), ends.AsString("hi").toUpper());
  EXPECT_FALSE(read(17, kind.orderBy).dated.isEmpty());   // fewer inside than many
  EXPECT_FALSE(read(0, "spbh,ddbh").dated.isEmpty());     // the date index lacks spbh
  EXPECT_TRUE(read(0, "ddbh desc,iid").dated.isEmpty());  // either direction
  Db().Execute(
      "update dd_mxb set ddbh=null where iid=(select min(iid) from dd_mxb where drq= "
      "'2016-01-04')");
  EXPECT_FALSE(read(0, kind.orderBy).dated.isEmpty());  // a line of it without a number
}

// The period's first and last number are the least and greatest in the
// list's order, letter case ignored: a lower-case least on one day and an
// upper-case one on the next, and the same for the greatest, are all listed.
TEST_F(TypedPeriodTest, ThePeriodsEndNumbersIgnoreLetterCase) {
  const LineQueryKind& kind = OrderLineQuery();
  const std::pair<const char*, const char*> lines[] = {
      {"2018-01-01", "m1"}, {"2018-01-01", "Z9"}, {"2018-01-02", "M2"}, {"2018-01-02", "z8"}};
  for (const auto& [day, number] : lines)
    Insert(kind.table, {{"khbh", "K01"}, {"khmc", "甲方"}, {"drq", day}, {"ddbh", number}});
  const PeriodReadAs keyed(PeriodWay::FromFirstKey);
  Query q(&Db());
  RunLineQuery(q, kind,
               ConditionsOf(kind.filters,
                            {{"Edit2", QString("2018-01-01")}, {"Edit3", QString("2018-01-02")}}));
  ASSERT_TRUE(q.SQL().contains(":rqlo"));
  QStringList numbers;
  for (int r = 0; r < q.RecordCount(); ++r) numbers << q.ValueAt(r, "ddbh").toString();
  EXPECT_EQ(numbers, QStringList({"m1", "M2", "z8", "Z9"}));
}

}  // namespace
