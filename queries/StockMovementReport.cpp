#include "queries/StockMovementReport.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Progress.h"
#include "platform/db/Query.h"
#include "shell/common/temp.h"

namespace {

// The line tables in the order their period sums enter the figures:
// received, sent back, issued, taken back; sign: how each moves the stock.
struct Movement {
  const char* table;
  const char* column;  // the period sum's column in dd_jxcb
  int sign;
};
const std::array<Movement, 4> kMovements{{
    {"dd_rkmxb", "jhsl", +1},
    {"dd_rkmxbth", "jhthsl", -1},
    {"dd_ckmxb", "cksl", -1},
    {"dd_ckmxbth", "ckthsl", +1},
}};

// One pass over a line table gives every goods code's sum before the period
// and its sum within it; the goods + date index (which carries the quantity)
// answers it without reading the lines. Lines after the period's last day
// count in neither, and none dated before the start is lost when the start
// lies after the end.
const char kSumsSql[] =
    "select spbh,sum(case when drq< :rq0 then sl end) as expr1001,"
    "sum(case when drq>= :rq0 and drq<= :rq1 then sl end) as expr1002 "
    "from %1 where drq<= :rq2 group by spbh";
const char kStockRowsSql[] =
    "select spbh,spmc,xhgg,dw,qcsl from dd_kcb where spbh like :spbh or spmc like :spmc  "
    "order by iid ";
const char kPricesSql[] = "select spbh,jhdj from dd_spmcb order by iid";
const char kEmptySql[] = "delete from dd_jxcb ";
const char kInsertSql[] =
    "insert into dd_jxcb(spbh,spmc,xhgg,dw,ckmc,qcsl,jhsl,jhthsl,cksl,ckthsl,kcsl,kcje) "
    "values(:spbh,:spmc,:xhgg,:dw,'',:qcsl,:jhsl,:jhthsl,:cksl,:ckthsl,:kcsl,:kcje)";
const char kDisplaySql[] =
    "select * from dd_jxcb where jhsl<> :t0 or jhthsl<> :t1 or cksl<> :t2 or ckthsl<> :t3  or "
    "qcsl<> :t4  order by spbh,spmc ";

QString Sql(const char* text) { return QString::fromUtf8(text); }

// A goods code's sums in one line table; a period without lines has none.
struct Sums {
  double before = 0;
  std::optional<double> within;
};
// By the goods code as the database compares it (ASCII ignoring case).
using SumsByGoods = QHash<QString, Sums>;

SumsByGoods ReadSums(Connection& conn, const Movement& movement, const QueryPeriod& period) {
  Query q(&conn);
  q.SetSQL(Sql(kSumsSql).arg(QString::fromUtf8(movement.table)));
  q.SetParam("rq0", period.from).SetParam("rq1", period.to);
  q.SetParam("rq2", std::max(period.from, period.to));
  q.Open();
  SumsByGoods sums;
  for (q.First(); !q.Eof(); q.Next()) {
    if (q.IsNull("spbh")) continue;
    Sums& s = sums[EqualityKey(q.AsString("spbh"))];
    s.before = q.AsFloat("expr1001");
    if (!q.IsNull("expr1002")) s.within = q.AsFloat("expr1002");
  }
  return sums;
}

// The purchase price of each goods code, the first goods record's.
QHash<QString, double> ReadPrices(Connection& conn) {
  Query q(&conn);
  q.SetSQL(Sql(kPricesSql));
  q.Open();
  QHash<QString, double> prices;
  for (q.First(); !q.Eof(); q.Next())
    prices.insert(EqualityKey(q.AsString("spbh")), q.AsFloat("jhdj"));  // keeps the first
  return prices;
}

}  // namespace

void StockMovementReport::Rebuild(const QString& goodsFilter, const QString& fromText,
                                  const QString& toText, ProgressSink& progress) {
  const QueryPeriod period = RequirePeriod(fromText, toText);

  Transaction t(conn_);
  conn_.Execute(Sql(kEmptySql));
  Query stock(&conn_);
  stock.SetSQL(Sql(kStockRowsSql));
  const QString pattern = '%' + goodsFilter + '%';
  stock.SetParam("spbh", pattern).SetParam("spmc", pattern);
  stock.Open();
  std::array<SumsByGoods, kMovements.size()> sums;
  for (size_t m = 0; m < kMovements.size(); ++m) sums[m] = ReadSums(conn_, kMovements[m], period);
  const QHash<QString, double> prices = ReadPrices(conn_);

  const int total = stock.RecordCount();
  progress.Start(total);
  QSet<QString> reported;
  int done = 0;
  for (stock.First(); !stock.Eof(); stock.Next()) {
    progress.Step(++done);
    // One row per goods code: the stock row stands for the goods item.
    const QString key = EqualityKey(stock.AsString("spbh"));
    if (reported.contains(key)) continue;
    reported.insert(key);

    std::array<const Sums*, kMovements.size()> of{};
    for (size_t m = 0; m < kMovements.size(); ++m) {
      const auto found = sums[m].constFind(key);
      of[m] = found == sums[m].constEnd() ? nullptr : &*found;
    }
    const auto before = [&](size_t m) { return of[m] ? of[m]->before : 0.0; };
    const double opening = RoundToDecimals(
        (stock.AsFloat("qcsl") + before(0) - before(1)) - (before(2) - before(3)), 2);
    const double price = prices.value(key, 0.0);

    // The period's sums in their order, each moving the closing quantity and
    // adding its value unrounded; then the opening quantity with its value
    // rounded to cents.
    std::array<double, kMovements.size()> within{};
    double quantity = 0, value = 0;
    for (size_t m = 0; m < kMovements.size(); ++m) {
      if (!of[m] || !of[m]->within) continue;
      const double sum = *of[m]->within;
      within[m] = 0.0 + sum;
      quantity = kMovements[m].sign > 0 ? quantity + sum : quantity - sum;
      value = value + sum * (kMovements[m].sign * price);
    }
    quantity = quantity + opening;
    value = value + RoundToDecimals(opening * price, 2);

    Params row{{"spbh", stock.Value("spbh")},
               {"spmc", stock.Value("spmc")},
               {"xhgg", stock.Value("xhgg")},
               {"dw", stock.Value("dw")},
               {"qcsl", opening},
               {"kcsl", quantity},
               {"kcje", value}};
    for (size_t m = 0; m < kMovements.size(); ++m)
      row.emplace_back(QString::fromUtf8(kMovements[m].column), within[m]);
    conn_.Execute(Sql(kInsertSql), row);
  }
  t.Commit();
  progress.Finish();
}

void StockMovementReport::OpenDisplay(Query& display) {
  display.Close();
  display.SetSQL(Sql(kDisplaySql));
  for (const char* name : {"t0", "t1", "t2", "t3", "t4"}) display.SetParam(name, 0);
  display.Open();
}
