#include "shell/common/TypedInput.h"

#include <cmath>

#include "platform/ui/Guarded.h"

QString DateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

bool TryParseDate(const QString& text, QDate& date) {
  const QDate parsed = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-M-d"));
  if (!parsed.isValid()) return false;
  date = parsed;
  return true;
}

bool TryParseNumber(const QString& text, double& value) {
  const QString t = text.trimmed();
  // Only plain decimal forms; "inf", "nan" and hex are no numbers here.
  for (QChar c : t)
    if (!(c.isDigit() || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  bool ok = false;
  const double parsed = t.toDouble(&ok);
  if (!ok || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

QDate RequireDate(const QString& text) {
  QDate date;
  if (!TryParseDate(text, date))
    throw Refusal(QStringLiteral("“%1”不是有效的日期，请按 yyyy-MM-dd 输入！").arg(text));
  return date;
}

double RequireNumber(const QString& text) {
  double value = 0;
  if (!TryParseNumber(text, value)) throw Refusal(QStringLiteral("“%1”不是有效的数字！").arg(text));
  return value;
}

bool ParseDate(const QString& text, QDate& date) {
  return ShowingRefusals([&] { date = RequireDate(text); });
}

bool ParseNumber(const QString& text, double& value) {
  return ShowingRefusals([&] { value = RequireNumber(text); });
}
