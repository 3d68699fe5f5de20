#include "finance/AccountStatementPrint.h"

#include "documents/PrintBuffers.h"
#include "finance/AccountStatementBuilder.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"
#include "shell/common/temp.h"

namespace {

const char* const kClearKeysSql = "update x_cwmxb set zdjh= :zdjh%1";
const char* const kFirstNumberSql =
    "select djh from x_cwmxb where djh<> :none%1 order by pxdrq,iid limit 1";
const char* const kRowsSql = "select * from x_cwmxb%1 order by iid";
const char* const kContactSql = "select lxr,lxdh from x_cwhzb where khbh= :khbh order by iid";
const char* const kKeysSql = "select distinct zdjh from x_cwmxb%1 order by zdjh";

QString Sql(const char* text, const QString& condition) {
  return QString::fromUtf8(text).arg(condition);
}

// A quantity, price or amount as plain number text; empty text without one.
QString NumberText(const Query& row, const QString& field) {
  return row.IsNull(field) ? QString("") : PlainNumberText(row.AsFloat(field));
}

QVariant Cents(const Query& row, const QString& field) {
  return row.IsNull(field) ? QVariant() : QVariant(RoundToDecimals(row.AsFloat(field), 2) + 0.0);
}

}  // namespace

bool PrepareStatementPrint(Connection& conn, const std::optional<QString>& partyCode,
                           const QDate& today, const QString& operatorName) {
  const QString where = partyCode ? QStringLiteral(" where khbh= :khbh") : QString();
  const QString and_ = partyCode ? QStringLiteral(" and khbh= :khbh") : QString();
  Params scope;
  if (partyCode) scope.push_back({QStringLiteral("khbh"), *partyCode});

  Transaction t(conn);
  // The group key: the first note number in display order, else "_1".
  Params clear = scope;
  clear.push_back({QStringLiteral("zdjh"), QString("")});
  conn.Execute(Sql(kClearKeysSql, where), clear);
  Params first = scope;
  first.push_back({QStringLiteral("none"), QString("")});
  const QString key = conn.Scalar(Sql(kFirstNumberSql, and_), first).toString() + "_1";
  Params stamp = scope;
  stamp.push_back({QStringLiteral("zdjh"), key});
  conn.Execute(Sql(kClearKeysSql, where), stamp);

  ClearPrintBuffers(conn);
  Query rows(&conn);
  rows.SetSQL(Sql(kRowsSql, where));
  for (const auto& [name, value] : scope) rows.SetParam(name, value);
  rows.Open();
  if (rows.IsEmpty()) return false;
  int ixh = 0;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const bool total = rows.AsString(QStringLiteral("strdrq")) == kTotalLabel;
    QVariant ye = Cents(rows, QStringLiteral("ye"));
    if (!ye.isNull() && ye.toDouble() == 0) ye = QVariant();
    if (total && ye.isNull()) ye = 0.0;
    InsertPrintRow(conn, QStringLiteral("tb_mxb"),
                   {{QStringLiteral("zdjh"), rows.AsString(QStringLiteral("zdjh"))},
                    {QStringLiteral("ixh"), ++ixh},
                    {QStringLiteral("ddbh"), rows.AsString(QStringLiteral("djh"))},
                    {QStringLiteral("khbh"), rows.AsString(QStringLiteral("khbh"))},
                    {QStringLiteral("khmc"), rows.AsString(QStringLiteral("khmc"))},
                    {QStringLiteral("spmc"), rows.AsString(QStringLiteral("spmc"))},
                    {QStringLiteral("xhgg"), rows.AsString(QStringLiteral("xhgg"))},
                    {QStringLiteral("dw"), rows.AsString(QStringLiteral("dw"))},
                    {QStringLiteral("ddsl"), NumberText(rows, QStringLiteral("sl"))},
                    {QStringLiteral("dj"), NumberText(rows, QStringLiteral("dj"))},
                    {QStringLiteral("ddje"), NumberText(rows, QStringLiteral("je"))},
                    {QStringLiteral("drq"), today},
                    {QStringLiteral("strdrq"), rows.AsString(QStringLiteral("strdrq"))},
                    {QStringLiteral("yfkje"), Cents(rows, QStringLiteral("yfkje"))},
                    {QStringLiteral("qkje"), Cents(rows, QStringLiteral("qkje"))},
                    {QStringLiteral("ye"), ye},
                    {QStringLiteral("bzsm"), rows.AsString(QStringLiteral("bzsm"))}});
  }

  // The header from the first row and its party's summary row.
  rows.First();
  const QString code = rows.AsString(QStringLiteral("khbh"));
  Query summary(&conn);
  summary.SetSQL(QString::fromUtf8(kContactSql));
  summary.SetParam(QStringLiteral("khbh"), code);
  summary.Open();
  const bool hasSummary = !summary.IsEmpty();
  const PrintCompany company = ReadOwnCompany(conn);
  const QString period = QStringLiteral("账期：%1 到 %2")
                             .arg(rows.AsDate(QStringLiteral("ksrq")).toString(Qt::ISODate),
                                  rows.AsDate(QStringLiteral("jsrq")).toString(Qt::ISODate));
  Query keys(&conn);
  keys.SetSQL(Sql(kKeysSql, where));
  for (const auto& [name, value] : scope) keys.SetParam(name, value);
  keys.Open();
  for (keys.First(); !keys.Eof(); keys.Next())
    InsertPrintRow(conn, QStringLiteral("tb_khb"),
                   {{QStringLiteral("zdjh"), keys.AsString(QStringLiteral("zdjh"))},
                    {QStringLiteral("ddbh"), rows.AsString(QStringLiteral("djh"))},
                    {QStringLiteral("khbh"), code},
                    {QStringLiteral("khmc"), rows.AsString(QStringLiteral("khmc"))},
                    {QStringLiteral("lxr"),
                     hasSummary ? summary.AsString(QStringLiteral("lxr")) : QString("")},
                    {QStringLiteral("lxdh"),
                     hasSummary ? summary.AsString(QStringLiteral("lxdh")) : QString("")},
                    {QStringLiteral("khdz"), QString("")},
                    {QStringLiteral("pyzjh"), QString("")},
                    {QStringLiteral("ywy"), QString("")},
                    {QStringLiteral("htbh"), QString("")},
                    {QStringLiteral("ddzt"), QString("")},
                    {QStringLiteral("jedx"), QString("")},
                    {QStringLiteral("ddsl"), QStringLiteral("0")},
                    {QStringLiteral("ddje"), QStringLiteral("0")},
                    {QStringLiteral("drq"), today},
                    {QStringLiteral("czy"), operatorName},
                    {QStringLiteral("bzsm"), period},
                    {QStringLiteral("gsmc"), company.name},
                    {QStringLiteral("gsdh"), company.phone},
                    {QStringLiteral("gsdz"), company.address}});
  t.Commit();
  return true;
}
