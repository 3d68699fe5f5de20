#include "finance/StatementSources.h"

#include "platform/db/Rows.h"

namespace {

// Before the period: the notes' and returns' totals and the money entries.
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

QString Sql(const char* text) { return QString::fromUtf8(text); }

// Sums the first column of a select in row order.
double SumOf(Connection& conn, const QString& sql, const Params& params) {
  double sum = 0;
  for (Rows rows(conn, sql, params); rows.Next();) sum += rows.Number(0);
  return sum;
}

StatementLine LineOf(const Rows& rows) {
  return {.date = rows.Date(0),
          .number = rows.Text(1),
          .goodsName = rows.Text(2),
          .model = rows.Text(3),
          .unit = rows.Text(4),
          .quantity = rows.OptionalNumber(5),
          .price = rows.OptionalNumber(6),
          .amount = rows.OptionalNumber(7)};
}

std::vector<StatementLine> ReadLines(Connection& conn, const QString& table,
                                     const QString& numberColumn, const Params& params) {
  std::vector<StatementLine> lines;
  for (Rows rows(conn, Sql(kLinesSql).arg(table, numberColumn), params); rows.Next();)
    lines.push_back(LineOf(rows));
  return lines;
}

}  // namespace

StatementInputs ReadStatementInputs(Connection& conn, const StatementDirection& direction,
                                    const QString& code, const QDate& start, const QDate& end) {
  const QString khbh = QStringLiteral("khbh"), rq0 = QStringLiteral("rq0"),
                rq1 = QStringLiteral("rq1"), bz = QStringLiteral("bz");
  const Params before{{khbh, code}, {rq0, start}};
  const Params moneyBefore{{khbh, code}, {rq0, start}, {bz, direction.money->bz}};
  const Params period{{khbh, code}, {rq0, start}, {rq1, end}};
  const Params money{{khbh, code}, {rq0, start}, {rq1, end}, {bz, direction.money->bz}};

  StatementInputs in;
  in.goodsBefore = SumOf(conn, Sql(kHeaderAmountsSql).arg(direction.headerTable), before);
  in.returnsBefore = SumOf(conn, Sql(kHeaderAmountsSql).arg(direction.returnHeaderTable), before);
  in.moneyBefore = SumOf(conn, Sql(kMoneyBeforeSql), moneyBefore);
  in.lines = ReadLines(conn, direction.lineTable, direction.numberColumn, period);
  in.returns = ReadLines(conn, direction.returnLineTable, direction.numberColumn, period);
  for (Rows rows(conn, Sql(kMoneySql), money); rows.Next();)
    in.money.push_back({rows.Date(0), rows.Number(1), rows.Text(2)});
  return in;
}

PartyContact ReadPartyContact(Connection& conn, const StatementDirection& direction,
                              const QString& code) {
  PartyContact contact{QString(""), QString("")};
  for (Rows rows(conn, Sql(kContactSql).arg(direction.partyTable, direction.partyCodeColumn),
                 {{QStringLiteral("code"), code}});
       rows.Next();)
    contact = {rows.Text(0), rows.Text(1)};
  return contact;
}
