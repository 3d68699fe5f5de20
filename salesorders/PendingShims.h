// TEMPORARY SHIM: routines teammates are landing on main (numbers, last
// prices, pinyin initials, date parsing). Removed when the real ones land.
#pragma once

#include <QDate>
#include <QString>

QString NextSalesOrderNo();
double LastOrderPrice(const QString& khbh, const QString& spbh);
QString PinyinInitials(const QString& text);

QString DateText(const QDate& date);
bool TryParseDate(const QString& text, QDate& date);
bool TryParseNumber(const QString& text, double& value);
bool ParseDate(const QString& text, QDate& date);
bool ParseNumber(const QString& text, double& value);
