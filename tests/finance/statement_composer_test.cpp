// The statement rules without a database: inputs in, rows and summary out,
// as a table of cases (months without sales, money in a month without goods,
// returns in the last month, an opening credit, a period over a year's end).
#include <gtest/gtest.h>

#include <QStringList>

#include "finance/StatementComposer.h"

namespace {

const QDate kToday(2024, 6, 15);
// The two markers differ by the dot alone, which lets the expected rows show which of them was
// used.
const MoneyMarkers kMarkers{"付款", "付款."};

QDate D(const char* text) { return QDate::fromString(QString::fromLatin1(text), Qt::ISODate); }

// Returns are built with this too, with positive quantities: the composer turns them negative, so
// 4 at 10 becomes sl=-4 je=-40. The amount is not rounded here.
StatementLine Line(const char* date, const char* number, const char* goods, double sl, double dj) {
  return {.date = D(date),
          .number = number,
          .goodsName = goods,
          .model = "型",
          .unit = "个",
          .quantity = sl,
          .price = dj,
          .amount = sl * dj};
}

StatementMoney Money(const char* date, double amount, const char* summary) {
  return {D(date), amount, summary};
}

// Fifteen significant digits hide the noise of binary sums: 0.1 + 0.2 prints as 0.3.
QString Figure(double v) { return QString::number(v, 'g', 15); }

// A row in one line: its label, number and goods, the figures it has, its
// remark and its sort date ("T+3635": days from the build's day).
QString Describe(const StatementRow& r) {
  QStringList parts{r.label};
  if (!r.number.isEmpty()) parts << r.number;
  if (!r.goodsName.isEmpty()) parts << r.goodsName;
  const std::pair<const char*, std::optional<double>> figures[] = {
      {"sl", r.quantity}, {"je", r.amount}, {"yfk", r.money}, {"qk", r.arrears}, {"ye", r.credit}};
  for (const auto& [name, value] : figures)
    if (value) parts << QString::fromLatin1(name) + "=" + Figure(*value);
  if (!r.remark.isEmpty()) parts << "\"" + r.remark + "\"";
  // Sort dates 3000 or more days away from the build's day are printed as an offset, the boundary
  // included, since late money sits at exactly T+3000. Nearer ones print as dates. The plus is
  // added by hand because arg writes only a minus.
  const qint64 days = kToday.daysTo(r.sortDate);
  parts << (std::abs(days) >= 3000 ? QStringLiteral("@T%1%2").arg(days > 0 ? "+" : "").arg(days)
                                   : "@" + r.sortDate.toString(Qt::ISODate));
  return parts.join(' ');
}

struct Case {
  const char* name;
  QDate start, end;
  StatementInputs inputs;
  QStringList rows;
  // sqje sqye bqxsje bqfkje bqjyje ye; -1 for no value
  std::vector<double> summary;
};

// The order must match the comment on Case::summary. A missing credit becomes -1, which cannot be
// mistaken for a real one as credits are expected positive.
std::vector<double> Figures(const StatementSummary& s) {
  return {s.openingArrears, s.openingCredit.value_or(-1), s.sales, s.money,
          s.closingArrears, s.closingCredit.value_or(-1)};
}

const QString kNote = QStringLiteral("所在月份没有销售明细记录,财务对账放到最后了");

// Each subtotal covers one month with goods and sorts at that month's end; the last sorts at the
// period's end, as with 2024-01-20 in the year's end case. Money in a goodless month between goods
// months comes late, money after the last goods month at T+3635, and both count in the total but
// in no subtotal: 30 + 10 in the subtotals, plus 20 and 5, make 65.
std::vector<Case> Cases() {
  // Amounts are rounded to two decimals where the rows show it: money of 20.004 prints as 20, and
  // in the opening credit case 300 - 50.004 gives 250. There the credit is 400 - 250 = 150 and the
  // close 300 - 50 - 150 = 100. Money without goods keeps the order of the input, as the case with
  // 03-01 before 01-10 shows, so whoever fills the inputs must sort them.
  return {
      {"goods in January and March, nothing in February: no February subtotal",
       D("2024-01-01"),
       D("2024-03-31"),
       {.goodsBefore = 100,
        .lines = {Line("2024-01-05", "N1", "A", 2, 10.5), Line("2024-03-03", "N2", "B", 1, 5)}},
       {"上期余额(欠款) je=100 yfk=0 qk=100 @T-3650", "2024-01-05 N1 A sl=2 je=21 @2024-01-05",
        "小计 je=21 yfk=0 @2024-01-31", "2024-03-03 N2 B sl=1 je=5 @2024-03-03",
        "小计 je=5 yfk=0 @2024-03-31", "总计 je=26 yfk=0 qk=126 @T+3640"},
       {100, -1, 26, 0, 126, -1}},

      {"money in a month without goods between two goods months comes late, with the note",
       D("2024-01-01"),
       D("2024-04-30"),
       {.lines = {Line("2024-01-05", "N1", "A", 1, 100), Line("2024-03-03", "N2", "B", 1, 50)},
        .money = {Money("2024-01-10", 30, "一月"), Money("2024-02-10", 20.004, "二月"),
                  Money("2024-03-20", 10, "三月"), Money("2024-04-02", 5, "四月")}},
       {"上期余额(欠款) je=0 yfk=0 qk=0 @T-3650", "2024-01-05 N1 A sl=1 je=100 @2024-01-05",
        "2024-01-10 付款 yfk=30 \"一月\" @2024-01-10", "小计 je=100 yfk=30 @2024-01-31",
        "2024-03-03 N2 B sl=1 je=50 @2024-03-03",
        "2024-02-10 付款. yfk=20 \"二月(" + kNote + ")\" @T+3000",
        "2024-03-20 付款 yfk=10 \"三月\" @2024-03-20", "2024-04-02 付款 yfk=5 \"四月\" @T+3635",
        "小计 je=50 yfk=10 @2024-04-30", "总计 je=150 yfk=65 qk=85 @T+3640"},
       {0, -1, 150, 65, 85, -1}},

      {"a return in the last goods month is in its subtotal and counted once",
       D("2024-03-01"),
       D("2024-03-31"),
       {.lines = {Line("2024-03-03", "N1", "A", 10, 10)},
        .returns = {Line("2024-03-20", "R1", "A", 4, 10)}},
       {"上期余额(欠款) je=0 yfk=0 qk=0 @T-3650", "2024-03-03 N1 A sl=10 je=100 @2024-03-03",
        "2024-03-20(退货) R1 A sl=-4 je=-40 @2024-03-20", "小计 je=60 yfk=0 @2024-03-31",
        "总计 je=60 yfk=0 qk=60 @T+3640"},
       {0, -1, 60, 0, 60, -1}},

      {"a return in a month without goods counts in the total only",
       D("2024-01-01"),
       D("2024-03-31"),
       {.lines = {Line("2024-03-03", "N1", "A", 1, 10)},
        .returns = {Line("2024-02-05", "R1", "B", 2, 10)}},
       {"上期余额(欠款) je=0 yfk=0 qk=0 @T-3650", "2024-03-03 N1 A sl=1 je=10 @2024-03-03",
        "2024-02-05(退货) R1 B sl=-2 je=-20 @2024-02-05", "小计 je=10 yfk=0 @2024-03-31",
        "总计 je=-10 yfk=0 qk=0 ye=10 @T+3640"},
       {0, -1, -10, 0, 0, 10}},

      {"an opening credit: no arrears, the credit in ye, taken off the closing arrears",
       D("2024-01-01"),
       D("2024-01-31"),
       {.goodsBefore = 300,
        .returnsBefore = 50.004,
        .moneyBefore = 400,
        .lines = {Line("2024-01-05", "N1", "A", 3, 100)},
        .money = {Money("2024-01-06", 50, "")}},
       {"上期余额(欠款) je=250 yfk=400 qk=0 ye=150 @T-3650",
        "2024-01-05 N1 A sl=3 je=300 @2024-01-05", "2024-01-06 付款 yfk=50 @2024-01-06",
        "小计 je=300 yfk=50 @2024-01-31", "总计 je=300 yfk=50 qk=100 @T+3640"},
       {0, 150, 300, 50, 100, -1}},

      {"a period over the year's end: windows cut to the period, December closed by January",
       D("2023-12-15"),
       D("2024-01-20"),
       {.lines = {Line("2023-12-20", "N1", "A", 1, 40), Line("2024-01-10", "N2", "B", 1, 60)},
        .money = {Money("2023-12-31", 15, "年末"), Money("2024-01-20", 25, "年初")}},
       {"上期余额(欠款) je=0 yfk=0 qk=0 @T-3650", "2023-12-20 N1 A sl=1 je=40 @2023-12-20",
        "2023-12-31 付款 yfk=15 \"年末\" @2023-12-31", "小计 je=40 yfk=15 @2023-12-31",
        "2024-01-10 N2 B sl=1 je=60 @2024-01-10", "2024-01-20 付款 yfk=25 \"年初\" @2024-01-20",
        "小计 je=60 yfk=25 @2024-01-20", "总计 je=100 yfk=40 qk=60 @T+3640"},
       {0, -1, 100, 40, 60, -1}},

      {"no goods at all: the money after the opening row, the returns as the sales",
       D("2024-01-01"),
       D("2024-03-31"),
       {.returns = {Line("2024-02-05", "R1", "B", 2, 10)},
        .money = {Money("2024-03-01", 5, "后"), Money("2024-01-10", 50, "先")}},
       {"上期余额(欠款) je=0 yfk=0 qk=0 @T-3650", "2024-02-05(退货) R1 B sl=-2 je=-20 @2024-02-05",
        "2024-03-01 付款 yfk=5 \"后\" @T+3635", "2024-01-10 付款 yfk=50 \"先\" @T+3635",
        "小计 je=0 yfk=0 @2024-03-31", "总计 je=-20 yfk=55 qk=0 ye=75 @T+3640"},
       {0, -1, -20, 55, 0, 75}},

      {"a start after the end: three rows",
       D("2024-03-01"),
       D("2024-02-01"),
       {.goodsBefore = 40},
       {"上期余额(欠款) je=40 yfk=0 qk=40 @T-3650", "小计 je=0 yfk=0 @2024-02-01",
        "总计 je=0 yfk=0 qk=40 @T+3640"},
       {40, -1, 0, 0, 40, -1}},
  };
}

TEST(StatementComposerTest, ComposesEveryCaseRowForRow) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ComposedStatement s = ComposeStatement(c.inputs, {c.start, c.end, kToday}, kMarkers);
    QStringList rows;
    for (const StatementRow& r : s.rows) rows << Describe(r);
    // Joined into one text so that a failure prints a line by line difference of the rows.
    EXPECT_EQ(rows.join('\n').toStdString(), c.rows.join('\n').toStdString());
    // Compares doubles exactly, without a tolerance, so the summary figures must come out already
    // rounded.
    EXPECT_EQ(Figures(s.summary), c.summary);
  }
}

