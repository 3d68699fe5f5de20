#include "finance/StatementComposer.h"

#include <algorithm>

#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

const QString kReturnSuffix = QStringLiteral("(退货)");
const QString kLateMoneyNote = QStringLiteral("所在月份没有销售明细记录,财务对账放到最后了");

// Sort-date offsets from the day of the build: the opening row first, the
// money rows of months without goods after the dated rows, the money after
// the last goods month after those, the total row last.
const int kOpeningOffset = -3650;
const int kLateMoneyOffset = 3000;
const int kMoneyAfterGoodsOffset = 3635;
const int kTotalOffset = 3640;

// A statement figure: rounded to cents, never a negative zero.
double Cents(double value) { return RoundToDecimals(value, 2) + 0.0; }

std::optional<double> Negated(const std::optional<double>& number) {
  return number ? std::optional<double>(-*number) : std::nullopt;
}

// A calendar month as yyyymm.
int MonthOf(const QDate& date) { return date.year() * 100 + date.month(); }

// The days of a goods month that lie in the period; empty (first > last) for none.
struct Window {
  QDate first, last;
  bool Holds(const QDate& d) const { return first.isValid() && d >= first && d <= last; }
};

// A row that carries only a label, a sales and a money figure (subtotal,
// opening and total rows).
StatementRow SumRow(StatementRowKind kind, const QString& label, double amount, double money,
                    const QDate& sortDate) {
  StatementRow row{.kind = kind, .label = label, .sortDate = sortDate};
  row.amount = amount;
  row.money = money;
  return row;
}

// Arrears on the row, or, when they would be negative, the credit.
void SetBalance(StatementRow& row, double balance) {
  row.arrears = balance < 0 ? 0.0 : balance;
  if (balance < 0) row.credit = -balance;
}

// One party's statement as it is composed, with the sums the total row takes.
class Composer {
 public:
  Composer(const StatementInputs& in, const StatementDates& dates, const MoneyMarkers& markers)
      : in_(in), dates_(dates), markers_(markers), placed_(in.money.size(), false) {}

  ComposedStatement Compose() {
    // A row for every line, return and money entry, a subtotal for every
    // goods month, the opening, the closing subtotal and the total.
    const qint64 months = (dates_.end.year() - dates_.start.year()) * 12 + dates_.end.month() -
                          dates_.start.month() + 1;
    out_.rows.reserve(in_.lines.size() + in_.returns.size() + in_.money.size() + 3 +
                      std::clamp<qint64>(months, 0, static_cast<qint64>(in_.lines.size())));

    // Opening balance from the notes' totals before the period.
    const double sales = Cents(Cents(in_.goodsBefore) - Cents(in_.returnsBefore));
    const double paid = Cents(in_.moneyBefore);
    const double opening = Cents(sales - paid);
    StatementRow openingRow = SumRow(StatementRowKind::Opening, kOpeningLabel, sales, paid,
                                     dates_.today.addDays(kOpeningOffset));
    SetBalance(openingRow, opening);
    const double openingArrears = Cents(*openingRow.arrears);
    const double openingCredit = openingRow.credit ? Cents(*openingRow.credit) : 0.0;
    out_.rows.push_back(std::move(openingRow));

    // The goods lines month by month; a month is closed when the next begins.
    std::vector<int> goodsMonths;
    std::optional<int> month;
    double monthGoods = 0;
    for (const StatementLine& line : in_.lines) {
      const int lineMonth = MonthOf(line.date);
      if (month && *month != lineMonth) {
        CloseMonth(WindowOf(*month), monthGoods, false);
        monthGoods = 0;
      }
      out_.rows.push_back({.kind = StatementRowKind::Goods,
                           .label = DateText(line.date),
                           .date = line.date,
                           .number = line.number,
                           .goodsName = line.goodsName,
                           .model = line.model,
                           .unit = line.unit,
                           .quantity = line.quantity,
                           .price = line.price,
                           .amount = line.amount,
                           .sortDate = line.date});
      monthGoods += line.amount.value_or(0);
      month = lineMonth;
      if (goodsMonths.empty() || goodsMonths.back() != lineMonth) goodsMonths.push_back(lineMonth);
    }

    // Money of the months before the last goods month that have no goods.
    const QDate lastMonthStart = month ? QDate(*month / 100, *month % 100, 1) : QDate();
    const QDate placedBefore = month ? std::max(dates_.start, lastMonthStart) : dates_.start;
    std::vector<size_t> late;
    for (size_t i = 0; i < in_.money.size(); ++i) {
      const QDate& d = in_.money[i].date;
      if (!placed_[i] && d >= dates_.start && d < placedBefore) late.push_back(i);
    }
    std::stable_sort(late.begin(), late.end(),
                     [&](size_t a, size_t b) { return in_.money[a].date < in_.money[b].date; });
    for (size_t i : late)
      PlaceMoney(i, StatementRowKind::LateMoney, markers_.lateMoney,
                 in_.money[i].summary + QStringLiteral("(") + kLateMoneyNote + QStringLiteral(")"),
                 dates_.today.addDays(kLateMoneyOffset));

    const Window lastWindow = month ? WindowOf(*month) : Window{};
    for (const StatementLine& r : in_.returns) {
      const std::optional<double> amount = Negated(r.amount);
      out_.rows.push_back({.kind = StatementRowKind::Return,
                           .label = DateText(r.date) + kReturnSuffix,
                           .date = r.date,
                           .number = r.number,
                           .goodsName = r.goodsName,
                           .model = r.model,
                           .unit = r.unit,
                           .quantity = Negated(r.quantity),
                           .price = r.price,
                           .amount = amount,
                           .sortDate = r.date});
      if (std::find(goodsMonths.begin(), goodsMonths.end(), MonthOf(r.date)) == goodsMonths.end())
        salesSum_ += amount.value_or(0);
    }
    for (size_t i = 0; i < in_.money.size(); ++i)
      if (!placed_[i] && lastWindow.Holds(in_.money[i].date))
        PlaceMoney(i, StatementRowKind::Money, markers_.money, in_.money[i].summary,
                   in_.money[i].date);
    for (size_t i = 0; i < in_.money.size(); ++i)
      if (!placed_[i])
        PlaceMoney(i, StatementRowKind::Money, markers_.money, in_.money[i].summary,
                   dates_.today.addDays(kMoneyAfterGoodsOffset));
    CloseMonth(lastWindow, month ? monthGoods : 0.0, true);

    // The total: opening balance + sales - money, a credit moved to ye.
    const double totalSales = Cents(salesSum_);
    const double totalMoney = Cents(moneySum_);
    const double closing = Cents(openingArrears + totalSales - totalMoney - openingCredit);
    StatementRow total = SumRow(StatementRowKind::Total, kTotalLabel, totalSales, totalMoney,
                                dates_.today.addDays(kTotalOffset));
    SetBalance(total, closing);
    out_.rows.push_back(std::move(total));

    // The summary row carries the same four figures.
    const double closingBalance = Cents(opening + totalSales - totalMoney);
    StatementSummary& s = out_.summary;
    s.openingArrears = std::max(opening, 0.0);
    if (opening < 0) s.openingCredit = -opening;
    s.sales = totalSales;
    s.money = totalMoney;
    s.closingArrears = std::max(closingBalance, 0.0);
    if (closingBalance < 0) s.closingCredit = -closingBalance;
    return std::move(out_);
  }

