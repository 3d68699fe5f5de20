/*
 * Fills result sets owned by the caller with the goods list or with one goods item's lines of a
 * period. OpenLines runs only the line query and returns the totals as a statement with its
 * parameters, for the caller to run later.
 */
#include "queries/GoodsMovementDetail.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace {

const char kAllGoodsSql[] = "select * from dd_spmcb order by spbh,spmc ";
const char kGoodsSearchSql[] =
    "select * from dd_spmcb where spbh like :spbh or spmc like :spmc or xhgg like :xhgg or pyzjh "
    "like :pyzjh order by spbh,spmc ";
// %1 takes the table name, which cannot be a bound parameter. Both ends of the period are
// included.
const char kLinesSql[] =
    "select * from %1 where spbh= :spbh and drq>= :rq0 and drq<= :rq1 order by spbh ";
// The condition must stay the same as in kLinesSql, or the totals would cover other rows than the
// lines shown.
const char kTotalsSql[] =
    "select sum(sl) as expr1001,sum(je) as expr1002 from %1 where spbh= :spbh and drq>= :rq0 "
    "and drq<= :rq1 ";

QString Sql(const char* text) { return QString::fromUtf8(text); }

QString TableOf(GoodsMovementDetail::Lines which) {
  return which == GoodsMovementDetail::Lines::Inbound ? QStringLiteral("dd_rkmxb")
                                                      : QStringLiteral("dd_ckmxb");
}

void Bind(Query& q, const QString& spbh, const QueryPeriod& period) {
  q.SetParam("spbh", spbh).SetParam("rq0", period.from).SetParam("rq1", period.to);
}

}  // namespace

void GoodsMovementDetail::OpenAllGoods(Query& goods) {
  goods.Close();
  goods.SetSQL(Sql(kAllGoodsSql));
  goods.Open();
}

void GoodsMovementDetail::SearchGoods(Query& goods, const QString& text) {
  goods.Close();
  goods.SetSQL(Sql(kGoodsSearchSql));
  const QString pattern = '%' + text + '%';
  // One pattern serves all four columns: "ab" becomes "%ab%", and an empty text becomes "%%".
  for (const char* field : {"spbh", "spmc", "xhgg", "pyzjh"}) goods.SetParam(field, pattern);
  goods.Open();
}

SumsStatement GoodsMovementDetail::OpenLines(Query& lines, Lines which, const QString& spbh,
                                             const QueryPeriod& period) {
  const QString table = TableOf(which);
  lines.Close();
  lines.SetSQL(Sql(kLinesSql).arg(table));
  Bind(lines, spbh, period);
  lines.Open();
  // Taken after Bind, so the totals carry the same goods code and dates as the lines.
  return {Sql(kTotalsSql).arg(table), lines.ParamValues()};
}
