// The rules of one party's account statement, apart from storage: what a
// build read of the party (the sums before the period, the period's goods
// lines, return lines and money entries) in, the statement's rows and its
// summary figures out. The balance brought forward, the goods months with
// their money rows and subtotals, the money of months without goods, the
// returns, the total and the credit moved to the surplus; every money amount
// and sum rounded to cents, every goods and return amount as the line has it.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The label texts of the rows that are not goods, returns or money.
inline const QString kOpeningLabel = QStringLiteral("上期余额(欠款)");
inline const QString kSubtotalLabel = QStringLiteral("小计");
inline const QString kTotalLabel = QStringLiteral("总计");

// A goods or return line of the period.
struct StatementLine {
  QDate date;                                     // drq
  QString number;                                 // the note's own number, copied into djh
  QString goodsName, model, unit;                 // spmc, xhgg, dw
  std::optional<double> quantity, price, amount;  // sl, dj, je; none where the line has none
};

// A money entry of the direction in the period.
struct StatementMoney {
  QDate date;       // djrq
  double amount;    // hkje (0 where it has none)
  QString summary;  // zy
};

// What a build reads of one party.
struct StatementInputs {
  // Before the period, each summed in row order (date, then entry order): the
  // goods notes' totals, the return notes' totals and the money entries.
  double goodsBefore = 0, returnsBefore = 0, moneyBefore = 0;
  std::vector<StatementLine> lines{};    // goods lines, by date and note number
  std::vector<StatementLine> returns{};  // return lines, by date and note number
  std::vector<StatementMoney> money{};   // money entries, by entry number
};

// The period and the day of the build, which the sort dates count from.
struct StatementDates {
  QDate start, end, today;
};

// The money markers of a direction: spmc of a money row, and of a money row
// of a month without goods placed after the dated rows.
struct MoneyMarkers {
  QString money;
  QString lateMoney;
};

enum class StatementRowKind {
  Opening,
  Goods,
  Money,     // placed at its date, or after the last goods month
  Subtotal,  // a goods month's; the last goods month's closes the statement
  LateMoney,
  Return,
  Total
};

// One row of x_cwmxb, without the party and the period every row carries.
// A text the kind has no value for is empty, a number or date none.
struct StatementRow {
  StatementRowKind kind = StatementRowKind::Goods;
  QString label{};   // strdrq: the date text ("(退货)" after it on returns) or a label
  QDate date{};      // drq; null on opening, subtotal and total rows
  QString number{};  // djh: the note's number on goods and return rows
  QString goodsName{}, model{}, unit{};       // spmc (the money marker on money rows), xhgg, dw
  std::optional<double> quantity{}, price{};  // sl (negated on returns), dj
  std::optional<double> amount{};   // je: goods amount (negated on returns), or sales of a sum row
  std::optional<double> money{};    // yfkje
  std::optional<double> arrears{};  // qkje: opening and total rows only
  std::optional<double> credit{};   // ye: where their arrears would be negative
  QString remark{};                 // bzsm: the money entry's summary text
  QDate sortDate{};                 // pxdrq: the window's display order
};

// The summary row's figures (x_cwhzb): the opening and the closing balance
// as arrears or credit, the period's sales and money.
struct StatementSummary {
  double openingArrears = 0;            // sqje
  std::optional<double> openingCredit;  // sqye
  double sales = 0, money = 0;          // bqxsje, bqfkje
  double closingArrears = 0;            // bqjyje
  std::optional<double> closingCredit;  // ye
};

struct ComposedStatement {
  std::vector<StatementRow> rows;  // in the order they are written
  StatementSummary summary;
};

ComposedStatement ComposeStatement(const StatementInputs& inputs, const StatementDates& dates,
                                   const MoneyMarkers& markers);
