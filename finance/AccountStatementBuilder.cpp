#include "finance/AccountStatementBuilder.h"

#include <sqlite3.h>

#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/db/Refusal.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

const char* const kClearRowsSql = "delete from x_cwmxb";
const char* const kClearSummariesSql = "delete from x_cwhzb";
// Opening balance: the notes' and returns' totals and the money entries before the period.
const char* const kHeaderAmountsSql =
    "select je from %1 where khbh= :khbh and drq< :rq0 order by drq,iid";
const char* const kMoneyBeforeSql =
    "select hkje from dd_hkb where khbh= :khbh and bz= :bz and djrq< :rq0 order by djrq,iid";
// The period's goods lines, return lines and money entries.
const char* const kLinesSql =
    "select drq,%2,spmc,xhgg,dw,sl,dj,je from %1 where khbh= :khbh and drq>= :rq0 and drq<= :rq1 "
    "order by drq,%2,iid";
const char* const kMoneySql =
    "select djrq,hkje,zy from dd_hkb where khbh= :khbh and bz= :bz and djrq>= :rq0 and "
    "djrq<= :rq1 order by zddh,iid";
const char* const kContactSql = "select lxr,lxdh from %1 where %2= :code order by iid limit 1";
const char* const kPartiesSql = "select %2,%3 from %1 order by %2,%3";
const char* const kInsertRowSql =
    "insert into x_cwmxb(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,sl,dj,je,yfkje,qkje,ye,bzsm,ksrq,"
    "jsrq,pxdrq,zdjh) values(:khbh,:khmc,:drq,:strdrq,:djh,:spmc,:xhgg,:dw,:sl,:dj,:je,:yfkje,"
    ":qkje,:ye,:bzsm,:ksrq,:jsrq,:pxdrq,'')";
const char* const kInsertSummarySql =
    "insert into x_cwhzb(khbh,khmc,lxr,lxdh,czhm,ksrq,jsrq,sqje,sqye,bqxsje,bqfkje,bqjyje,ye,dzrq,"
    "zdr,zdjh,bzsm) values(:khbh,:khmc,:lxr,:lxdh,'',:ksrq,:jsrq,:sqje,:sqye,:bqxsje,:bqfkje,"
    ":bqjyje,:ye,:dzrq,:zdr,'','')";

const QString kReturnSuffix = QStringLiteral("(退货)");
const QString kLateMoneyNote = QStringLiteral("所在月份没有销售明细记录,财务对账放到最后了");

// Sort-date offsets from the day of the build: the opening row first, the
// money rows of months without goods after the dated rows, the money after
// the last goods month after those, the total row last.
const int kOpeningOffset = -3650;
const int kLateMoneyOffset = 3000;
const int kMoneyAfterGoodsOffset = 3635;
const int kTotalOffset = 3640;

QString Sql(const char* text) { return QString::fromUtf8(text); }

// A statement figure: rounded to cents, never a negative zero.
double Money(double value) { return RoundToDecimals(value, 2) + 0.0; }

// The rows of a select, stepped once; the statement is the connection's
// cached one, so a caller reads them all before it runs another statement.
class Rows {
 public:
  Rows(Connection& conn, const QString& sql, const Params& params)
      : conn_(conn), stmt_(conn.Prepare(sql)) {
    conn.Bind(stmt_, params);
  }
  ~Rows() { sqlite3_reset(stmt_); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  bool Next() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw DbError(conn_.LastError());
    return false;
  }
  QString Text(int col) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt_, col)) : QString("");
  }
  // A number, or no value (a null variant) where the column has none.
  QVariant Number(int col) const {
    if (sqlite3_column_type(stmt_, col) == SQLITE_NULL) return {};
    return sqlite3_column_double(stmt_, col);
  }
  QDate Date(int col) const { return QDate::fromString(Text(col).left(10), Qt::ISODate); }

 private:
  Connection& conn_;
  sqlite3_stmt* stmt_;
};

QVariant Negated(const QVariant& number) {
  return number.isNull() ? QVariant() : QVariant(-number.toDouble());
}

// Sums the first column of a select in row order.
double SumOf(Connection& conn, const QString& sql, const Params& params) {
  double sum = 0;
  for (Rows rows(conn, sql, params); rows.Next();) sum += rows.Number(0).toDouble();
  return sum;
}

// A goods or return line of the period.
struct StatementLine {
  QDate date;
  QString number, spmc, xhgg, dw;
  QVariant sl, dj, je;
};

