// Reading dates and numbers that the operator typed: one message naming the
// bad text, and a failure the handler stops on before it writes anything.
#pragma once

#include <QDate>
#include <QString>

// The one date text form of the system: "yyyy-MM-dd".
QString DateText(const QDate& date);

// Silent forms: true and the value when the text is a date ("yyyy-MM-dd",
// single-digit month and day allowed) or a number ("1234.5", "-3", "1e3")
// that 15 significant digits show exactly: below kExactNumberLimit in
// magnitude and with no more digits than that.
bool TryParseDate(const QString& text, QDate& date);
bool TryParseNumber(const QString& text, double& value);

// As above, but a text that does not parse throws a Refusal naming it (stores).
QDate RequireDate(const QString& text);
double RequireNumber(const QString& text);

// As above, but a text that does not parse shows one plain message naming it.
bool ParseDate(const QString& text, QDate& date);
bool ParseNumber(const QString& text, double& value);

// value itself, refused (a Refusal, before anything is written) when it is no
// longer a number the database and the prints show exactly: a sum or product
// that a store is about to write.
double CheckedNumber(double value);

// a + b, refused as CheckedNumber refuses.
double CheckedSum(double a, double b);
