/*
 * Moves through a day's documents by arithmetic on the four-digit serial, and asks the database
 * only for the day's largest number, to tell when the end is passed.
 */
#include "documents/DocBrowse.h"

#include "documents/ScratchLines.h"

namespace {
const char* const kLastSql = "select max({no}) as expr1001 from {header} where {no} like :{no}";
const char* const kLastLineSql =
    "select max({no}) as expr1001 from {scratch} where {no} like :{no}";
}  // namespace

QString BrowseNumber(const DocEditKind& kind, const QString& number, int step, const QDate& today) {
  // With a two-character prefix the serial starts at position 8: 0009 and step 1 give 0010. Text
  // that is no number reads as 0.
  const int serial = number.mid(kind.prefix.size() + 6, 4).toInt() + step;
  if (serial < 1) return QString();
  return kind.prefix + today.toString(QStringLiteral("yyMMdd")) +
         QString::number(serial).rightJustified(4, QLatin1Char('0'));
}

bool PastLastOfDay(Connection& conn, const DocEditKind& kind, const QString& number,
                   const QDate& today) {
  const QString last =
      conn.Scalar(KindSql(kind, kind.lastOfDayByScratch ? kLastLineSql : kLastSql),
                  {{kind.numberColumn,
                    kind.prefix + today.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%")}})
          .toString();
  // Equal prefix, date and zero padding make text order the serial order; with nothing stored,
  // last is empty.
  return number > last;
}
