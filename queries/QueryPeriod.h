// The period a query or report runs over, read from its two date fields.
#pragma once

#include <QDate>
#include <QString>

struct QueryPeriod {
  QDate from;
  QDate to;
};

// Both dates read before anything runs: an empty field refuses with
// "日期不能为空！", a text that is no date refuses naming it (Refusal).
QueryPeriod RequirePeriod(const QString& fromText, const QString& toText);

// The first to the last day of the month of today.
QueryPeriod MonthOf(const QDate& today);