// Each money entry of the period becomes exactly one row, whatever its month;
// the closing arrears are the opening balance plus the sales less the money.
TEST(StatementComposerTest, EveryEntryIsOneRowAndTheBalanceAddsUp) {
  // Reuses the same cases to check rules that hold for each of them, so a new case is covered here
  // without further work.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const ComposedStatement s = ComposeStatement(c.inputs, {c.start, c.end, kToday}, kMarkers);
    size_t moneyRows = 0;
    // Both kinds count, since a late entry replaces the normal row and must not come in addition
    // to it.
    for (const StatementRow& r : s.rows)
      moneyRows += r.kind == StatementRowKind::Money || r.kind == StatementRowKind::LateMoney;
    size_t inPeriod = 0;
    // Both ends belong to the period: the year's end case has an entry on its last day,
    // 2024-01-20.
    for (const StatementMoney& m : c.inputs.money) inPeriod += m.date >= c.start && m.date <= c.end;
    EXPECT_EQ(moneyRows, inPeriod);
    // The opening row must be first and the total last; even a start after the end yields both.
    const StatementRow& opening = s.rows.front();
    const StatementRow& total = s.rows.back();
    // Arrears less credit is the signed balance. In the opening credit case the right side is 0 -
    // 150 + 300 - 50 = 100, equal to the closing arrears of 100. Arrears, amount and money are
    // read without a check, so these two rows must have them.
    EXPECT_NEAR(*total.arrears - total.credit.value_or(0),
                *opening.arrears - opening.credit.value_or(0) + *total.amount - *total.money, 1e-9);
  }
}

}  // namespace
