// GBK encoding for the formats and orderings that need GBK bytes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace gbk {

// GBK bytes of a text; characters GBK lacks become '?'.
QByteArray Encode(const QString& text);
// Text of GBK bytes; invalid sequences become U+FFFD.
QString Decode(const QByteArray& bytes);
// The two-byte GBK code of a BMP character (lead byte high), its byte for
// ASCII, or 0 when GBK has no such character.
uint16_t Code(char16_t ch);

}  // namespace gbk
