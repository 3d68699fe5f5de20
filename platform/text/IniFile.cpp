#include "platform/text/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include "platform/text/Gbk.h"

namespace {

bool SameName(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The section name of a header line "[name]", or a null text for other lines.
QString HeaderName(const QString& line) {
  const QString text = line.trimmed();
  if (!text.startsWith('[')) return QString();
  const qsizetype close = text.indexOf(']');
  if (close < 0) return QString();
  return text.mid(1, close - 1).trimmed();
}

// Splits "key=value"; false for a line without '='.
bool SplitKey(const QString& line, QString& key, QString& value) {
  const qsizetype eq = line.indexOf('=');
  if (eq < 0) return false;
  key = line.left(eq).trimmed();
  value = line.mid(eq + 1).trimmed();
  return true;
}

bool IsQuote(QChar c) { return c == '"' || c == '\''; }

QString Unquote(const QString& value) {
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
    return value.mid(1, value.size() - 2);
  return value;
}

// The value as it is written on its line. A line break cannot live inside a
// line, so it becomes a blank; blanks at the ends and enclosing quotes are
// protected by quotes so that the value reads back as it was.
QString Quote(QString value) {
  value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  value.replace('\r', ' ').replace('\n', ' ');
  const bool needs =
      !value.isEmpty() &&
      (value.front().isSpace() || value.back().isSpace() ||
       (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
  return needs ? '"' + value + '"' : value;
}

QString DecodeFile(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return gbk::Decode(bytes);
}

}  // namespace

IniError::IniError(const QString& message) : std::runtime_error(message.toStdString()) {}

IniFile::IniFile(const QString& path) : path_(path) {
  sections_.push_back(Section{});
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString text = DecodeFile(file.readAll());
  for (QString line : text.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QString name = HeaderName(line);
    if (!name.isNull())
      sections_.push_back(Section{line, name, {}});
    else
      sections_.back().lines << line;
  }
  // The text's final line break leaves an empty last line.
  if (!sections_.back().lines.isEmpty() && sections_.back().lines.back().isEmpty())
    sections_.back().lines.removeLast();
}

QString IniFile::Read(const QString& section, const QString& key, const QString& fallback) const {
  for (const Section& s : sections_) {
    if (s.header.isEmpty() || !SameName(s.name, section)) continue;
    QString k, value;
    for (const QString& line : s.lines)
      if (SplitKey(line, k, value) && SameName(k, key)) return Unquote(value);
  }
  return fallback;
}

void IniFile::WriteSection(const QString& section, const KeyValues& keys) {
  Section written{'[' + section + ']', section, {}};
  for (const auto& [key, value] : keys) written.lines << key + '=' + Quote(value);
  // Other keys and comments of the section (of every copy of it) stay after ours.
  auto ours = [&keys](const QString& line) {
    QString k, v;
    if (!SplitKey(line, k, v)) return false;
    for (const auto& kv : keys)
      if (SameName(kv.first, k)) return true;
    return false;
  };
  std::vector<Section> kept;
  size_t at = 0;  // where the section stood first, or the end
  for (Section& s : sections_) {
    if (s.header.isEmpty() || !SameName(s.name, section)) {
      kept.push_back(std::move(s));
      continue;
    }
    for (const QString& line : s.lines)
      if (!line.trimmed().isEmpty() && !ours(line)) written.lines << line;
    if (at == 0) at = kept.size();
  }
  if (at == 0) at = kept.size();
  // A blank line on either side keeps the section apart from its neighbours.
  if (at < kept.size()) written.lines << QString();
  QStringList& before = kept[at - 1].lines;
  if (!before.isEmpty() && !before.back().trimmed().isEmpty()) before << QString();
  kept.insert(kept.begin() + at, std::move(written));
  sections_ = std::move(kept);
}

void IniFile::Save() const {
  QString text;
  for (const Section& s : sections_) {
    if (!s.header.isEmpty()) text += s.header + '\n';
    for (const QString& line : s.lines) text += line + '\n';
  }
  QSaveFile file(path_);
  file.setDirectWriteFallback(true);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw IniError(QStringLiteral("无法写入设置文件 %1").arg(path_));
}
