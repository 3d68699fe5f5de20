// A typed period lists the same lines with the same totals whichever way it
// is read: through the date index (only its own lines sorted) or in the
// list's own order with the dates tested on each line, as the cleared dates
// are; on periods that cut a day, hold nothing, hold everything, one bound
// alone, lines without a date, numbers in two letter cases and tied numbers.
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
      for (const bool throughDateIndex : {true, false}) {
        const PeriodReadAs as(throughDateIndex);
        // The way it is read: the date index named, or the bounds tested on each row.
        EXPECT_EQ(PeriodRead(Db(), kind->table, c).dated.isEmpty(), !throughDateIndex);
        Query lines(&Db());
        const SumsStatement totals = RunLineQuery(lines, *kind, c);
        EXPECT_EQ(lines.SQL().contains("indexed by"), throughDateIndex);
        const Listed listed = Read(lines, *kind, totals);
        EXPECT_EQ(listed.numbers, expected.numbers) << throughDateIndex;
        EXPECT_EQ(listed.iids, expected.iids) << throughDateIndex;
        EXPECT_EQ(listed.totals, expected.totals) << throughDateIndex;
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
                   ConditionsOf(kind.filters, {{"Edit2", QString(from)}, {"Edit3", QString(to)}}))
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

}  // namespace
