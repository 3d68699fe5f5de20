// docs/units.md against the window catalogue: every window app/ registers
// (menu windows, document editors and pickers) has a row, and every row names
// a window class its folder declares.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <vector>

namespace {

QString SourceDir() { return QStringLiteral(ZV_SOURCE_DIR); }

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll());
}

// The text members stand in the column order of the table, because UnitRows fills the struct by
// position. The line counts from 1, for the failure messages.
struct UnitRow {
  int line = 0;
  QString unit, className, folder, caption, openedBy, meaning;
};

// The rows of the units table (header and separator rows skipped).
std::vector<UnitRow> UnitRows() {
  std::vector<UnitRow> rows;
  const QStringList lines = ReadText(SourceDir() + "/docs/units.md").split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    // Any other line that starts with a pipe counts as a row, and the header is known only by its
    // first cell, "unit".
    if (!line.startsWith('|') || line.startsWith(QLatin1String("|---")) ||
        line.startsWith(QLatin1String("| unit ")))
      continue;
    // The outer pipes are cut off first, or the split would give an empty cell at each end: "| a |
    // b |" becomes " a | b " and then two cells. A row therefore has to end with a pipe, and no
    // cell can contain one.
    QStringList cells = line.mid(1, line.size() - 2).split('|');
    for (QString& cell : cells) cell = cell.trimmed();
    while (cells.size() < 6) cells << QString();
    // Short rows have been padded to six cells, so these indexes hold; a padded cell stays empty
    // and fails the second test's check for texts.
    rows.push_back({i + 1, cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
  }
  return rows;
}

// A window app/ registers: the class, and the menu item (menu windows) or
// the unit name (editors, pickers) it is registered under.
struct Registration {
  QString className, item, how;
};

std::vector<Registration> Registrations() {
  // The item or unit name may stand in QStringLiteral(...) or as a plain
  // literal; an editor or picker is named by its factory (T::Create) or by
  // the class its factory makes (new T(...)).
  static const QRegularExpression mdi(
      QStringLiteral(R"re(RegisterMdiWindow<(\w+)>\(\s*(?:QStringLiteral\()?"(\w+)")re"));
  // Group 1 is the unit name, group 2 the class before "::", group 3 the class after "new". The
  // [^;] keeps the search for "new" within the same statement, so it can't pick up the class of a
  // later registration.
  static const QRegularExpression editor(QStringLiteral(
      R"re(RegisterDocEditor\(\s*(?:QStringLiteral\()?"(\w+)"\)?,\s*(?:(\w+)::|[^;]*?new\s+(\w+)\())re"));
  static const QRegularExpression picker(QStringLiteral(
      R"re(RegisterDocPicker\(\s*(?:QStringLiteral\()?"(\w+)"\)?,\s*(?:(\w+)::|[^;]*?new\s+(\w+)\())re"));
  std::vector<Registration> found;
  // Without the Subdirectories flag, just the .cpp files directly in app/ are read.
  QDirIterator files(SourceDir() + "/app", {"*.cpp"}, QDir::Files);
  while (files.hasNext()) {
    const QString text = ReadText(files.next());
    for (auto m = mdi.globalMatch(text); m.hasNext();) {
      const auto match = m.next();
      found.push_back({match.captured(1), match.captured(2), "menu item"});
    }
    // One loop serves both patterns because their groups are numbered alike.
    for (const auto& [pattern, how] :
         {std::pair{&editor, "document editor"}, std::pair{&picker, "document picker"}}) {
      for (auto m = pattern->globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        // A match fills either group 2 or group 3, and the other reads as empty.
        const QString className =
            match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
        found.push_back({className, match.captured(1), how});
      }
    }
  }
  return found;
}

// Every class declared in a header of the program: class name -> header path
// relative to the source folder.
std::map<QString, QString> DeclaredClasses() {
  // The colon is required, so a forward declaration such as "class X;" doesn't match, nor does a
  // class without a base. The multiline option lets ^ match at each line start.
  static const QRegularExpression declaration(QStringLiteral(R"(^class\s+(\w+)\s*(final\s*)?:)"),
                                              QRegularExpression::MultilineOption);
  std::map<QString, QString> classes;
  const QDir root(SourceDir());
  QDirIterator files(SourceDir(), {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = root.relativeFilePath(files.next());
    // Paths are relative to the source folder, so these prefixes test its top-level entries.
    if (path.startsWith(QLatin1String("build")) || path.startsWith(QLatin1String("tests/")) ||
        path.startsWith('.'))
      continue;
    // emplace keeps the first header found for a class name.
    for (auto m = declaration.globalMatch(ReadText(root.filePath(path))); m.hasNext();)
      classes.emplace(m.next().captured(1), path);
  }
  return classes;
}

TEST(UnitsDoc, EveryRegisteredWindowHasARow) {
  const std::vector<UnitRow> rows = UnitRows();
  ASSERT_FALSE(rows.empty()) << "docs/units.md has no table rows";
  const std::map<QString, QString> classes = DeclaredClasses();
  const std::vector<Registration> registrations = Registrations();
  // Without this check, patterns that no longer match would leave the loop nothing to do and the
  // test would pass.
  ASSERT_FALSE(registrations.empty()) << "no registrations found in app/*.cpp";
  for (const Registration& reg : registrations) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const UnitRow& r) { return r.className == reg.className; });
    // For "inbound/ui/rkgl.h" the folder is "inbound/ui" and the unit "rkgl".
    const auto header = classes.find(reg.className);
    const QString folder = header == classes.end() ? "?" : header->second.section('/', 0, -2);
    const QString unit =
        header == classes.end() ? "?" : header->second.section('/', -1).section('.', 0, 0);
    if (row == rows.end()) {
      // The message holds a row ready to paste, with the known cells filled in and the rest in
      // angle brackets.
      ADD_FAILURE() << qPrintable(
          QStringLiteral("docs/units.md has no row for %1 (app/ registers it as %2 %3). Add:\n"
                         "| %4 | %1 | %5 | <caption> | %6 | <meaning> |")
              .arg(reg.className, reg.how, reg.item, unit, folder,
                   reg.how == "menu item" ? "`" + reg.item + "` <menu text>"
                                          : QStringLiteral("<window it is opened from>")));
      continue;
    }
    if (reg.how == "menu item") {
      // Whole words are compared, since a plain substring search would find N1 in a cell that
      // names just N17.
      static const QRegularExpression word(QStringLiteral("\\w+"));
      QStringList named;
      for (auto m = word.globalMatch(row->openedBy); m.hasNext();) named << m.next().captured();
      EXPECT_TRUE(named.contains(reg.item)) << qPrintable(
          QStringLiteral("docs/units.md line %1 (%2): the menu item column does not name %3, the "
                         "menu item app/ registers it for")
              .arg(row->line)
              .arg(reg.className, reg.item));
    }
  }
}

TEST(UnitsDoc, EveryRowNamesAWindowDeclaredInItsFolder) {
  const std::map<QString, QString> classes = DeclaredClasses();
  for (const UnitRow& row : UnitRows()) {
    const auto header = classes.find(row.className);
    if (header == classes.end()) {
      ADD_FAILURE() << qPrintable(
          QStringLiteral("docs/units.md line %1: no header declares class %2 (unit %3)")
              .arg(row.line)
              .arg(row.className, row.unit));
      continue;
    }
    const QString folder = header->second.section('/', 0, -2);
    // The folder has to match exactly, without a trailing slash.
    EXPECT_EQ(folder, row.folder) << qPrintable(
        QStringLiteral("docs/units.md line %1: %2 is declared in %3, the row says folder %4")
            .arg(row.line)
            .arg(row.className, header->second, row.folder));
    EXPECT_FALSE(row.unit.isEmpty() || row.caption.isEmpty() || row.openedBy.isEmpty() ||
                 row.meaning.isEmpty())
        << "docs/units.md line " << row.line << ": every column of " << row.className.toStdString()
        << "'s row needs a text";
  }
}

}  // namespace
