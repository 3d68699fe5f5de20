/*
 * Converts between UTF-16 text and GBK bytes through iconv. Encoding looks each UTF-16 unit up in
 * a table that is filled on first use and then shared by all callers; decoding opens its own iconv
 * descriptor on each call and never touches the table.
 */
#include "platform/text/Gbk.h"

#include <iconv.h>

#include <array>
#include <mutex>

namespace gbk {
namespace {

// Unicode BMP -> GBK code, built once from iconv's tables.
const std::array<uint16_t, 65536>& Table() {
  static std::array<uint16_t, 65536> table{};
  static std::once_flag once;
  // call_once lets concurrent first callers wait for one fill. If iconv_open fails, the table
  // stays all zero and is not retried, so even ASCII then encodes as '?'.
  std::call_once(once, [] {
    iconv_t cd = iconv_open("GBK", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (uint32_t cp = 0; cp < 0x10000; ++cp) {
      // Surrogates keep code 0, so a character outside the BMP encodes as two '?'.
      if (cp >= 0xD800 && cp <= 0xDFFF) continue;
      if (cp < 0x80) {
        table[cp] = static_cast<uint16_t>(cp);
        continue;
      }
      char in[2] = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8)};
      char out[4] = {};
      char* inp = in;
      char* outp = out;
      size_t inLeft = 2, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) continue;
      const size_t n = sizeof out - outLeft;
      // The lead byte goes high: bytes B0 A1 are stored as 0xB0A1, which Encode splits again.
      if (n == 2)
        table[cp] = static_cast<uint16_t>((static_cast<uint8_t>(out[0]) << 8) |
                                          static_cast<uint8_t>(out[1]));
      else if (n == 1)
        table[cp] = static_cast<uint8_t>(out[0]);
    }
    iconv_close(cd);
  });
  return table;
}

}  // namespace

uint16_t Code(char16_t ch) { return Table()[ch]; }

QByteArray Encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  for (QChar c : text) {
    const uint16_t code = Code(c.unicode());
    // Code 0 means unmapped, except for U+0000 itself, which is written as a zero byte.
    if (code == 0 && c.unicode() != 0) {
      out.append('?');
    } else if (code < 0x100) {
      out.append(static_cast<char>(code));
    } else {
      out.append(static_cast<char>(code >> 8));
      out.append(static_cast<char>(code & 0xFF));
    }
  }
  return out;
}

QString Decode(const QByteArray& bytes) {
  iconv_t cd = iconv_open("UTF-16LE", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return QString::fromLatin1(bytes);
  QString result;
  const char* in = bytes.constData();
  size_t inLeft = static_cast<size_t>(bytes.size());
  while (inLeft > 0) {
    char buffer[1024];
    char* outp = buffer;
    size_t outLeft = sizeof buffer;
    char* inp = const_cast<char*>(in);
    const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    result.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer),
                                     static_cast<qsizetype>((sizeof buffer - outLeft) / 2)));
    in = inp;
    // E2BIG only means the buffer is full; the next pass continues from the first unread byte.
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      result.append(QChar(0xFFFD));  // skip one invalid byte
      ++in;
      --inLeft;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return result;
}

}  // namespace gbk
