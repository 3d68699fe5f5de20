// The account statement build over both directions: every row by kind and
// value, the sort dates, the summary row, and what a failed build leaves.
#include <gtest/gtest.h>

#include "StatementFixture.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/StatementSources.h"
#include "masterdata/PartyKind.h"
#include "platform/db/Refusal.h"

namespace {

// The build's day is passed in, not read from the clock, so everything counted from it stays
// fixed: the opening row sorts at this day minus 3650, the total at plus 3640, and the summary's
// dzrq is this day.
const QDate kToday = D("2024-06-15");
// Expected in parentheses behind the entry's own remark when money is placed late: "二月" becomes
// "二月(" + kNote + ")".
const QString kNote = QStringLiteral("所在月份没有销售明细记录,财务对账放到最后了");

// What one statement row must hold; a null variant means "no value".
struct Expected {
  // Text, not a date: it also holds labels such as 小计 and a return's date with "(退货)" appended.
  QString strdrq;
  QString djh;
  QString spmc;
  QVariant sl, je, yfkje, qkje, ye;
  QString bzsm;
  // Can lie far from the date shown: the February payment prints 2024-02-10 but sorts 3000 days
  // after the build's day.
  QDate pxdrq;
};

QVariant N(double v) { return v; }
// A default QVariant is null, which ExpectNumber takes as "must have no value"; N(0) asks for a
// stored zero instead.
const QVariant kNone;

// Compares one numeric field, keeping null and zero apart. A field the row lacks also reads as
// null, so a misspelt name passes when kNone is expected. The index i serves the failure message
// alone.
void ExpectNumber(const QVariantMap& row, const char* field, const QVariant& expected, int i) {
  const QVariant actual = row.value(field);
  if (expected.isNull()) {
    EXPECT_TRUE(actual.isNull()) << "row " << i << " " << field << " = " << actual.toDouble();
  } else {
    // Needed before the comparison: a null variant converts to 0.0 and would otherwise satisfy an
    // expected zero.
    EXPECT_FALSE(actual.isNull()) << "row " << i << " " << field;
    EXPECT_NEAR(actual.toDouble(), expected.toDouble(), 1e-9) << "row " << i << " " << field;
  }
}

void ExpectRows(const std::vector<QVariantMap>& rows, const std::vector<Expected>& expected) {
  // Stops before the loop could index past the shorter list. A fatal assertion leaves just this
  // helper, so the calling test still runs on.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const QVariantMap& r = rows[i];
    const Expected& e = expected[i];
    const int n = static_cast<int>(i) + 1;
    EXPECT_EQ(r["strdrq"].toString(), e.strdrq) << "row " << n;
    EXPECT_EQ(r["djh"].toString(), e.djh) << "row " << n;
    EXPECT_EQ(r["spmc"].toString(), e.spmc) << "row " << n;
    ExpectNumber(r, "sl", e.sl, n);
    ExpectNumber(r, "je", e.je, n);
    ExpectNumber(r, "yfkje", e.yfkje, n);
    ExpectNumber(r, "qkje", e.qkje, n);
    ExpectNumber(r, "ye", e.ye, n);
    EXPECT_EQ(r["bzsm"].toString(), e.bzsm) << "row " << n;
    // Compared as ISO text; the same yyyy-MM-dd form lets the column sort by date even as a
    // string.
    EXPECT_EQ(r["pxdrq"].toString(), e.pxdrq.toString(Qt::ISODate)) << "row " << n;
  }
}

