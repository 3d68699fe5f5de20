#include "documents/DocPeriod.h"

#include "platform/db/Connection.h"
#include "shell/data/Schema.h"

namespace {

int fewOutside = 20000;

// The rows beyond one bound (or without a date), up to the limit, through
// the date index alone.
const char kOutside[] = "(select count(*) from (select 1 from %1 where %2 limit %3))";

// "drq>= :rq0" -> "drq< :rq0": the rows the bound leaves out.
QString Beyond(QString term) {
  return term.contains(QLatin1String(">= :")) ? term.replace(QLatin1String(">= :"), "< :")
                                              : term.replace(QLatin1String("<= :"), "> :");
}

}  // namespace

int FewOutsidePeriod() { return fewOutside; }

void SetFewOutsidePeriod(int rows) { fewOutside = rows; }

DocConditions PeriodRead(Connection& conn, const QString& table, const DocConditions& c) {
  if (c.dated.isEmpty() || fewOutside <= 0) return c;
  const QString from = ThroughIndexOn(table, c.dated);
  const QString limit = QString::number(fewOutside);
  QStringList counts{QString::fromLatin1(kOutside).arg(from, c.dated + " is null", limit)};
  for (const QString& term : c.dateTerms)
    counts << QString::fromLatin1(kOutside).arg(from, Beyond(term), limit);
  // A side left empty leaves out none on its side.
  const qint64 outside =
      conn.Scalar(QStringLiteral("select ") + counts.join(QLatin1Char('+')), c.params).toLongLong();
  if (outside >= fewOutside) return c;
  DocConditions wide = c;
  for (const QString& term : c.dateTerms) {
    wide.where.replace(term, QLatin1Char('+') + term);
    wide.others.replace(term, QLatin1Char('+') + term);
  }
  wide.dated.clear();
  wide.bothDates = false;
  return wide;
}
