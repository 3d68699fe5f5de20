#include "finance/AccountStatementPrint.h"

#include "finance/StatementComposer.h"
#include "platform/db/Refusal.h"
#include "platform/reportcore/PreparedReport.h"

namespace {

// %1: the party's condition (" where khbh= :khbh", " and khbh= :khbh"), or
// nothing for every row.
const char* const kAnyRowSql = "select 1 from x_cwmxb%1 limit 1";
// The rows of the print, counted one past the most a print takes.
const char* const kCountSql = "select count(*) from (select 1 from x_cwmxb%1 limit :most)";
const char* const kFirstNumberSql =
    "select djh from x_cwmxb where djh<> :none%1 order by pxdrq,iid limit 1";
const char* const kStampSql = "update x_cwmxb set zdjh= :zdjh%1";
const char* const kRowsSql =
    "select djh,khbh,khmc,spmc,xhgg,dw,sl,dj,je,strdrq,yfkje,qkje,ye,bzsm,zdjh,"
    "strdrq= :total collate binary as total_row from x_cwmxb%1 order by iid";
// The header's row: the first printed row, with the contact of the first
// summary row of its party.
const char* const kHeaderRowSql =
    "select r.djh,r.khbh,r.khmc,c.lxr,c.lxdh,r.ksrq,r.jsrq from (select djh,khbh,khmc,ksrq,jsrq "
    "from x_cwmxb%1 order by iid limit 1) r left join x_cwhzb c on c.iid=(select iid from x_cwhzb "
    "where khbh=coalesce(r.khbh,'') order by iid limit 1)";
// A date column's first ten characters where they are a "yyyy-MM-dd" date
// (one the calendar has: date() alone keeps a 30th of February), else empty
// text.
const char* const kDateTextSql =
    "case when date(substr(%1,1,10),'+0 days')=substr(%1,1,10) then substr(%1,1,10) else '' end";

QString Sql(const char* text, const QString& condition = QString()) {
  return QString::fromUtf8(text).arg(condition);
}

QString PartyCondition(bool oneParty, const char* joint) {
  return oneParty ? QString::fromLatin1(joint) + QStringLiteral(" khbh= :khbh") : QString();
}

PrintFields MakeStatementPrintLine() {
  const auto text = [](const char* column, const char* source = nullptr) {
    return PrintField{QString::fromLatin1(column), PrintValue::Text,
                      QString::fromLatin1(source ? source : column)};
  };
  const auto figure = [](const char* column, const char* source, PrintValue value) {
    return PrintField{QString::fromLatin1(column), value, QString::fromLatin1(source)};
  };
  return {text("ddbh", "djh"),
          text("khbh"),
          text("khmc"),
          text("spmc"),
          text("xhgg"),
          text("dw"),
          figure("ddsl", "sl", PrintValue::NumberText),
          figure("dj", "dj", PrintValue::NumberText),
          figure("ddje", "je", PrintValue::NumberText),
          text("strdrq"),
          figure("yfkje", "yfkje", PrintValue::Cents),
          figure("qkje", "qkje", PrintValue::Cents),
          // The surplus only where there is one, but always on the total row.
          {QStringLiteral("ye"), PrintValue::NonZeroCents, QStringLiteral("ye"),
           QStringLiteral("total_row")},
          text("bzsm"),
          text("zdjh")};
}

}  // namespace

QString StatementPrintRowsSql(bool oneParty) {
  return Sql(kRowsSql, PartyCondition(oneParty, " where"));
}

const PrintFields& StatementPrintLine() {
  static const PrintFields fields = MakeStatementPrintLine();
  return fields;
}

bool PrepareStatementPrint(Connection& conn, const std::optional<QString>& partyCode,
                           const QDate& today, const QString& operatorName) {
  const bool oneParty = partyCode.has_value();
  const QString where = PartyCondition(oneParty, " where");
  Params scope;
  if (oneParty) scope.push_back({QStringLiteral("khbh"), *partyCode});
  const auto with = [&](Params params) {
    params.insert(params.begin(), scope.begin(), scope.end());
    return params;
  };

  // A statement of every party over years is refused on its count, nothing written.
  if (const QString refused =
          PrintLimitError(conn.Scalar(Sql(kCountSql, where),
                                      with({{QStringLiteral("most"), kMostPrintedLines + 1}}))
                              .toLongLong());
      !refused.isEmpty())
    throw Refusal(refused);
  Transaction t(conn);
  if (conn.Scalar(Sql(kAnyRowSql, where), scope).isNull()) return false;
  // The group key: the first note number in display order, else "_1".
  const QString key = conn.Scalar(Sql(kFirstNumberSql, PartyCondition(oneParty, " and")),
                                  with({{QStringLiteral("none"), QString("")}}))
                          .toString() +
                      QStringLiteral("_1");
  conn.Execute(Sql(kStampSql, where), with({{QStringLiteral("zdjh"), key}}));

  ClearPrintBuffers(conn);
  const QString day = QStringLiteral(":print_day");
  conn.Execute(
      PrintLinesInsertSql(StatementPrintLine(), day, StatementPrintRowsSql(oneParty)),
      with({{QStringLiteral("total"), kTotalLabel}, {QStringLiteral("print_day"), today}}));

  DocHeader header;
  header.number = QStringLiteral("djh");
  header.partyCode = QStringLiteral("khbh");
  header.partyName = QStringLiteral("khmc");
  header.contact = QStringLiteral("lxr");
  header.phone = QStringLiteral("lxdh");
  header.address = header.salesman = header.contract = QStringLiteral("null");
  header.remark = QStringLiteral(":period||%1||:to||%2")
                      .arg(Sql(kDateTextSql, QStringLiteral("ksrq")),
                           Sql(kDateTextSql, QStringLiteral("jsrq")));
  Params headerParams = with({{QStringLiteral("period"), QStringLiteral("账期：")},
                              {QStringLiteral("to"), QStringLiteral(" 到 ")},
                              {QStringLiteral("print_day"), today}});
  for (const auto& p : PrintHeaderParams(operatorName, key, ReadOwnCompany(conn)))
    headerParams.push_back(p);
  conn.Execute(PrintHeadersInsertSql(header, QStringLiteral("'0'"), QStringLiteral("'0'"), day,
                                     Sql(kHeaderRowSql, where), AmountWords::Omitted),
               headerParams);
  t.Commit();
  return true;
}