std::vector<StatementLine> ReadLines(Connection& conn, const QString& table,
                                     const QString& numberColumn, const Params& params) {
  std::vector<StatementLine> lines;
  for (Rows rows(conn, Sql(kLinesSql).arg(table, numberColumn), params); rows.Next();)
    lines.push_back({rows.Date(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(4),
                     rows.Number(5), rows.Number(6), rows.Number(7)});
  return lines;
}

// A money entry of the period and whether this build has placed it yet.
struct MoneyEntry {
  QDate date;
  double amount;
  QString summary;
  bool placed = false;
};

// A calendar month as yyyymm.
int MonthOf(const QDate& date) { return date.year() * 100 + date.month(); }

// The days of a goods month that lie in the period; empty (first > last) for none.
struct Window {
  QDate first, last;
  bool Holds(const QDate& d) const { return first.isValid() && d >= first && d <= last; }
};

// One statement row; every text column the kind has no value for is empty
// text, every number and date column no value.
struct StatementRow {
  QString strdrq;
  QVariant drq;
  QString djh, spmc, xhgg, dw;
  QVariant sl, dj, je, yfkje, qkje, ye;
  QString bzsm;
  QDate pxdrq;
};

// One party's statement as it is written, with the sums the total row takes.
class PartyStatement {
 public:
  PartyStatement(Connection& conn, const StatementDirection& direction, const QString& code,
                 const QString& name, const QDate& start, const QDate& end, const QDate& today)
      : conn_(conn),
        direction_(direction),
        code_(code),
        name_(name),
        start_(start),
        end_(end),
        today_(today) {}

  void Write(ProgressSink* lineProgress, const QString& operatorName) {
    const Params party{{QStringLiteral("khbh"), code_}};
    const Params before{{QStringLiteral("khbh"), code_}, {QStringLiteral("rq0"), start_}};
    const Params period{{QStringLiteral("khbh"), code_},
                        {QStringLiteral("rq0"), start_},
                        {QStringLiteral("rq1"), end_}};
    Params money = period;
    money.push_back({QStringLiteral("bz"), direction_.money->bz});
    Params moneyBefore = before;
    moneyBefore.push_back({QStringLiteral("bz"), direction_.money->bz});

    // Opening balance from the notes' totals before the period.
    const double sales = Money(
        Money(SumOf(conn_, Sql(kHeaderAmountsSql).arg(direction_.headerTable), before)) -
        Money(SumOf(conn_, Sql(kHeaderAmountsSql).arg(direction_.returnHeaderTable), before)));
    const double paid = Money(SumOf(conn_, Sql(kMoneyBeforeSql), moneyBefore));
    const double opening = Money(sales - paid);
    StatementRow openingRow{kOpeningLabel,
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            {},
                            sales,
                            paid,
                            opening,
                            {},
                            {},
                            today_.addDays(kOpeningOffset)};
    if (opening < 0) {
      openingRow.qkje = 0.0;
      openingRow.ye = -opening;
    }
    Insert(openingRow);
    const double openingArrears = Money(openingRow.qkje.toDouble());
    const double openingCredit = openingRow.ye.isNull() ? 0.0 : Money(openingRow.ye.toDouble());

    const std::vector<StatementLine> lines =
        ReadLines(conn_, direction_.lineTable, direction_.numberColumn, period);
    returns_ = ReadLines(conn_, direction_.returnLineTable, direction_.numberColumn, period);
    for (Rows rows(conn_, Sql(kMoneySql), money); rows.Next();)
      entries_.push_back({rows.Date(0), rows.Number(1).toDouble(), rows.Text(2)});

    // The goods lines month by month; a month is closed when the next begins.
    if (lineProgress) lineProgress->Start(static_cast<int>(lines.size()));
    QSet<int> goodsMonths;
    std::optional<int> month;
    double monthGoods = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const StatementLine& line = lines[i];
      const int lineMonth = MonthOf(line.date);
      if (month && *month != lineMonth) {
        CloseMonth(WindowOf(*month), monthGoods, false);
        monthGoods = 0;
      }
      Insert({DateText(line.date),
              line.date,
              line.number,
              line.spmc,
              line.xhgg,
              line.dw,
              line.sl,
              line.dj,
              line.je,
              {},
              {},
              {},
              QString(""),
              line.date});
      monthGoods += line.je.toDouble();
      month = lineMonth;
      goodsMonths.insert(lineMonth);
      if (lineProgress) lineProgress->Step(static_cast<int>(i + 1));
    }

    // Money of the months before the last goods month that have no goods.
    const QDate lastMonthStart = month ? QDate(*month / 100, *month % 100, 1) : QDate();
    const QDate placedBefore = month ? std::max(start_, lastMonthStart) : start_;
    std::vector<MoneyEntry*> late;
    for (MoneyEntry& e : entries_)
      if (!e.placed && e.date >= start_ && e.date < placedBefore) late.push_back(&e);
    std::stable_sort(late.begin(), late.end(),
                     [](const MoneyEntry* a, const MoneyEntry* b) { return a->date < b->date; });
    for (MoneyEntry* e : late)
      PlaceMoney(*e, direction_.lateMoneyMarker,
                 e->summary + QStringLiteral("(") + kLateMoneyNote + QStringLiteral(")"),
                 today_.addDays(kLateMoneyOffset));

    const Window lastWindow = month ? WindowOf(*month) : Window{};
    for (const StatementLine& r : returns_) {
      const QVariant je = Negated(r.je);
      Insert({DateText(r.date) + kReturnSuffix,
              r.date,
              r.number,
              r.spmc,
              r.xhgg,
              r.dw,
              Negated(r.sl),
              r.dj,
              je,
              {},
              {},
              {},
              QString(""),
              r.date});
      if (!goodsMonths.contains(MonthOf(r.date))) salesSum_ += je.toDouble();
    }
    for (MoneyEntry& e : entries_)
      if (!e.placed && lastWindow.Holds(e.date))
        PlaceMoney(e, direction_.moneyMarker, e.summary, e.date);
    for (MoneyEntry& e : entries_)
      if (!e.placed)
        PlaceMoney(e, direction_.moneyMarker, e.summary, today_.addDays(kMoneyAfterGoodsOffset));
    CloseMonth(lastWindow, month ? monthGoods : 0.0, true);

    // The total: opening balance + sales - money, a credit moved to ye.
    const double totalSales = Money(salesSum_);
    const double totalMoney = Money(moneySum_);
    const double closing = Money(openingArrears + totalSales - totalMoney - openingCredit);
    StatementRow total{
        kTotalLabel, {},         {},         {},      {}, {}, {},
        {},          totalSales, totalMoney, closing, {}, {}, today_.addDays(kTotalOffset)};
    if (closing < 0) {
      total.qkje = 0.0;
      total.ye = -closing;
    }
    Insert(total);

    // The summary row carries the same four figures.
    const double closingBalance = Money(opening + totalSales - totalMoney);
    QString contact(""), phone("");
    for (Rows rows(conn_, Sql(kContactSql).arg(direction_.partyTable, direction_.partyCodeColumn),
                   {{QStringLiteral("code"), code_}});
         rows.Next();) {
      contact = rows.Text(0);
      phone = rows.Text(1);
    }
    conn_.Execute(
        Sql(kInsertSummarySql),
        {{QStringLiteral("khbh"), code_},
         {QStringLiteral("khmc"), name_},
         {QStringLiteral("lxr"), contact},
         {QStringLiteral("lxdh"), phone},
         {QStringLiteral("ksrq"), start_},
         {QStringLiteral("jsrq"), end_},
         {QStringLiteral("sqje"), std::max(opening, 0.0)},
         {QStringLiteral("sqye"), opening < 0 ? QVariant(-opening) : QVariant()},
         {QStringLiteral("bqxsje"), totalSales},
         {QStringLiteral("bqfkje"), totalMoney},
         {QStringLiteral("bqjyje"), std::max(closingBalance, 0.0)},
         {QStringLiteral("ye"), closingBalance < 0 ? QVariant(-closingBalance) : QVariant()},
         {QStringLiteral("dzrq"), today_},
         {QStringLiteral("zdr"), operatorName}});
    if (lineProgress) lineProgress->Finish();
  }

 private:
  Window WindowOf(int month) const {
    const QDate first(month / 100, month % 100, 1);
    return {std::max(first, start_), std::min(first.addMonths(1).addDays(-1), end_)};
  }

  // A goods month's money rows and its subtotal: the goods less the returns
  // of its window, and every money entry of the window, placed or not. The
  // closing subtotal (the last goods month, whose money rows come earlier)
  // sorts at the period's end.
  void CloseMonth(const Window& window, double goods, bool closing) {
    if (!closing) {
      for (MoneyEntry& e : entries_)
        if (!e.placed && window.Holds(e.date))
          PlaceMoney(e, direction_.moneyMarker, e.summary, e.date);
    }
    double returned = 0;
    for (const StatementLine& r : returns_)
      if (window.Holds(r.date)) returned += r.je.toDouble();
    double money = 0;
    for (const MoneyEntry& e : entries_)
      if (window.Holds(e.date)) money += e.amount;
    const double je = Money(goods - returned);
    Insert({kSubtotalLabel,
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            je,
            Money(money),
            {},
            {},
            {},
            closing ? end_ : window.last});
    salesSum_ += je;
  }

  void PlaceMoney(MoneyEntry& e, const QString& marker, const QString& remark,
                  const QDate& sortDate) {
    const double amount = Money(e.amount);
    Insert({DateText(e.date),
            e.date,
            {},
            marker,
            {},
            {},
            {},
            {},
            {},
            amount,
            {},
            {},
            remark,
            sortDate});
    moneySum_ += amount;
    e.placed = true;
  }

  void Insert(const StatementRow& r) {
    conn_.Execute(Sql(kInsertRowSql), {{QStringLiteral("khbh"), code_},
                                       {QStringLiteral("khmc"), name_},
                                       {QStringLiteral("drq"), r.drq},
                                       {QStringLiteral("strdrq"), r.strdrq},
                                       {QStringLiteral("djh"), r.djh},
                                       {QStringLiteral("spmc"), r.spmc},
                                       {QStringLiteral("xhgg"), r.xhgg},
                                       {QStringLiteral("dw"), r.dw},
                                       {QStringLiteral("sl"), r.sl},
                                       {QStringLiteral("dj"), r.dj},
                                       {QStringLiteral("je"), r.je},
                                       {QStringLiteral("yfkje"), r.yfkje},
                                       {QStringLiteral("qkje"), r.qkje},
                                       {QStringLiteral("ye"), r.ye},
                                       {QStringLiteral("bzsm"), r.bzsm},
                                       {QStringLiteral("ksrq"), start_},
                                       {QStringLiteral("jsrq"), end_},
                                       {QStringLiteral("pxdrq"), r.pxdrq}});
  }

  Connection& conn_;
  const StatementDirection& direction_;
  const QString code_, name_;
  const QDate start_, end_, today_;
  std::vector<StatementLine> returns_;
  std::vector<MoneyEntry> entries_;  // in number order
  double salesSum_ = 0;  // subtotals and the returns outside every goods month, in row order
  double moneySum_ = 0;  // money rows, in row order
};

}  // namespace

