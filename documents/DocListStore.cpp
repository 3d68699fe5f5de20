#include "documents/DocListStore.h"

namespace {

const char* const kLinesSql = "select * from %1 where %2= :%2 order by iid";

}  // namespace

DocTotals OpenListWithTotals(Query& list, Query& totals, const QString& table,
                             const QString& qtyColumn, const QString& amountColumn,
                             const DocConditions& conditions, const QString& orderBy) {
  list.Close();
  list.SetSQL(ListSql(table, conditions, orderBy));
  list.SetParams(conditions.params);
  list.Open();

  totals.Close();
  totals.SetSQL(TotalsSql(table, qtyColumn, amountColumn, conditions));
  totals.SetParams(conditions.params);
  totals.Open();
  const DocTotals sums{totals.AsFloat(QStringLiteral("expr1001")),
                       totals.AsFloat(QStringLiteral("expr1002"))};
  totals.Close();
  return sums;
}

DocTotals OpenDocList(Query& list, Query& totals, const DocEditKind& doc,
                      const DocConditions& conditions) {
  return OpenListWithTotals(list, totals, doc.headerTable, doc.qtyColumn, doc.amountColumn,
                            conditions, doc.ListOrder());
}

void OpenDocLines(Query& lines, const QString& table, const QString& numberColumn,
                  const QString& number) {
  lines.Close();
  lines.SetSQL(QString::fromUtf8(kLinesSql).arg(table, numberColumn));
  lines.SetParam(numberColumn, number);
  lines.Open();
}
