#include "shell/common/HzSpell.h"

#include <string_view>

#include "platform/text/Gbk.h"
#include "shell/common/HzSpellTable.h"

namespace {

// Single bytes that pass through as they are.
bool IsKeptByte(unsigned char b) {
  if (b >= '0' && b <= '9') return true;
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return true;
  // Marks kept by code: 33-38, 40-43, 45-46, 58, 60, 62-64, 91, 93-94.
  constexpr std::string_view kKeptMarks = "!\"#$%&()*+-.:<>?@[]^";
  return b != 0 && kKeptMarks.find(static_cast<char>(b)) != std::string_view::npos;
}

// Row 0xA2, trail 0xA1-0xFE: the first digit of the number each enclosed or
// Roman numeral stands for (ⅰ-ⅹ, ⒈-⒛, ⑴-⒇, ①-⑩, ㈠-㈩, Ⅰ-Ⅻ).
constexpr char kNumeralRow[] =
    "1234567891"            // A1-AA ⅰ-ⅹ
    "------"                // AB-B0
    "12345678911111111112"  // B1-C4 ⒈-⒛
    "12345678911111111112"  // C5-D8 ⑴-⒇
    "1234567891"            // D9-E2 ①-⑩
    "--"                    // E3-E4
    "1234567891"            // E5-EE ㈠-㈩
    "--"                    // EF-F0
    "123456789111"          // F1-FC Ⅰ-Ⅻ
    "--";                   // FD-FE
static_assert(sizeof kNumeralRow - 1 == 0xFE - 0xA1 + 1);

// Row 0xA6: the first letter of each Greek letter's Latin transliteration,
// Α-Ω at trail 0xA1-0xB8 and α-ω at 0xC1-0xD8.
constexpr char kGreekRow[] = "abgdezetiklmnxoprstupkpo";
static_assert(sizeof kGreekRow - 1 == 24);

char DoubleByteInitial(unsigned char lead, unsigned char trail) {
  switch (lead) {
    case 0xA2:
      return trail >= 0xA1 && kNumeralRow[trail - 0xA1] != '-' ? kNumeralRow[trail - 0xA1] : 0;
    case 0xA3: {
      // Full-width ASCII: （ ） ０-９ Ａ-Ｚ ［ ］ ａ-ｚ keep their ASCII twin.
      const unsigned char ascii = trail - 0x80;
      const bool kept = ascii == '(' || ascii == ')' || ascii == '[' || ascii == ']' ||
                        (ascii >= '0' && ascii <= '9') || (ascii >= 'A' && ascii <= 'Z') ||
                        (ascii >= 'a' && ascii <= 'z');
      return trail >= 0xA1 && kept ? static_cast<char>(ascii) : 0;
    }
    case 0xA6:
      if (trail >= 0xA1 && trail <= 0xB8) return kGreekRow[trail - 0xA1];
      if (trail >= 0xC1 && trail <= 0xD8) return kGreekRow[trail - 0xC1];
      return 0;
    default: {
      const char c =
          kGbkInitials[(lead - kGbkLeadFirst) * kGbkTrailCount + (trail - kGbkTrailFirst)];
      return c == '-' ? 0 : c;
    }
  }
}

}  // namespace

char CharPinyinInitial(const char* bytes, int count) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (count == 2) {
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (IsHighByte(first) && second >= 0x40 && first <= 0xFE && second <= 0xFE)
      return DoubleByteInitial(first, second);
  }
  return IsKeptByte(first) ? static_cast<char>(first) : 0;
}

QString PinyinInitialsOfGbk(const QByteArray& gbk) {
  QString result;
  result.reserve(gbk.size());
  const char* p = gbk.constData();
  const qsizetype size = gbk.size();
  for (qsizetype i = 0; i < size;) {
    const int count = IsHighByte(static_cast<unsigned char>(p[i])) && i + 1 < size ? 2 : 1;
    if (const char c = CharPinyinInitial(p + i, count)) result.append(QLatin1Char(c));
    i += count;
  }
  return result;
}

QString PinyinInitials(const QString& text) {
  QString result;
  result.reserve(text.size());
  for (const QChar ch : text) {
    // A character GBK lacks has no reading: it is dropped, not turned into '?'.
    const uint16_t code = gbk::Code(ch.unicode());
    if (code == 0) continue;
    const char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    const char c = code > 0xFF ? CharPinyinInitial(bytes, 2) : CharPinyinInitial(bytes + 1, 1);
    if (c) result.append(QLatin1Char(c));
  }
  return result;
}