// Runs each test once per direction. Expected rows are written against Direction() and its
// markers, so one table of rows serves both; a value that differs between directions must come
// from the direction and not be spelled out.
class StatementBuilderTest : public StatementFixture,
                             public ::testing::WithParamInterface<const StatementDirection*> {
 protected:
  // GetParam is static in GoogleTest, so it can be called here although the parameter interface is
  // a later base, not yet constructed.
  StatementBuilderTest() : StatementFixture(*GetParam()) {}

  // Takes the dates as raw text so that a test can also pass an empty or impossible date. Each
  // call uses a new builder on the same database, which is how a rebuild or a failed build meets
  // the previous statement.
  void Build(const QString& code, const QString& name, const char* start, const char* end) {
    AccountStatementBuilder(Db(), Direction(), kToday, QStringLiteral("张三"))
        .Build(code, name, {QString::fromLatin1(start), QString::fromLatin1(end)}, NoProgress());
  }
  QString Money() const { return Direction().moneyMarker; }
  QString Late() const { return Direction().lateMoneyMarker; }

  // Jan and Mar with goods, Feb and Apr without; a return in Jan and in Feb;
  // money in every month; a balance brought forward.
  void MakeFourMonths() {
    AddParty("80001", "甲公司", "李四", "0101");
    // The balance brought forward: goods 5 * 100 less the return of 50 give 450, and less the 100
    // paid leave 350 in arrears.
    AddNote("N0", "80001", D("2023-12-10"), {{"旧", 5, 100}});
    AddReturn("R0", "80001", D("2023-12-20"), {"旧", 1, 50});
    AddMoney("CW0", "80001", D("2023-12-25"), 100, "去年");
    // January's goods are 21 + 100 + 9.999 = 130.999. Less the return R1 of 10.5 this is 120.499,
    // which the subtotal must show as 120.5, while the line of 9.999 keeps its third decimal.
    AddNote("N1", "80001", D("2024-01-05"), {{"A", 2, 10.5}, {"B", 1, 100}});
    AddNote("N2", "80001", D("2024-01-20"), {{"C", 3, 3.333}});
    AddNote("N3", "80001", D("2024-03-03"), {{"D", 5, 2}});
    AddReturn("R1", "80001", D("2024-01-25"), {"A", 1, 10.5});
    // February has a return but no goods, so it gets no subtotal: these 100 count in the total
    // alone.
    AddReturn("R2", "80001", D("2024-02-05"), {"B", 1, 100});
    AddMoney("CW1", "80001", D("2024-01-10"), 200, "一月");
    AddMoney("CW2", "80001", D("2024-02-10"), 50, "二月");
    AddMoney("CW3", "80001", D("2024-03-15"), 30, "三月");
    AddMoney("CW4", "80001", D("2024-04-05"), 10, "四月");
    // Neither in the period nor of this party and direction.
    AddMoney("CW5", "80001", D("2024-05-01"), 7, "五月");
    // Same party and inside the period; the bz of the other direction is what must keep it out.
    AddMoney("CW6", "80001", D("2024-01-11"), 999, "另一方向", OtherDirection().money->bz);
    AddMoney("CW7", "80002", D("2024-01-11"), 888, "别人");
    AddNote("N9", "80002", D("2024-01-11"), {{"X", 1, 77}});
  }
};