 private:
  Window WindowOf(int month) const {
    const QDate first(month / 100, month % 100, 1);
    return {std::max(first, dates_.start), std::min(first.addMonths(1).addDays(-1), dates_.end)};
  }

  // A goods month's money rows and its subtotal: the goods less the returns
  // of its window, and every money entry of the window, placed or not. The
  // closing subtotal (the last goods month, whose money rows come earlier)
  // sorts at the period's end.
  void CloseMonth(const Window& window, double goods, bool closing) {
    if (!closing) {
      for (size_t i = 0; i < in_.money.size(); ++i)
        if (!placed_[i] && window.Holds(in_.money[i].date))
          PlaceMoney(i, StatementRowKind::Money, markers_.money, in_.money[i].summary,
                     in_.money[i].date);
    }
    double returned = 0;
    for (const StatementLine& r : in_.returns)
      if (window.Holds(r.date)) returned += r.amount.value_or(0);
    double money = 0;
    for (const StatementMoney& e : in_.money)
      if (window.Holds(e.date)) money += e.amount;
    const double amount = Cents(goods - returned);
    out_.rows.push_back(SumRow(StatementRowKind::Subtotal, kSubtotalLabel, amount, Cents(money),
                               closing ? dates_.end : window.last));
    salesSum_ += amount;
  }

  void PlaceMoney(size_t entry, StatementRowKind kind, const QString& marker, const QString& remark,
                  const QDate& sortDate) {
    const StatementMoney& e = in_.money[entry];
    const double amount = Cents(e.amount);
    out_.rows.push_back({.kind = kind,
                         .label = DateText(e.date),
                         .date = e.date,
                         .goodsName = marker,
                         .money = amount,
                         .remark = remark,
                         .sortDate = sortDate});
    moneySum_ += amount;
    placed_[entry] = true;
  }

  const StatementInputs& in_;
  const StatementDates& dates_;
  const MoneyMarkers& markers_;
  std::vector<bool> placed_;  // per money entry: already a row of this statement
  ComposedStatement out_;
  double salesSum_ = 0;  // subtotals and the returns outside every goods month, in row order
  double moneySum_ = 0;  // money rows, in row order
};

}  // namespace

ComposedStatement ComposeStatement(const StatementInputs& inputs, const StatementDates& dates,
                                   const MoneyMarkers& markers) {
  return Composer(inputs, dates, markers).Compose();
}
