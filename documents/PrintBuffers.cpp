#include "documents/PrintBuffers.h"

#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/db/StatementText.h"
#include "platform/text/NumberText.h"
#include "shell/Global.h"
#include "shell/common/temp.h"

namespace {

const char* const kDeleteHeadersSql = "delete from tb_khb";
const char* const kDeleteLinesSql = "delete from tb_mxb";
const char* const kCompanySql = "select * from dd_yfgsmcb";
const char* const kClearGroupsSql = "update %1 set zdjh= :zdjh";
const char* const kNumbersSql = "select iid,%2 from %1%3 order by iid";
const char* const kGroupSql = "update %1 set zdjh= :zdjh where iid= :iid";

QString WhereText(const QString& where) {
  return where.isEmpty() ? QString() : QStringLiteral(" where ") + where;
}

}  // namespace

PrintCompany ReadOwnCompany(Connection& conn) {
  Query company(&conn);
  company.SetSQL(QString::fromUtf8(kCompanySql));
  company.Open();
  return {company.AsString(QStringLiteral("gsmc")), company.AsString(QStringLiteral("gsdh")),
          company.AsString(QStringLiteral("gsdz"))};
}

PrintCompany ReadPrintCompany(Connection& conn, const DocEditKind& kind, const TGlobal& settings) {
  if (kind.companyFromSettings) return {settings.strgsmc, settings.strgsdh, settings.strgsdz};
  return ReadOwnCompany(conn);
}

QString AssignPageGroups(Connection& conn, const QString& table, const QString& numberColumn,
                         const QString& where, const Params& params, int groupSize) {
  Params clear{{QStringLiteral("zdjh"), QString()}};
  clear.insert(clear.end(), params.begin(), params.end());
  conn.Execute(QString::fromUtf8(kClearGroupsSql).arg(table) + WhereText(where), clear);
  Query q(&conn);
  q.SetSQL(QString::fromUtf8(kNumbersSql).arg(table, numberColumn, WhereText(where)));
  for (const auto& [name, value] : params) q.SetParam(name, value);
  q.Open();
  int i = 0, n = 1;
  QString key;
  for (q.First(); !q.Eof(); q.Next()) {
    key = q.AsString(numberColumn) + QStringLiteral("_") + QString::number(n);
    conn.Execute(QString::fromUtf8(kGroupSql).arg(table),
                 {{QStringLiteral("zdjh"), key},
                  {QStringLiteral("iid"), q.AsInteger(QStringLiteral("iid"))}});
    if (++i >= groupSize) {
      i = 0;
      ++n;
    }
  }
  return key;
}

void ClearPrintBuffers(Connection& conn) {
  conn.Execute(QString::fromUtf8(kDeleteHeadersSql));
  conn.Execute(QString::fromUtf8(kDeleteLinesSql));
}

Params PrintLineRow(const DocEditKind& kind, const Query& q, const QString& numberField,
                    const QVariant& date, int ixh) {
  return PrintLineRow(PrintLineColumns{kind.qtyColumn, kind.amountColumn, kind.expectedDate}, q,
                      numberField, date, ixh);
}

Params PrintLineRow(const PrintLineColumns& kind, const Query& q, const QString& numberField,
                    const QVariant& date, int ixh) {
  Params row{{QStringLiteral("ddbh"), q.AsString(numberField)}};
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    row.push_back({QString::fromLatin1(text), q.AsString(QString::fromLatin1(text))});
  row.insert(
      row.end(),
      {{QStringLiteral("ddsl"), PlainNumberText(q.AsFloat(kind.quantity))},
       {QStringLiteral("dj"), FixedTwoText(q.AsFloat(QStringLiteral("dj")))},
       {QStringLiteral("ddje"), FixedTwoText(q.AsFloat(kind.amount))},
       {QStringLiteral("czy"), q.AsString(QStringLiteral("czy"))},
       {QStringLiteral("yjrq"), kind.expectedDate ? q.Value(QStringLiteral("yjrq")) : QVariant()},
       {QStringLiteral("drq"), date},
       {QStringLiteral("bzsm"), q.AsString(QStringLiteral("bzsm"))},
       {QStringLiteral("yjsl"), kind.expectedDate ? q.AsFloat(QStringLiteral("yjsl")) : 0.0},
       {QStringLiteral("wjsl"), 0.0},
       {QStringLiteral("ddzt"), QString()},
       {QStringLiteral("jhdj"), q.AsFloat(QStringLiteral("jhdj"))},
       {QStringLiteral("zdjh"), q.AsString(QStringLiteral("zdjh"))},
       {QStringLiteral("ixh"), ixh}});
  return row;
}

Params PrintHeaderRow(const DocHeader& h, const QString& quantityText, const QString& amountText,
                      const QVariant& date, const QString& operatorName, const QString& groupKey,
                      const PrintCompany& company) {
  return {{QStringLiteral("ddbh"), h.number},
          {QStringLiteral("khbh"), h.partyCode},
          {QStringLiteral("khmc"), h.partyName},
          {QStringLiteral("khdz"), h.address},
          {QStringLiteral("pyzjh"), QString()},
          {QStringLiteral("lxr"), h.contact},
          {QStringLiteral("lxdh"), h.phone},
          {QStringLiteral("ywy"), h.salesman},
          {QStringLiteral("ddsl"), quantityText},
          {QStringLiteral("ddje"), amountText},
          {QStringLiteral("drq"), date},
          {QStringLiteral("czy"), operatorName},
          {QStringLiteral("bzsm"), h.remark},
          {QStringLiteral("htbh"), h.contract},
          {QStringLiteral("ddzt"), QString()},
          {QStringLiteral("zdjh"), groupKey},
          {QStringLiteral("jedx"), AmountInWords(amountText.toDouble())},
          {QStringLiteral("gsmc"), company.name},
          {QStringLiteral("gsdh"), company.phone},
          {QStringLiteral("gsdz"), company.address}};
}

void InsertPrintRow(Connection& conn, const QString& table, const Params& row) {
  conn.Execute(InsertText(table, row), row);
}
