// TEMPORARY SHIM: routines teammates are landing on main (numbers, last
// prices, pinyin initials, date parsing). Removed when the real ones land.
#pragma once

#include <QDate>
#include <QString>

QString NextSalesOrderNo();
double LastOrderPrice(const QString& khbh, const QString& spbh);
QString PinyinInitials(const QString& text);

// Reads "yyyy-MM-dd" text; false and a message naming the text otherwise.
bool ParseDocDate(const QString& text, QDate* date, QString* message);
// Reads a number typed in a field; false and a message naming the text otherwise.
bool ParseDocNumber(const QString& text, double* value, QString* message);