TEST_P(StatementBuilderTest, FourMonthsGiveEveryKindOfRowWithItsSortDate) {
  MakeFourMonths();
  // The typed name "甲" is not that of the code's record, so the rows must carry "甲公司" instead.
  Build("80001", "甲", "2024-01-01", "2024-04-30");
  const QString m = Money();
  // Rows come here in the order they were written, not the order shown. The returns R1 and R2
  // stand behind March's goods, yet R1 is in January's subtotal. March's subtotal has 30 of money:
  // the late 50 and April's 10 are in the total only, 200 + 50 + 30 + 10 = 290. The closing
  // arrears are 350 + 30.5 - 290 = 90.5.
  ExpectRows(
      StatementRows(),
      {
          {"上期余额(欠款)", "", "", kNone, N(450), N(100), N(350), kNone, "",
           kToday.addDays(-3650)},
          {"2024-01-05", "N1", "A", N(2), N(21), kNone, kNone, kNone, "", D("2024-01-05")},
          {"2024-01-05", "N1", "B", N(1), N(100), kNone, kNone, kNone, "", D("2024-01-05")},
          {"2024-01-20", "N2", "C", N(3), N(9.999), kNone, kNone, kNone, "", D("2024-01-20")},
          {"2024-01-10", "", m, kNone, kNone, N(200), kNone, kNone, "一月", D("2024-01-10")},
          {"小计", "", "", kNone, N(120.5), N(200), kNone, kNone, "", D("2024-01-31")},
          {"2024-03-03", "N3", "D", N(5), N(10), kNone, kNone, kNone, "", D("2024-03-03")},
          {"2024-02-10", "", Late(), kNone, kNone, N(50), kNone, kNone, "二月(" + kNote + ")",
           kToday.addDays(3000)},
          {"2024-01-25(退货)", "R1", "A", N(-1), N(-10.5), kNone, kNone, kNone, "",
           D("2024-01-25")},
          {"2024-02-05(退货)", "R2", "B", N(-1), N(-100), kNone, kNone, kNone, "", D("2024-02-05")},
          {"2024-03-15", "", m, kNone, kNone, N(30), kNone, kNone, "三月", D("2024-03-15")},
          {"2024-04-05", "", m, kNone, kNone, N(10), kNone, kNone, "四月", kToday.addDays(3635)},
          {"小计", "", "", kNone, N(10), N(30), kNone, kNone, "", D("2024-04-30")},
          {"总计", "", "", kNone, N(30.5), N(290), N(90.5), kNone, "", kToday.addDays(3640)},
      });
  // Every row carries the party as its code names it and the period; the
  // build leaves no group key.
  for (const QVariantMap& r : StatementRows()) {
    EXPECT_EQ(r["khbh"].toString(), "80001");
    EXPECT_EQ(r["khmc"].toString(), "甲公司");
    EXPECT_EQ(r["ksrq"].toString(), "2024-01-01");
    EXPECT_EQ(r["jsrq"].toString(), "2024-04-30");
    EXPECT_EQ(r["zdjh"].toString(), "");
  }

  // The window's display order.
  QStringList order;
  // The sort date puts each row in its place and iid breaks ties, so goods A stays before B on
  // 2024-01-05. The late February money falls behind the last subtotal, which sorts at the
  // period's end, and before April's money at plus 3635 days.
  for (const QVariantMap& r : StatementRows("pxdrq,iid"))
    order << r["strdrq"].toString() + r["spmc"].toString();
  EXPECT_EQ(
      order.join('|'),
      QStringList({"上期余额(欠款)", "2024-01-05A", "2024-01-05B", "2024-01-10" + m, "2024-01-20C",
                   "2024-01-25(退货)A", "小计", "2024-02-05(退货)B", "2024-03-03D",
                   "2024-03-15" + m, "小计", "2024-02-10" + Late(), "2024-04-05" + m, "总计"})
          .join('|'));

  const auto summary = Table("select * from x_cwhzb");
  ASSERT_EQ(summary.size(), 1u);
  const QVariantMap& s = summary[0];
  EXPECT_EQ(s["khbh"].toString(), "80001");
  EXPECT_EQ(s["khmc"].toString(), "甲公司");
  EXPECT_EQ(s["lxr"].toString(), "李四");
  EXPECT_EQ(s["lxdh"].toString(), "0101");
  EXPECT_EQ(s["czhm"].toString(), "");
  EXPECT_EQ(s["ksrq"].toString(), "2024-01-01");
  EXPECT_EQ(s["jsrq"].toString(), "2024-04-30");
  ExpectNumber(s, "sqje", N(350), 0);
  // A balance in arrears leaves the matching credit column null, not zero; the same holds for ye
  // at the close.
  ExpectNumber(s, "sqye", kNone, 0);
  ExpectNumber(s, "bqxsje", N(30.5), 0);
  ExpectNumber(s, "bqfkje", N(290), 0);
  ExpectNumber(s, "bqjyje", N(90.5), 0);
  ExpectNumber(s, "ye", kNone, 0);
  EXPECT_EQ(s["dzrq"].toString(), "2024-06-15");
  EXPECT_EQ(s["zdr"].toString(), "张三");
}

