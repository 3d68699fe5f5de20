// The statement and stock builds and prints, through the stores alone,
// beside the best set-based statements for the same rows.
#include <QDate>
#include <QElapsedTimer>
#include <optional>
#include <tuple>

#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/AccountStatementPrint.h"
#include "finance/GoodsStatement.h"
#include "platform/db/Progress.h"
#include "queries/StockMovementReport.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/data/Schema.h"

namespace bench {

namespace {

QString BusiestParty(const StatementDirection& direction) {
  return Conn()
      .Scalar(QStringLiteral("select khbh from %1 group by khbh order by count(*) desc limit 1")
                  .arg(direction.lineTable))
      .toString();
}

// The best set-based SQL found for a batch's rows: the period's goods lines,
// return lines and money entries of every party of the master table written
// into x_cwmxb by one insert ... select each, after emptying it, with its
// indexes dropped before and made again after, as the batch does. It writes
// the rows that make up almost all of a batch (every row but the opening,
// subtotal and total rows), with the same columns, but none of the rules:
// what any set-based build would have to read and write at least.
double SetBasedStatementRows(const StatementDirection& d, const QString& start,
                             const QString& end) {
  Connection& conn = Conn();
  const QString party = QStringLiteral(
                            "from %1 p join %2 l on l.khbh=p.%3 where l.drq>= :rq0 and "
                            "l.drq<= :rq1")
                            .arg(d.partyTable, "%1", d.partyCodeColumn);
  const QString lines = QStringLiteral(
                            "insert into x_cwmxb(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,sl,dj,je,"
                            "bzsm,ksrq,jsrq,pxdrq,zdjh) select p.%1,p.%2,l.drq,l.drq%3,l.%4,l.spmc,"
                            "l.xhgg,l.dw,%5l.sl,l.dj,%5l.je,'',:rq0,:rq1,l.drq,'' ")
                            .arg(d.partyCodeColumn, d.partyNameColumn);
  const QString money =
      QStringLiteral(
          "insert into x_cwmxb(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,yfkje,bzsm,ksrq,jsrq,pxdrq,"
          "zdjh) select p.%1,p.%2,m.djrq,m.djrq,'',:marker,'','',round_to_decimals(m.hkje,2),m.zy,"
          ":rq0,:rq1,m.djrq,'' from %3 p join dd_hkb m on m.khbh=p.%1 where m.bz= :bz and "
          "m.djrq>= :rq0 and m.djrq<= :rq1")
          .arg(d.partyCodeColumn, d.partyNameColumn, d.partyTable);
  const Params params{{"rq0", start}, {"rq1", end}, {"bz", d.money->bz}, {"marker", d.moneyMarker}};
  QElapsedTimer timer;
  timer.start();
  Transaction t(conn);
  DropTableIndexes(conn, QStringLiteral("x_cwmxb"));
  conn.Execute("delete from x_cwmxb");
  conn.Execute(lines.arg(QString(), d.numberColumn, QString()) + party.arg(d.lineTable), params);
  conn.Execute(lines.arg("||'(退货)'", d.numberColumn, "-") + party.arg(d.returnLineTable), params);
  conn.Execute(money, params);
  CreateTableIndexes(conn, QStringLiteral("x_cwmxb"));
  t.Commit();
  return timer.nsecsElapsed() / 1e6;
}

// The best set-based SQL found for the stock movement report's rows: the
// stock rows joined with each line table's sums before and within the
// period, grouped by goods code in one pass over its goods + date index.
double SetBasedStockMovement(const QDate& from, const QDate& to) {
  Connection& conn = Conn();
  QString joins, opening = QStringLiteral("coalesce(k.qcsl,0)"), within, closing, value;
  const char* tables[] = {"dd_rkmxb", "dd_rkmxbth", "dd_ckmxb", "dd_ckmxbth"};
  const int signs[] = {+1, -1, -1, +1};
  for (int m = 0; m < 4; ++m) {
    joins += QStringLiteral(
                 " left join (select spbh,sum(sl) filter (where drq< :rq0) as prior,sum(sl) "
                 "filter (where drq>= :rq0 and drq<= :rq1) as period from %1 group by spbh) s%2 "
                 "on s%2.spbh=k.spbh")
                 .arg(QString::fromLatin1(tables[m]))
                 .arg(m);
    const QString sign = signs[m] > 0 ? QStringLiteral("+") : QStringLiteral("-");
    opening += QStringLiteral("%1coalesce(s%2.prior,0)").arg(sign).arg(m);
    within += QStringLiteral(",coalesce(s%1.period,0) as p%1").arg(m);
    closing += QStringLiteral("%1coalesce(s%2.period,0)").arg(sign).arg(m);
  }
  const QString sql =
      QStringLiteral(
          "insert into dd_jxcb(spbh,spmc,xhgg,dw,ckmc,qcsl,jhsl,jhthsl,cksl,ckthsl,kcsl,kcje) "
          "select spbh,spmc,xhgg,dw,'',opening,p0,p1,p2,p3,opening+moved,(opening+moved)*price "
          "from (select k.iid,k.spbh,k.spmc,k.xhgg,k.dw,round_to_decimals(%1,2) as opening,"
          "0.0%2 as moved,coalesce((select jhdj from dd_spmcb where spbh=k.spbh order by iid "
          "limit 1),0) as price%3 from dd_kcb k%4) order by iid")
          .arg(opening, closing, within, joins);
  QElapsedTimer timer;
  timer.start();
  Transaction t(conn);
  conn.Execute("delete from dd_jxcb");
  conn.Execute(sql, {{"rq0", DateText(from)}, {"rq1", DateText(to)}});
  t.Commit();
  return timer.nsecsElapsed() / 1e6;
}

QString SetBasedNote(const std::vector<double>& ms, const QString& what) {
  return QStringLiteral("set-based: %1 ms%2").arg(Median(ms), 0, 'f', 1).arg(what);
}

void StockMovementBuilds() {
  Connection& conn = Conn();
  const QDate today = QDate::currentDate();
  const QueryPeriod month = StockMovementReport::DefaultPeriod(today);
  for (const auto& [from, to, what, year] :
       {std::tuple{month.from, month.to, "this month", false},
        std::tuple{today.addDays(-364), today, "the last 365 days", true}}) {
    const Timing t = Compare({.program = [&, &from = from, &to = to] {
      StockMovementReport(conn).Rebuild(QString(), DateText(from), DateText(to), NoProgress());
    }});
    std::vector<double> setBased;
    for (int r = 0; r < t.runs; ++r) setBased.push_back(SetBasedStockMovement(from, to));
    Row(QStringLiteral("stock movement report, %1").arg(what), t,
        year ? Under(t.program, 1200) : WithinRaw(t, 3), SetBasedNote(setBased, QString()));
  }
}

// The goods statement of every party of one month (the window's default of
// 30 days), printed: the print buffers filled from the grid's lines.
void GoodsStatementPrints() {
  Connection& conn = Conn();
  for (const auto& [kind, what] : {std::pair{&OutboundGoodsStatement(), "customer"},
                                   std::pair{&PurchaseGoodsStatement(), "supplier"}}) {
    GoodsStatementStore store(conn, *kind);
    const DocConditions c = ConditionsOf(
        kind->filters, {{QStringLiteral("Edit2"), Day(30)}, {QStringLiteral("Edit3"), Day(0)}});
    Query lines(&conn);
    lines.SetFetchOnDemand(true);
    const Timing t = Compare(
        {.setup =
             [&] {
               lines.SetSQL(store.LinesSql(c));
               lines.SetParams(c.params);
               lines.Open();
             },
         .program =
             [&] {
               store.FillPrintBuffers(lines, OperatorName,
                                      {AppGlobal->strgsmc, AppGlobal->strgsdh, AppGlobal->strgsdz});
             },
         .cleanup = [&] { lines.Close(); }});
    Row(QStringLiteral("goods statement print of every %1, 30 days").arg(what), t,
        kind == &OutboundGoodsStatement() ? Under(t.program, 500) : WithinRaw(t, 3),
        QStringLiteral("set-based: the raw column (one insert … select per buffer); %1 lines")
            .arg(conn.Scalar("select count(*) from tb_mxb").toLongLong()));
  }
}

// The account statement printed: the busiest customer's own statement (tab
// 1), one party of the batch (tab 3), and every row of a year's batch.
void AccountStatementPrints() {
  Connection& conn = Conn();
  const StatementDirection& direction = ReceivableDirection();
  const QString party = BusiestParty(direction);
  AccountStatementBuilder builder(conn, direction, QDate::currentDate(), "bench");
  // A print of more lines than a print takes is refused, its row says so.
  const auto print = [&](const QString& what, const std::optional<QString>& code) {
    Guarded(what, [&] {
      const Timing t = Compare({.program = [&] {
        PrepareStatementPrint(conn, code, QDate::currentDate(), OperatorName);
      }});
      Row(what, t, WithinRaw(t, 3),
          QStringLiteral("set-based: the raw column (one insert … select per buffer); %1 lines")
              .arg(conn.Scalar("select count(*) from tb_mxb").toLongLong()));
    });
  };
  builder.Build(party, party, {Day(3650), Day(0)}, NoProgress());
  print(QStringLiteral("busiest customer's statement printed, 3650 days"), std::nullopt);
  builder.BuildAll({Day(365), Day(0)}, NoProgress());
  print(QStringLiteral("busiest customer printed from every customer's statements, 365 days"),
        party);
  print(QStringLiteral("every row of every customer's statements printed, 365 days"), std::nullopt);
}

}  // namespace

void StatementBuilds() {
  Connection& conn = Conn();
  for (const auto& [direction, what, limit] :
       {std::tuple{&ReceivableDirection(), "customer", 5000.0},
        std::tuple{&PayableDirection(), "supplier", 1500.0}}) {
    const QString party = BusiestParty(*direction);
    AccountStatementBuilder builder(conn, *direction, QDate::currentDate(), "bench");
    for (int days : {365, 3650}) {
      const Timing t = Compare({.program = [&] {
        builder.Build(party, party, {Day(days), Day(0)}, NoProgress());
      }});
      Row(QStringLiteral("busiest %1's statement, %2 days").arg(what).arg(days), t,
          WithinRaw(t, 3));
    }
    for (int days : {30, 365}) {
      // Three runs of a year's batch: its target is a time, and one run on a
      // shared machine says little.
      const Timing t = Compare({.program =
                                    [&] {
                                      builder.BuildAll({Day(days), Day(0)}, NoProgress());
                                    }},
                               kRuns, 3);
      std::vector<double> setBased;
      for (int r = 0; r < t.runs; ++r)
        setBased.push_back(SetBasedStatementRows(*direction, Day(days), Day(0)));
      const qint64 rows = conn.Scalar("select count(*) from x_cwmxb").toLongLong();
      const QString note =
          SetBasedNote(setBased, QStringLiteral(" for %1 rows (goods, returns, money)").arg(rows));
      Row(QStringLiteral("every %1's statement, %2 days").arg(what).arg(days), t,
          days == 365 ? Under(t.program, limit) : WithinRaw(t, 3), note);
    }
  }
}

void Builds() {
  Header(QStringLiteral("Statement and stock builds and prints (the stores, without a window)"));
  StatementBuilds();
  StockMovementBuilds();
  GoodsStatementPrints();
  AccountStatementPrints();
}

}  // namespace bench
