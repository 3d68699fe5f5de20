// Reading dates and numbers that the operator typed: a bad text is refused
// with one message naming it, before anything is written.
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

// Windows read with ParseDate/ParseNumber (shell/common/ui/TypedInputBox.h),
// which show the refusal's message and give false.

// value itself, refused (a Refusal, before anything is written) when it is no
// longer a number the database and the prints show exactly: a sum or product
// that a store is about to write.
double CheckedNumber(double value);

// a + b, refused as CheckedNumber refuses.
double CheckedSum(double a, double b);