// The code names the party: its master record's name (a typed name only
// where it is one of the code's records'), else the name its latest named
// document carries; a name typed for a code of no record and no named
// document is not printed, it may be another party's.
TEST_P(StatementBuilderTest, TheStatementIsNamedByItsCode) {
  const StatementDirection& d = Direction();
  AddParty("80001", "甲公司");
  AddParty("80002", "乙公司");
  AddParty("80002", "乙分号");
  // Code 80009 has no master record, just documents. Its newest in this direction, CW1, has no
  // name and the newer CW3 belongs to the other direction, so N2 of 2024-01-20 is the one to name
  // it.
  AddNote("N1", "80009", D("2024-01-05"), {{"A", 1, 10}});
  AddNote("N2", "80009", D("2024-01-20"), {{"A", 1, 10}});
  AddReturn("R1", "80009", D("2024-01-10"), {"A", 1, 5});
  AddMoney("CW1", "80009", D("2024-01-25"), 3);  // no name
  AddMoney("CW2", "80009", D("2024-01-15"), 3);
  AddMoney("CW3", "80009", D("2024-02-01"), 3, "", OtherDirection().money->bz);
  AddMoney("CW4", "77777", D("2024-02-01"), 3);  // no name
  // Overwrites the name on a stored document. Money entries are found by zddh, goods and returns
  // by the direction's own number column.
  const auto name = [&](const QString& table, const QString& number, const QString& khmc) {
    Db().Execute(QStringLiteral("update %1 set khmc= :m where %2= :n")
                     .arg(table, table == "dd_hkb" ? QStringLiteral("zddh") : d.numberColumn),
                 {{"m", khmc}, {"n", number}});
  };
  name(d.lineTable, "N1", "旧名");
  name(d.lineTable, "N2", "新名");
  name(d.returnLineTable, "R1", "退货名");
  name("dd_hkb", "CW2", "收款名");
  name("dd_hkb", "CW3", "另一方向名");

  struct Case {
    const char* code;
    const char* typed;
    const char* named;
  };
  // Covers each source of the name in turn: one record, a typed name of another code, a typed name
  // matching the second of two records, a typed name matching neither (the first-added record is
  // expected), the documents, and no source at all.
  for (const Case& c :
       {Case{"80001", "", "甲公司"}, Case{"80001", "乙公司", "甲公司"},
        Case{"80002", "乙分号", "乙分号"}, Case{"80002", "别名", "乙公司"},
        Case{"80009", "", "新名"}, Case{"80009", "甲公司", "新名"}, Case{"77777", "甲公司", ""}}) {
    SCOPED_TRACE(c.code + std::string(" ") + c.typed);
    const QString written = AccountStatementBuilder(Db(), d, kToday, "张三")
                                .Build(c.code, c.typed, {"2024-01-01", "2024-01-31"}, NoProgress());
    EXPECT_EQ(written, c.named);
    // Distinct names are joined into one string, so this equals the expected name only if no row
    // carries a different one.
    EXPECT_EQ(Scalar("select group_concat(distinct khmc) from x_cwmxb").toString(), c.named);
    EXPECT_EQ(Scalar("select khmc from x_cwhzb").toString(), c.named);
  }
  // Documents without a name are passed: the latest named one names the party.
  name(d.lineTable, "N2", "");
  // With N2 blank the next newest is the money entry CW2 of 01-15, and once that is blank too the
  // return of 01-10: goods, returns and money are ranked together by date, not by table.
  EXPECT_EQ(ReadDocumentsPartyName(Db(), d, "80009"), "收款名");
  name("dd_hkb", "CW2", "");
  EXPECT_EQ(ReadDocumentsPartyName(Db(), d, "80009"), "退货名");
}

TEST_P(StatementBuilderTest, EveryMoneyEntryOfThePeriodIsOneRowAndNoEntryChanges) {
  MakeFourMonths();
  // Whole entries are compared, so a build that marks or alters a money entry in any column fails.
  const auto before = Table("select * from dd_hkb order by iid");
  Build("80001", "甲", "2024-01-01", "2024-04-30");
  EXPECT_EQ(Table("select * from dd_hkb order by iid"), before);
  QStringList placed;
  // The opening, subtotal and total rows hold money figures too; a missing drq sets them apart.
  // Two characters of the remark are enough to identify the entry and cut off the note on the late
  // one.
  for (const QVariantMap& r : StatementRows())
    if (!r["yfkje"].isNull() && !r["drq"].isNull()) placed << r["bzsm"].toString().left(2);
  // Sorting goes by character code, which is why 三月 comes before 二月 in the expected list.
  placed.sort();
  EXPECT_EQ(placed, QStringList({"一月", "三月", "二月", "四月"}));
  // The same statement again: the same rows.
  auto strip = [](std::vector<QVariantMap> rows) {
    // Row ids may differ between two builds, so they are left out of the comparison.
    for (QVariantMap& r : rows) r.remove("iid");
    return rows;
  };
  const auto first = strip(StatementRows());
  Build("80001", "甲", "2024-01-01", "2024-04-30");
  EXPECT_EQ(strip(StatementRows()), first);
}

