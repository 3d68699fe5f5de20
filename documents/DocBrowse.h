// Browsing an editor through the stored documents of the current day: the
// previous and next number by the daily serial, and the end of the day.
#pragma once

#include <QDate>
#include <QString>

#include "documents/DocEditKind.h"
#include "platform/db/Connection.h"

// Prefix + today's yymmdd + (the serial of number + step), four digits; ""
// when that serial is below 1. The serial is taken from number whatever its day.
QString BrowseNumber(const DocEditKind& kind, const QString& number, int step, const QDate& today);
// True when number lies after the last document stored today (as text), or
// nothing is stored today; with lastOfDayByScratch, after the last number of
// today in the scratch table (which holds the loaded number's lines only).
bool PastLastOfDay(Connection& conn, const DocEditKind& kind, const QString& number,
                   const QDate& today);
