#include "platform/text/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

QString PlainNumberText(double value) {
  if (value == 0 || std::isnan(value)) return QStringLiteral("0");
  QString text = QString::number(value, 'g', 15);
  if (text.contains('e')) {
    // Scientific form as "1.5E-7" rather than "1.5e-07".
    const qsizetype e = text.indexOf('e');
    QString exponent = text.mid(e + 1);
    const QChar sign = exponent[0];
    exponent = exponent.mid(1);
    while (exponent.size() > 1 && exponent.startsWith('0')) exponent.remove(0, 1);
    text = text.left(e) + 'E' + (sign == '-' ? QStringLiteral("-") : QString()) + exponent;
  }
  return text;
}

QString PlainDecimalText(double value) {
  if (value == 0 || std::isnan(value)) return QStringLiteral("0");
  const QString general = QString::number(value, 'g', 15);
  const qsizetype e = general.indexOf('e');
  if (e < 0) return general;  // also "inf" and "-inf"
  const bool negative = general.startsWith('-');
  QString digits = general.mid(negative ? 1 : 0, e - (negative ? 1 : 0));
  digits.remove('.');
  // The point stands after the first digit, moved by the exponent.
  const int point = 1 + general.mid(e + 1).toInt();
  QString text;
  if (point <= 0)
    text = QStringLiteral("0.") + QString(-point, '0') + digits;
  else if (point >= digits.size())
    text = digits + QString(point - digits.size(), '0');
  else
    text = digits.left(point) + '.' + digits.mid(point);
  return negative ? '-' + text : text;
}

bool IsExactNumber(double value) {
  return std::isfinite(value) && std::fabs(value) < kExactNumberLimit;
}

QString NotExactNumberText() {
  return QStringLiteral("数值超出范围：数量、单价和金额最多 15 位有效数字！");
}

QString FixedText(double value, int decimals) {
  if (std::isnan(value) || std::isinf(value)) return QStringLiteral("0");
  const bool negative = value < 0;
  // The 15-significant-digit decimal form: digits d0.d1..d14 and exponent.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string mantissa;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  const int exponent = std::atoi(p + 1);
  // Integer digits of value * 10^decimals, plus the first dropped digit.
  const int keep = exponent + 1 + decimals;  // digits of mantissa before the cut
  std::string digits;
  bool roundUp = false;
  if (keep <= 0) {
    digits = "0";
    roundUp = keep == 0 && mantissa[0] >= '5';
  } else {
    for (int i = 0; i < keep; ++i)
      digits += i < static_cast<int>(mantissa.size()) ? mantissa[i] : '0';
    roundUp = keep < static_cast<int>(mantissa.size()) && mantissa[keep] >= '5';
  }
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  while (static_cast<int>(digits.size()) < decimals + 1) digits.insert(digits.begin(), '0');
  std::string text = digits.substr(0, digits.size() - decimals);
  const size_t nz = text.find_first_not_of('0');
  text = nz == std::string::npos ? "0" : text.substr(nz);
  if (decimals > 0) text += "." + digits.substr(digits.size() - decimals);
  const bool allZero = text.find_first_not_of("0.") == std::string::npos;
  return QString::fromStdString((negative && !allZero ? "-" : "") + text);
}

QString FixedTwoText(double value) { return FixedText(value, 2); }

double RoundToDecimals(double value, int decimals) {
  if (!std::isfinite(value) || value == 0) return value;
  int64_t scale = 1;
  for (int i = 0; i < std::min(decimals, 9); ++i) scale *= 10;
  // value = mantissa * 2^exponent exactly, with a 53-bit integer mantissa; the
  // product with the scale is then exact in 128 bits, so no tie is made or
  // lost by rounding the product first.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  if (exponent >= 0) return value;  // a whole number of at least 2^52: nothing to round
  const unsigned __int128 product = static_cast<unsigned __int128>(mantissa) * scale;
  const int shift = -exponent;
  unsigned __int128 whole = 0;
  if (shift < 128) {
    whole = product >> shift;
    const unsigned __int128 rest = product - (whole << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) ++whole;
  }
  if (whole == 0) return 0.0;
  // Both operands are exact below 2^53, so the quotient is the double nearest
  // to the decimal result.
  const double rounded = static_cast<double>(whole) / static_cast<double>(scale);
  return value < 0 ? -rounded : rounded;
}
