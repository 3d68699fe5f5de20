/*
 * Makes from-to date pairs out of typed text or one day's month.
 */
#include "queries/QueryPeriod.h"

#include "platform/db/Refusal.h"
#include "shell/common/TypedInput.h"

QueryPeriod RequirePeriod(const QString& fromText, const QString& toText) {
  if (fromText.trimmed().isEmpty() || toText.trimmed().isEmpty())
    throw Refusal(QStringLiteral("日期不能为空！"));
  return {RequireDate(fromText), RequireDate(toText)};
}

QueryPeriod MonthOf(const QDate& today) {
  const QDate first(today.year(), today.month(), 1);
  // The day before next month's first, so February ends on 28 or 29.
  return {first, first.addMonths(1).addDays(-1)};
}
