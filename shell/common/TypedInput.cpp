/*
 * Turns typed text into dates and numbers, and holds computed values to IsExactNumber. ReadNumber
 * sorts number text into three outcomes; TryParseNumber folds these into true or false, while
 * RequireNumber throws a Refusal whose wording depends on the outcome. Dates pass through
 * TryParseDate in both the silent and the throwing form.
 */
#include "shell/common/TypedInput.h"

#include <cmath>

#include "platform/db/Refusal.h"
#include "platform/text/NumberText.h"

namespace {

enum class NumberRead { Ok, NoNumber, OutOfRange };

// Leaves value untouched unless the result is Ok.
NumberRead ReadNumber(const QString& text, double& value) {
  const QString t = text.trimmed();
  // Only plain decimal forms; "inf", "nan" and hex are no numbers here.
  for (QChar c : t)
    if (!(c.isDigit() || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return NumberRead::NoNumber;
  bool ok = false;
  const double parsed = t.toDouble(&ok);
  // Overflow such as "1e999" gives infinity with ok false; it is a number, only too large, so it
  // is told apart from unreadable text.
  if (!ok && !t.isEmpty() && std::isinf(parsed)) return NumberRead::OutOfRange;
  if (!ok || std::isnan(parsed)) return NumberRead::NoNumber;
  // More than 15 significant digits do not survive the round trip through
  // 15; such a number would be stored or printed as another one.
  if (!IsExactNumber(parsed) || QString::number(parsed, 'g', 15).toDouble() != parsed)
    return NumberRead::OutOfRange;
  value = parsed;
  return NumberRead::Ok;
}

}  // namespace

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

bool TryParseDate(const QString& text, QDate& date) {
  const QDate parsed = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
  if (!parsed.isValid()) return false;
  date = parsed;
  return true;
}

bool TryParseNumber(const QString& text, double& value) {
  return ReadNumber(text, value) == NumberRead::Ok;
}

QDate RequireDate(const QString& text) {
  QDate date;
  if (!TryParseDate(text, date))
    throw Refusal(QStringLiteral("“%1”不是有效的日期，请按 yyyy-MM-dd 输入！").arg(text));
  return date;
}

double RequireNumber(const QString& text) {
  double value = 0;
  switch (ReadNumber(text, value)) {
    case NumberRead::Ok:
      return value;
    case NumberRead::OutOfRange:
      throw Refusal(QStringLiteral("“%1”").arg(text) + NotExactNumberText());
    case NumberRead::NoNumber:
      break;
  }
  throw Refusal(QStringLiteral("“%1”不是有效的数字！").arg(text));
}

// Applies IsExactNumber alone, not the 15-digit round trip that typed text must also pass.
double CheckedNumber(double value) {
  if (!IsExactNumber(value)) throw Refusal(NotExactNumberText());
  return value;
}

double CheckedSum(double a, double b) { return CheckedNumber(a + b); }
