#include "documents/DocListStore.h"

#include "documents/DocPartyTuples.h"
#include "documents/DocPeriod.h"

namespace {

const char* const kLinesSql = "select * from %1 where %2= :%2 order by iid";

void OpenList(Query& list, const QString& sql, const Params& params) {
  list.Close();
  list.SetSQL(sql);
  list.SetParams(params);
  list.Open();
}

// The quantity and amount of the totals statement's row; the statement stays
// open for further fields.
DocTotals OpenTotals(Query& totals, const QString& sql, const Params& params) {
  OpenList(totals, sql, params);
  return {totals.AsFloat(QStringLiteral("expr1001")), totals.AsFloat(QStringLiteral("expr1002"))};
}

}  // namespace

DocTotals OpenListWithTotals(Query& list, Query& totals, const QString& table,
                             const QString& qtyColumn, const QString& amountColumn,
                             const DocConditions& conditions, const QString& orderBy) {
  OpenList(list, ListSql(table, conditions, orderBy), conditions.params);
  if (conditions.asTyped) {
    // A period read in the list's order: its headers summed and counted in
    // one pass through the date index, which holds the figures.
    const DocConditions& typed = *conditions.asTyped;
    const DocTotals sums = OpenTotals(
        totals, TotalsSql(DatedTable(table, typed), qtyColumn, amountColumn, typed, true),
        typed.params);
    list.TakeCount(totals.AsInteger(QStringLiteral("expr1003")));
    totals.Close();
    return sums;
  }
  const DocTotals sums =
      OpenTotals(totals, TotalsSql(table, qtyColumn, amountColumn, conditions), conditions.params);
  totals.Close();
  // Counted beside the totals, over the same headers: the grid spans them all.
  list.CountRows();
  return sums;
}

DocTotals OpenDocList(Query& list, Query& totals, const DocEditKind& doc,
                      const DocConditions& typed) {
  // A list whose read fails shows none, not the last one.
  list.Close();
  const DocConditions conditions =
      PeriodRead(*list.GetConnection(), doc.headerTable, typed, doc.ListOrder());
  if (!ReadsPartyTuples(conditions))
    return OpenListWithTotals(list, totals, doc.headerTable, doc.qtyColumn, doc.amountColumn,
                              conditions, doc.ListOrder());
  // A party text over the years: the totals first, whose count of headers
  // tells how the list finds its first screen soonest.
  const DocTotals sums = OpenTotals(
      totals, PartyTupleTotalsSql(doc.headerTable, doc.qtyColumn, doc.amountColumn, conditions),
      conditions.params);
  const bool byRowIds = ListsByRowIds(totals.AsInteger(QStringLiteral("expr1003")),
                                      totals.AsInteger(QStringLiteral("expr1004")));
  const qint64 headers = totals.AsInteger(QStringLiteral("expr1003"));
  totals.Close();
  OpenList(list,
           byRowIds ? PartyTupleListSql(doc.headerTable, conditions, doc.ListOrder())
                    : ListSql(doc.headerTable, conditions, doc.ListOrder()),
           conditions.params);
  list.TakeCount(headers);
  return sums;
}

void OpenDocLines(Query& lines, const QString& table, const QString& numberColumn,
                  const QString& number) {
  lines.Close();
  lines.SetSQL(QString::fromUtf8(kLinesSql).arg(table, numberColumn));
  lines.SetParam(numberColumn, number);
  lines.Open();
}
