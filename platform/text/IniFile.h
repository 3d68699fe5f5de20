// A settings file in INI form, read and written as UTF-8 with its lines kept in order.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>
#include <vector>

// A settings file that could not be written; what() names the file.
class IniError : public std::runtime_error {
 public:
  explicit IniError(const QString& message);
};

// Section and key names compare without regard to case; a value is read with
// its surrounding blanks and one pair of enclosing quotes removed. Lines the
// program does not know (other sections, other keys, comments) are kept.
class IniFile {
 public:
  using KeyValues = std::vector<std::pair<QString, QString>>;

  // Reads the file; a missing or unreadable file reads as empty. Text that is
  // not UTF-8 is read as GBK, the encoding older copies of the file used.
  explicit IniFile(const QString& path);

  // The value of a key, or the fallback when the section or key is missing.
  QString Read(const QString& section, const QString& key, const QString& fallback) const;

  // Replaces the section with these keys in this order, under this spelling of
  // its name; lines of the section that name other keys stay after them.
  void WriteSection(const QString& section, const KeyValues& keys);

  // Writes the file whole; throws IniError when it cannot.
  void Save() const;

 private:
  struct Section {
    QString header;  // the header line, empty for the lines before the first header
    QString name;
    QStringList lines;
  };

  const Section* Find(const QString& name) const;

  QString path_;
  std::vector<Section> sections_;
};