AccountStatementBuilder::AccountStatementBuilder(Connection& conn,
                                                 const StatementDirection& direction,
                                                 const QDate& today, const QString& operatorName)
    : conn_(conn), direction_(direction), today_(today), operatorName_(operatorName) {}

AccountStatementBuilder::Period AccountStatementBuilder::ReadPeriod(
    const StatementPeriodText& period) const {
  if (period.start.isEmpty()) throw Refusal(QStringLiteral("账期开始日期不能为空！"));
  if (period.end.isEmpty()) throw Refusal(QStringLiteral("账期截止日期不能为空！"));
  return {RequireDate(period.start), RequireDate(period.end)};
}

void AccountStatementBuilder::InOneTransaction(const std::function<void()>& body) {
  try {
    Transaction t(conn_);
    body();
    t.Commit();
  } catch (const DbError& e) {
    throw Refusal(QStringLiteral("对账统计没有完成，对账数据保持原样。\n%1").arg(e.message()));
  }
}

void AccountStatementBuilder::Build(const QString& code, const QString& name,
                                    const StatementPeriodText& period, ProgressSink& progress) {
  if (code.isEmpty()) throw Refusal(direction_.money->EmptyCodeMessage());
  const Period p = ReadPeriod(period);
  InOneTransaction([&] {
    conn_.Execute(Sql(kClearRowsSql));
    conn_.Execute(Sql(kClearSummariesSql));
    BuildParty(code, name, p, &progress);
  });
}

