// docs/tables.md against a fresh database: every table is listed with its
// columns as the database has them, every column of every table has a
// meaning, and the glossary names no table or column the database lacks.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/SubsystemCatalogue.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/data/Schema.h"

namespace {

// Reads the glossary from the source tree, whose path the build puts in ZV_SOURCE_DIR. A file that
// cannot be opened gives an empty string, which both tests check for first and report as a missing
// file.
QString ReadGlossary() {
  QFile file(QStringLiteral(ZV_SOURCE_DIR "/docs/tables.md"));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll());
}

// The names in backticks in a cell.
QStringList Quoted(const QString& cell) {
  // At least one character must stand between the backticks, so "`a`, `b`" gives a and b, and the
  // text around them is dropped.
  static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
  QStringList names;
  for (auto m = quoted.globalMatch(cell); m.hasNext();) names << m.next().captured(1);
  return names;
}

// A row as read by SectionRows: line counts from 1, to match an editor, and is there for the
// failure messages.
struct Row {
  int line = 0;
  QStringList cells;
};

// The table rows (header and separator rows skipped) of the "## <section>"
// part of the glossary.
std::vector<Row> SectionRows(const QString& text, const QString& section) {
  std::vector<Row> rows;
  const QStringList lines = text.split('\n');
  bool inside = false;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    // Each "## " heading switches inside on or off, so a section runs to the next such heading. A
    // "### " heading does not match and stays part of its section.
    if (line.startsWith(QLatin1String("## "))) inside = line.mid(3) == section;
    // Separator and header rows are known by how they begin. One written another way, such as "|
    // --- |", would be taken for a data row.
    if (!inside || !line.startsWith('|') || line.startsWith(QLatin1String("|---")) ||
        line.startsWith(QLatin1String("| table |")) || line.startsWith(QLatin1String("| column |")))
      continue;
    // Dropping the first and last characters takes off the outer pipes, so "| `a` | x |" splits
    // into two cells. Left on, they would add an empty cell in front and shift the indexes the
    // tests use. A row therefore has to end with a pipe.
    QStringList cells = line.mid(1, line.size() - 2).split('|');
    for (QString& cell : cells) cell = cell.trimmed();
    rows.push_back({i + 1, cells});
  }
  return rows;
}

// Table name -> its columns in order, as a fresh database has them.
std::map<QString, QStringList> FreshSchema() {
  // Declared first and so destroyed last: the queries and the connection are gone before the
  // folder is deleted.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("djdb.mdb"));
  RegisterSubsystems();
  CreateDatabase(path);
  Connection conn;
  conn.Open(path);
  std::map<QString, QStringList> schema;
  Query tables(&conn);
  // Views and indexes fall out by type, SQLite's own tables such as sqlite_sequence by name.
  tables.SetSQL(QStringLiteral(
      "select name from sqlite_master where type='table' and name not like 'sqlite%'"));
  tables.Open();
  for (tables.First(); !tables.Eof(); tables.Next()) {
    const QString table = tables.AsString(QStringLiteral("name"));
    Query columns(&conn);
    // The order by cid gives the columns as the table declares them, and the Tables test compares
    // in that order.
    columns.SetSQL(QStringLiteral("select name from pragma_table_info(:t) order by cid"));
    columns.SetParam(QStringLiteral("t"), table);
    columns.Open();
    for (columns.First(); !columns.Eof(); columns.Next())
      schema[table] << columns.AsString(QStringLiteral("name"));
  }
  return schema;
}

// Read once for both tests.
const std::map<QString, QStringList>& Schema() {
  // Built at the first call. By then FreshSchema has closed and deleted its database, and only the
  // names stay, unchanged for the rest of the run.
  static const std::map<QString, QStringList> schema = FreshSchema();
  return schema;
}
const QString& Glossary() {
  static const QString text = ReadGlossary();
  return text;
}

// Checks in both directions: the rows against the database, then the database's tables against the
// names collected in listed. Wrong rows are reported without stopping, so one run shows all the
// mistakes.
TEST(TablesDoc, ListsEveryTableWithItsColumns) {
  ASSERT_FALSE(Glossary().isEmpty()) << "docs/tables.md is missing";
  ASSERT_FALSE(Schema().empty());
  std::set<QString> listed;
  for (const Row& row : SectionRows(Glossary(), QStringLiteral("Tables"))) {
    // value() gives an empty string for a cell that is not there, so a short row ends as a
    // reported failure and not as an access out of range.
    const QStringList names = Quoted(row.cells.value(0));
    if (names.size() != 1) {
      ADD_FAILURE() << "docs/tables.md line " << row.line << ": name one table in the first cell";
      continue;
    }
    const QString& table = names.front();
    EXPECT_TRUE(listed.insert(table).second)
        << "docs/tables.md line " << row.line << ": " << table.toStdString() << " listed twice";
    EXPECT_FALSE(row.cells.value(1).isEmpty())
        << "docs/tables.md line " << row.line << ": say what " << table.toStdString() << " holds";
    const auto found = Schema().find(table);
    if (found == Schema().end()) {
      ADD_FAILURE() << "docs/tables.md line " << row.line << ": the database has no table "
                    << table.toStdString();
      continue;
    }
    // Only the names in backticks count, joined by spaces: "`id`, `name`" becomes "id name". A
    // missing, extra or swapped column makes the two strings differ.
    EXPECT_EQ(Quoted(row.cells.value(2)).join(' ').toStdString(),
              found->second.join(' ').toStdString())
        << "docs/tables.md line " << row.line << ": list the columns of " << table.toStdString()
        << " as the database has them";
  }
  for (const auto& [table, columns] : Schema())
    EXPECT_TRUE(listed.count(table))
        << "docs/tables.md lists no table " << table.toStdString() << ". Add under Tables:\n| `"
        << table.toStdString() << "` | <what it holds> | `"
        << columns.join(QStringLiteral("` `")).toStdString() << "` |";
}

