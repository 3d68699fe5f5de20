#include "queries/StockMovementReport.h"

#include <array>

#include "platform/db/Connection.h"
#include "platform/db/Progress.h"
#include "platform/db/Query.h"

namespace {

// The line tables in the order their period sums enter the figures:
// received, sent back, issued, taken back; sign: how each moves the stock.
struct Movement {
  const char* table;
  int sign;
};
const std::array<Movement, 4> kMovements{{
    {"dd_rkmxb", +1},
    {"dd_rkmxbth", -1},
    {"dd_ckmxb", -1},
    {"dd_ckmxbth", +1},
}};

const char kEmptySql[] = "delete from dd_jxcb ";
const char kStockFilter[] = "(%1spbh like :spbh or %1spmc like :spmc)";
const char kCountSql[] = "select count(*) from dd_kcb where %1";
// A goods code's sums in one line table before the period and within it,
// each read through the goods + date index, which carries the quantity (a
// period without lines gives null). Lines after the period's last day count
// in neither, and none dated before the start is lost when the start lies
// after the end.
const char kSumsColumns[] =
    "(select sum(l.sl) from %1 l where l.spbh=k.spbh and l.drq< :rq0) as prior%2,"
    "(select sum(l.sl) from %1 l where l.spbh=k.spbh and l.drq>= :rq0 and l.drq<= :rq1) as "
    "period%2,";
// One work row per goods code, from its first stock row the filter selects
// (the stock row stands for the goods item), in the stock rows' order,
// valued at the purchase price of the code's first goods record (0 without
// one). The opening quantity is rounded to cents; the period's sums move the
// closing quantity and add their value unrounded, in their order, then the
// opening quantity adds its value rounded to cents: the same arithmetic, step
// by step, as the report's definition makes row by row. The sums are read
// once per goods item (materialized), however often the figures name them.
const char kRebuildSql[] =
    "with sums as materialized (select k.iid,k.spbh,k.spmc,k.xhgg,k.dw,k.qcsl,%1"
    "coalesce((select jhdj from dd_spmcb where spbh=k.spbh order by iid limit 1),0) as price "
    "from dd_kcb k where %5 and not exists (select 1 from dd_kcb d where d.spbh=k.spbh and "
    "d.iid<k.iid and %6)) "
    "insert into dd_jxcb(spbh,spmc,xhgg,dw,ckmc,qcsl,jhsl,jhthsl,cksl,ckthsl,kcsl,kcje) "
    "select spbh,spmc,xhgg,dw,'',opening,%2,%3,%4 from (select *,"
    "round_to_decimals(coalesce(qcsl,0)+coalesce(prior0,0)-coalesce(prior1,0)-"
    "(coalesce(prior2,0)-coalesce(prior3,0)),2) as opening from sums) order by iid";
const char kDisplaySql[] =
    "select * from dd_jxcb where jhsl<> :t0 or jhthsl<> :t1 or cksl<> :t2 or ckthsl<> :t3  or "
    "qcsl<> :t4  order by spbh,spmc ";

QString Sql(const char* text) { return QString::fromUtf8(text); }

QString RebuildSql() {
  QString sums, within, quantity = QStringLiteral("0.0"), value = QStringLiteral("0.0");
  for (size_t m = 0; m < kMovements.size(); ++m) {
    const QString sum = QStringLiteral("coalesce(period%1,0)").arg(m);
    sums += Sql(kSumsColumns).arg(QString::fromUtf8(kMovements[m].table)).arg(m);
    within += QStringLiteral("0.0+%1,").arg(sum);
    quantity += (kMovements[m].sign > 0 ? '+' : '-') + sum;
    value += QStringLiteral("+%1*(%2price)").arg(sum, kMovements[m].sign > 0 ? "" : "-");
  }
  within.chop(1);
  return Sql(kRebuildSql)
      .arg(sums, within, quantity + QStringLiteral("+opening"),
           value + QStringLiteral("+round_to_decimals(opening*price,2)"),
           Sql(kStockFilter).arg(QStringLiteral("k.")),
           Sql(kStockFilter).arg(QStringLiteral("d.")));
}

}  // namespace

void StockMovementReport::Rebuild(const QString& goodsFilter, const QString& fromText,
                                  const QString& toText, ProgressSink& progress) {
  const QueryPeriod period = RequirePeriod(fromText, toText);
  const QString pattern = '%' + goodsFilter + '%';
  const Params params{{QStringLiteral("spbh"), pattern},
                      {QStringLiteral("spmc"), pattern},
                      {QStringLiteral("rq0"), period.from},
                      {QStringLiteral("rq1"), period.to}};
  static const QString rebuild = RebuildSql();

  const ActionNamed building(Undone::Build);
  Transaction t(conn_);
  conn_.Execute(Sql(kEmptySql));
  progress.Start(
      conn_.Scalar(Sql(kCountSql).arg(Sql(kStockFilter).arg(QString())), params).toInt());
  conn_.Execute(rebuild, params, progress);
  t.Commit();
  progress.Finish();
}

void StockMovementReport::OpenDisplay(Query& display) {
  display.Close();
  display.SetSQL(Sql(kDisplaySql));
  for (const char* name : {"t0", "t1", "t2", "t3", "t4"}) display.SetParam(name, 0);
  display.Open();
}