int AccountStatementBuilder::BuildAll(const StatementPeriodText& period, ProgressSink& progress) {
  const Period p = ReadPeriod(period);
  int built = 0;
  InOneTransaction([&] {
    conn_.Execute(Sql(kClearRowsSql));
    conn_.Execute(Sql(kClearSummariesSql));
    std::vector<std::pair<QString, QString>> parties;
    for (Rows rows(conn_,
                   Sql(kPartiesSql)
                       .arg(direction_.partyTable, direction_.partyCodeColumn,
                            direction_.partyNameColumn),
                   {});
         rows.Next();)
      parties.emplace_back(rows.Text(0), rows.Text(1));
    progress.Start(static_cast<int>(parties.size()));
    for (const auto& [code, name] : parties) {
      BuildParty(code, name, p, nullptr);
      progress.Step(++built);
    }
    progress.Finish();
  });
  return built;
}

void AccountStatementBuilder::BuildParty(const QString& code, const QString& name,
                                         const Period& period, ProgressSink* lineProgress) {
  PartyStatement(conn_, direction_, code, name, period.start, period.end, today_)
      .Write(lineProgress, operatorName_);
}

void AccountStatementBuilder::Clear(Connection& conn) {
  Transaction t(conn);
  conn.Execute(Sql(kClearRowsSql));
  conn.Execute(Sql(kClearSummariesSql));
  t.Commit();
}