// Sorts the rows into general and specific ones, then looks up each column of the schema: its
// table's own row comes first, the general row second, and neither is a failure. General rows that
// no column needed are reported at the end.
TEST(TablesDoc, GivesEveryColumnOneMeaning) {
  ASSERT_FALSE(Glossary().isEmpty()) << "docs/tables.md is missing";
  // column -> the line of its general row; (table, column) -> the line of
  // the row meant for that table alone.
  std::map<QString, int> general;
  std::map<std::pair<QString, QString>, int> specific;
  // Also false for a table the database lacks, so a misspelt table name is caught by the same
  // check as a misspelt column.
  const auto has = [&](const QString& table, const QString& column) {
    const auto found = Schema().find(table);
    return found != Schema().end() && found->second.contains(column);
  };
  for (const Row& row : SectionRows(Glossary(), QStringLiteral("Columns"))) {
    const QString cell = row.cells.value(0);
    // For "`sl` in `t`" the match is at 4: the first 4 characters hold the column, and the table
    // starts at 8. Without a match the whole cell holds columns.
    const qsizetype in = cell.indexOf(QLatin1String(" in "));
    const QStringList columns = Quoted(in < 0 ? cell : cell.left(in));
    const QStringList tables = in < 0 ? QStringList() : Quoted(cell.mid(in + 4));
    // With "in" but no quoted table after it, tables is empty just as for a general row, so that
    // case needs its own test here.
    EXPECT_FALSE(columns.isEmpty() || row.cells.value(1).isEmpty() || (in >= 0 && tables.isEmpty()))
        << "docs/tables.md line " << row.line
        << ": a row is | `column`[, `column`...][ in `table`[, `table`...]] | meaning |";
    for (const QString& column : columns) {
      if (tables.isEmpty()) {
        // emplace leaves an existing entry alone, so general[column] in the message is still the
        // line of the first row.
        EXPECT_TRUE(general.emplace(column, row.line).second)
            << "docs/tables.md line " << row.line << ": " << column.toStdString()
            << " has a general row already on line " << general[column];
        continue;
      }
      // A row may pair several columns with several tables: "`a`, `b` in `t`, `u`" makes four
      // entries.
      for (const QString& table : tables) {
        EXPECT_TRUE(has(table, column))
            << "docs/tables.md line " << row.line << ": the database's " << table.toStdString()
            << " has no column " << column.toStdString();
        EXPECT_TRUE(specific.emplace(std::pair{table, column}, row.line).second)
            << "docs/tables.md line " << row.line << ": " << column.toStdString() << " in "
            << table.toStdString() << " has a row already";
      }
    }
  }
  // The general rows some table's column takes its meaning from.
  std::set<QString> generalUsed;
  for (const auto& [table, columns] : Schema()) {
    for (const QString& column : columns) {
      // A column with its own row does not count as a use of the general one. If that holds for
      // every table with the column, the general row is reported below.
      if (specific.count({table, column})) continue;
      if (general.count(column))
        generalUsed.insert(column);
      else
        ADD_FAILURE() << "docs/tables.md gives no meaning for " << column.toStdString() << " in "
                      << table.toStdString() << ". Add under Columns:\n| `" << column.toStdString()
                      << "` | <meaning> |  (or | `" << column.toStdString() << "` in `"
                      << table.toStdString() << "` | <meaning> | where it means something else "
                      << "there)";
    }
  }
  // A general row is unused either because no table has the column or because those that do have
  // their own rows; any_of tells the two apart for the message.
  for (const auto& [column, line] : general)
    EXPECT_TRUE(generalUsed.count(column))
        << "docs/tables.md line " << line << ": no table of the database has "
        << column.toStdString()
        << (std::any_of(Schema().begin(), Schema().end(),
                        [&column = column](const auto& t) { return t.second.contains(column); })
                ? " other than those with a row of their own: drop the general row"
                : "");
}

}  // namespace
