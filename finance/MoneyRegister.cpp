/*
 * Turns a tab's typed party name and dates into conditions on dd_hkb, opens one direction's
 * entries under them and sums both directions. MoneyConditions builds the conditions,
 * OpenMoneyList passes them through PeriodRead and returns the result, and MoneyRegisterTotals is
 * meant to take that result, so list and totals filter alike. The direction stays out of the
 * conditions and is bound as :bz for each query.
 */
#include "finance/MoneyRegister.h"

#include "documents/DocPeriod.h"
#include "platform/db/Query.h"
#include "platform/text/NumberText.h"

namespace {

const char* const kListSql = "select * from dd_hkb where %1 and bz= :bz order by zddh";
const char* const kTotalSql = "select sum(hkje) as expr1001 from dd_hkb where %1 and bz= :bz";

// The register's filter: the party name by substring and the entry dates.
const DocFilterSpec& RegisterFilter() {
  static const DocFilterSpec spec = [] {
    DocFilterSpec s;
    // The component names are the keys under which MoneyConditions passes its values, so a rename
    // has to be made in both places.
    s.partyComponent = QStringLiteral("name");
    s.party = {{QStringLiteral("khmc"), Match::Substring}};
    s.lookup = false;
    s.partyAlways = true;  // "%" + name + "%" even when empty: a party name never set is not listed
    FilterField from = filters::DateFrom(), to = filters::DateTo();
    from.component = QStringLiteral("from");
    to.component = QStringLiteral("to");
    from.column = to.column = QStringLiteral("djrq");
    s.fields = {from, to};
    return s;
  }();
  return spec;
}

Params WithDirection(const DocConditions& c, const MoneyEntryKind& kind) {
  Params p = c.params;
  p.emplace_back(QStringLiteral("bz"), kind.bz);
  return p;
}

// Without a matching entry the sum is NULL, which reads as 0.
double Total(Connection& conn, const MoneyEntryKind& kind, const DocConditions& c) {
  return conn.Scalar(QString::fromUtf8(kTotalSql).arg(c.where), WithDirection(c, kind)).toDouble();
}

// A figure as the status bar shows it, read back.
double AsShown(double value) { return PlainNumberText(value).toDouble(); }

}  // namespace

DocConditions MoneyConditions(const MoneyFilter& filter) {
  return ConditionsOf(RegisterFilter(), {{QStringLiteral("name"), filter.partyName},
                                         {QStringLiteral("from"), filter.from},
                                         {QStringLiteral("to"), filter.to}});
}

DocConditions OpenMoneyList(Query& list, const MoneyEntryKind& kind, const DocConditions& typed) {
  list.Close();
  const DocConditions conditions =
      PeriodRead(*list.GetConnection(), QStringLiteral("dd_hkb"), typed, QStringLiteral("zddh"));
  // Text and parameters both come from the conditions PeriodRead returned, so placeholders and
  // values match. The where text must not be empty, since "and bz=" follows it.
  list.SetSQL(QString::fromUtf8(kListSql).arg(conditions.where));
  for (const auto& [name, value] : WithDirection(conditions, kind)) list.SetParam(name, value);
  list.Open();
  return conditions;
}

MoneyTotals MoneyRegisterTotals(Connection& conn, const DocConditions& conditions) {
  MoneyTotals t;
  t.receipts = Total(conn, ReceiptKind(), conditions);
  t.payments = Total(conn, PaymentKind(), conditions);
  // Receipts shown as 500 and payments shown as 620 give -120; subtracting the raw sums could
  // disagree with the two figures on screen.
  t.balance = AsShown(t.receipts) - AsShown(t.payments);
  return t;
}
