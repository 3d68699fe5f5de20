#include "platform/text/AmountInWords.h"

#include <algorithm>

#include "platform/text/NumberText.h"

namespace {

const QString kZero = QStringLiteral("零");

// Integer places are grouped in fours: 万 closes the second and fourth group,
// 亿 the third; a group that is all zeros writes no unit of its own.
bool IsSectionPlace(int place) { return place > 0 && place % 4 == 0; }

// Whether a zero at a section place still writes the section's unit: 万 when
// its own group has a non-zero digit (100000 is 壹拾万, 100005000 is
// 壹亿零伍仟), 亿 whenever a higher digit is non-zero (1000000000000 is 壹万亿).
bool SectionHasDigits(const QString& integer, int place) {
  const int n = static_cast<int>(integer.size());
  const int top = place == 8 ? n - 1 : std::min(place + 3, n - 1);
  for (int p = place + 1; p <= top; ++p) {
    const QChar c = integer[n - 1 - p];
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

}  // namespace

QString CapitalDigit(QChar digit) {
  static const QString kDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
  if (digit < '0' || digit > '9') return QString();
  return kDigits.mid(digit.unicode() - '0', 1);
}

QString CapitalPlaceUnit(int place) {
  static const QString kUnits = QStringLiteral("元拾佰仟万拾佰仟亿拾佰仟万拾佰仟");
  if (place < 0 || place >= kUnits.size()) return QString();
  return kUnits.mid(place, 1);
}

QString CapitalFractionUnit(int place) {
  if (place == 1) return QStringLiteral("角");
  if (place == 2) return QStringLiteral("分");
  return QString();
}

QString AmountInWords(const QString& amount) {
  QString text = amount;
  QString result;
  if (text.startsWith('-')) {
    result = QStringLiteral("负");
    text.remove(0, 1);
  }
  const qsizetype point = text.indexOf('.');
  const QString integer = point < 0 ? text : text.left(point);
  // The pending zero: set by a zero digit, written only before the next
  // non-zero digit, so a run of zeros reads as one 零.
  bool zero = false;
  const int n = static_cast<int>(integer.size());
  for (int i = 0; i < n; ++i) {
    const int place = n - 1 - i;
    const QChar c = integer[i];
    if (c == '0') {
      zero = true;
      if (place == 0)
        result += CapitalPlaceUnit(0);
      else if (IsSectionPlace(place) && SectionHasDigits(integer, place))
        result += CapitalPlaceUnit(place);
    } else {
      if (zero) result += kZero;
      result += CapitalDigit(c) + CapitalPlaceUnit(place);
      zero = false;
    }
  }
  // The pending zero carries over the point: 0.5 reads 元伍角, but 10.05
  // reads 壹拾元零伍分. Before 角 no 零 is written.
  if (point >= 0) {
    for (int q = 1; point + q < text.size(); ++q) {
      const QChar c = text[point + q];
      if (c == '0') {
        zero = true;
      } else {
        if (zero && q != 1) result += kZero;
        result += CapitalDigit(c) + CapitalFractionUnit(q);
        zero = false;
      }
    }
  }
  if (result.contains(QStringLiteral("分")) || result.contains(QStringLiteral("角"))) return result;
  return result + QStringLiteral("整");
}

QString AmountInWords(double amount) { return AmountInWords(PlainDecimalText(amount)); }
