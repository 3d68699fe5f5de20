#include "platform/grid/ShownTextMatch.h"

#include <QStringDecoder>

#include "platform/grid/DataSetModel.h"

namespace {

bool IsAscii(QByteArrayView bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

char FoldedAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// folded: the text's characters folded, all ASCII; haystack: ASCII alone.
bool AsciiContains(QByteArrayView haystack, QByteArrayView folded) {
  const qsizetype last = haystack.size() - folded.size();
  for (qsizetype at = 0; at <= last; ++at) {
    qsizetype i = 0;
    while (i < folded.size() && FoldedAscii(haystack[at + i]) == folded[i]) ++i;
    if (i == folded.size()) return true;
  }
  return false;
}

}  // namespace

ShownTextMatch::ShownTextMatch(const DataSetModel& model, QString text)
    : model_(model), text_(std::move(text)) {
  inNumbers_ = DataSetModel::NumberTextMayHold(text_);
  // Letter case is compared by folding each UTF-16 unit (a surrogate's fold
  // is never ASCII): an ASCII text holds the text only where every fold is.
  foldsToAscii_ = true;
  for (const QChar c : text_) {
    const char16_t folded = c.isSurrogate() ? c.unicode() : c.toCaseFolded().unicode();
    if (folded >= 0x80) {
      foldsToAscii_ = false;
      break;
    }
    asciiFolded_ += static_cast<char>(folded);
  }
}

bool ShownTextMatch::Has(const StepRow& row, int column) const {
  const int field = model_.FieldOf(column);
  if (field < 0) return false;
  const auto shownHas = [&] {
    return model_.ValueText(row.Value(field), column).contains(text_, Qt::CaseInsensitive);
  };
  switch (row.KindOf(field)) {
    case StepRow::Kind::Null:
      return false;  // shows nothing
    case StepRow::Kind::Integer:
    case StepRow::Kind::Real:
      return inNumbers_ && shownHas();
    case StepRow::Kind::Text:
      if (!model_.ShowsTextAsIs(column)) return shownHas();
      return TextHas(row.Utf8(field));
  }
  return false;
}

bool ShownTextMatch::TextHas(QByteArrayView utf8) const {
  if (IsAscii(utf8)) return foldsToAscii_ && AsciiContains(utf8, asciiFolded_);
  // Decoded as QString::fromUtf8 does: a leading byte order mark dropped (one
  // only), a broken or cut sequence replaced.
  if (utf8.startsWith("\xef\xbb\xbf")) utf8 = utf8.sliced(3);
  QStringDecoder decoder(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  decoded_.resize(utf8.size());
  QChar* end = decoder.appendToBuffer(decoded_.data(), utf8);
  return QStringView(decoded_.constData(), end - decoded_.constData())
      .contains(text_, Qt::CaseInsensitive);
}