TEST_P(StatementBuilderTest, CreditsBroughtForwardAndAtTheCloseMoveToTheSurplus) {
  AddParty("80001", "甲");
  AddMoney("CW0", "80001", D("2023-12-25"), 100);
  AddNote("N1", "80001", D("2024-01-05"), {{"A", 3, 10}});
  AddMoney("CW1", "80001", D("2024-01-06"), 50);
  Build("80001", "甲", "2024-01-01", "2024-01-31");
  const auto rows = StatementRows();
  ASSERT_EQ(rows.size(), 5u);
  ExpectNumber(rows[0], "qkje", N(0), 1);
  // Nothing was delivered before the period and 100 was paid, so the balance of -100 appears as
  // zero arrears and a credit of 100.
  ExpectNumber(rows[0], "ye", N(100), 1);
  ExpectNumber(rows[4], "qkje", N(0), 5);
  ExpectNumber(rows[4], "ye", N(120), 5);  // 0 + 30 - 50 - 100
  const QVariantMap s = Table("select * from x_cwhzb")[0];
  ExpectNumber(s, "sqje", N(0), 0);
  ExpectNumber(s, "sqye", N(100), 0);
  ExpectNumber(s, "bqjyje", N(0), 0);
  ExpectNumber(s, "ye", N(120), 0);
  // Without a master record (a party its documents name) the contact stays empty.
  AddMoney("CW7", "77777", D("2024-01-07"), 1);
  AccountStatementBuilder(Db(), Direction(), kToday, "x")
      .Build("77777", "无", {"2024-01-01", "2024-01-31"}, NoProgress());
  EXPECT_EQ(Table("select lxr,lxdh from x_cwhzb")[0], QVariantMap({{"lxr", ""}, {"lxdh", ""}}));
}

TEST_P(StatementBuilderTest, AReturnInTheLastGoodsMonthIsSubtractedOnce) {
  AddNote("N1", "80001", D("2024-03-03"), {{"A", 10, 10}});
  AddReturn("R1", "80001", D("2024-03-20"), {"A", 4, 10});
  Build("80001", "甲", "2024-03-01", "2024-03-31");
  const auto rows = StatementRows();
  // Opening, goods, return, subtotal and total. The return must lower both figures from 100 to 60;
  // taking it off twice would give 20.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3]["strdrq"].toString(), "小计");
  ExpectNumber(rows[3], "je", N(60), 4);
  ExpectNumber(rows[4], "je", N(60), 5);
  ExpectNumber(rows[4], "qkje", N(60), 5);
}

TEST_P(StatementBuilderTest, WithoutGoodsTheMoneyFollowsAndTheSalesAreTheReturns) {
  AddReturn("R1", "80001", D("2024-02-05"), {"B", 2, 10});
  // Added before the earlier entry on purpose: the rows are expected by date, not in the order of
  // insertion. The close is 0 - 20 - 55 = -75, shown as a credit of 75.
  AddMoney("CW2", "80001", D("2024-03-01"), 5, "后");
  AddMoney("CW1", "80001", D("2024-01-10"), 50, "先");
  Build("80001", "甲", "2024-01-01", "2024-03-31");
  const QString m = Money();
  ExpectRows(
      StatementRows(),
      {
          {"上期余额(欠款)", "", "", kNone, N(0), N(0), N(0), kNone, "", kToday.addDays(-3650)},
          {"2024-02-05(退货)", "R1", "B", N(-2), N(-20), kNone, kNone, kNone, "", D("2024-02-05")},
          {"2024-01-10", "", m, kNone, kNone, N(50), kNone, kNone, "先", kToday.addDays(3635)},
          {"2024-03-01", "", m, kNone, kNone, N(5), kNone, kNone, "后", kToday.addDays(3635)},
          {"小计", "", "", kNone, N(0), N(0), kNone, kNone, "", D("2024-03-31")},
          {"总计", "", "", kNone, N(-20), N(55), N(0), N(75), "", kToday.addDays(3640)},
      });
}

