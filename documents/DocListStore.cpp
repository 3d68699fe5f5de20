#include "documents/DocListStore.h"

namespace {

const char* const kLinesSql = "select * from %1 where %2= :%2 order by iid";

void Bind(Query& q, const Params& params) {
  for (const auto& [name, value] : params) q.SetParam(name, value);
}

}  // namespace

DocTotals OpenDocList(Query& list, Query& totals, const DocEditKind& doc,
                      const DocConditions& conditions) {
  list.Close();
  list.SetSQL(ListSql(doc.headerTable, conditions, doc.ListOrder()));
  Bind(list, conditions.params);
  list.Open();

  totals.Close();
  totals.SetSQL(TotalsSql(doc.headerTable, doc.qtyColumn, doc.amountColumn, conditions));
  Bind(totals, conditions.params);
  totals.Open();
  const DocTotals sums{totals.AsFloat(QStringLiteral("expr1001")),
                       totals.AsFloat(QStringLiteral("expr1002"))};
  totals.Close();
  return sums;
}

void OpenDocLines(Query& lines, const QString& table, const QString& numberColumn,
                  const QString& number) {
  lines.Close();
  lines.SetSQL(QString::fromUtf8(kLinesSql).arg(table, numberColumn));
  lines.SetParam(numberColumn, number);
  lines.Open();
}