TEST_P(StatementBuilderTest, AStartAfterTheEndGivesThreeRows) {
  // Lies before the start and therefore still makes the opening 40, which passes unchanged to the
  // close. The documents of March fall outside the empty period.
  AddNote("N0", "80001", D("2024-01-05"), {{"A", 1, 40}});
  AddNote("N1", "80001", D("2024-03-05"), {{"A", 1, 10}});
  AddMoney("CW1", "80001", D("2024-03-06"), 5);
  Build("80001", "甲", "2024-03-01", "2024-02-01");
  ExpectRows(
      StatementRows(),
      {
          {"上期余额(欠款)", "", "", kNone, N(40), N(0), N(40), kNone, "", kToday.addDays(-3650)},
          {"小计", "", "", kNone, N(0), N(0), kNone, kNone, "", D("2024-02-01")},
          {"总计", "", "", kNone, N(0), N(0), N(40), kNone, "", kToday.addDays(3640)},
      });
}

TEST_P(StatementBuilderTest, RefusedInputAndFailedBuildsKeepTheLastStatement) {
  MakeFourMonths();
  Build("80001", "甲", "2024-01-01", "2024-04-30");
  // Kept with the row ids, so even a rebuild with equal content could show up as a change.
  const auto kept = StatementRows();
  const auto keptSummary = Table("select * from x_cwhzb");
  struct Case {
    const char* code;
    const char* start;
    const char* end;
    QString message;
  };
  for (const Case& c : std::vector<Case>{
           {"", "2024-01-01", "2024-04-30", Direction().money->EmptyCodeMessage()},
           {"80001", "", "2024-04-30", "账期开始日期不能为空！"},
           {"80001", "2024-01-01", "", "账期截止日期不能为空！"},
           {"80001", "2024-13-01", "2024-04-30",
            "“2024-13-01”不是有效的日期，请按 yyyy-MM-dd 输入！"},
           {"无此编号", "2024-01-01", "2024-04-30", NoPartyFoundMessage()},
       }) {
    try {
      Build(c.code, "甲", c.start, c.end);
      // Reached when no Refusal was thrown; without it a build that accepts bad input would pass
      // unnoticed.
      ADD_FAILURE() << "built " << c.code << c.start << c.end;
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), c.message);
    }
    EXPECT_EQ(StatementRows(), kept);
  }
  // A database error part-way: everything of this build is rolled back.
  Db().Execute(
      "create trigger fail_total before insert on x_cwmxb when new.strdrq='总计' "
      "begin select raise(abort,'disk full'); end");
  try {
    // This party has documents, so the build gets past the input checks and fails only at the
    // total, after other rows were already inserted.
    Build("80002", "乙", "2024-01-01", "2024-04-30");
    ADD_FAILURE() << "built";
  } catch (const Refusal& r) {
    EXPECT_TRUE(r.message().startsWith("对账统计没有完成，对账数据保持原样。"))
        << r.message().toStdString();
    EXPECT_TRUE(r.message().contains("disk full"));
  }
  EXPECT_EQ(StatementRows(), kept);
  EXPECT_EQ(Table("select * from x_cwhzb"), keptSummary);
  // A failed build must also close its transaction, or later work on this connection would run
  // inside it.
  EXPECT_EQ(Db().TransactionDepth(), 0);
}

TEST_P(StatementBuilderTest, ProgressStepsOncePerGoodsLine) {
  MakeFourMonths();
  struct Recorder : ProgressSink {
    std::vector<int> seen;
    // Starts at a value no real count has, so a missing Start call is told apart from a total of
    // zero.
    int total = -1;
    bool finished = false;
    void Start(int t) override { total = t; }
    void Step(int d) override { seen.push_back(d); }
    void Finish() override { finished = true; }
  } recorder;
  AccountStatementBuilder(Db(), Direction(), kToday, "x")
      .Build("80001", "甲", {"2024-01-01", "2024-04-30"}, recorder);
  // Four goods lines of the period: two in N1, one each in N2 and N3. Returns and money do not
  // count, nor does N0 from before the start.
  EXPECT_EQ(recorder.total, 4);
  EXPECT_EQ(recorder.seen, std::vector<int>({1, 2, 3, 4}));
  EXPECT_TRUE(recorder.finished);
}

// The pointers are kept until the tests run, so both functions must return objects that live that
// long, and the same object at each call for the name comparison to work.
INSTANTIATE_TEST_SUITE_P(BothDirections, StatementBuilderTest,
                         ::testing::Values(&ReceivableDirection(), &PayableDirection()),
                         [](const auto& info) {
                           return info.param == &ReceivableDirection() ? "Receivable" : "Payable";
                         });

}  // namespace
