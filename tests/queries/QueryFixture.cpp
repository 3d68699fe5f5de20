/*
 * Puts rows into the database for a test and reads back what the tested window did. Rows go in
 * through a statement built from a column map, prepared statements are collected by a hook on the
 * database, and an export is steered to a numbered file and read back. The hook stays set until
 * TearDown clears it.
 */
#include "QueryFixture.h"

#include <QDir>
#include <QRegularExpression>

#include "platform/xls/XlsReader.h"

void QueryFixture::SetUp() { ProgramFixture::SetUp(); }

void QueryFixture::TearDown() {
  // The hook captures this fixture, so it goes before the base tears down.
  Db().OnPrepare = nullptr;
  ProgramFixture::TearDown();
}

void QueryFixture::Insert(const QString& table, const QVariantMap& values) {
  QStringList names, holders;
  Params params;
  for (auto it = values.begin(); it != values.end(); ++it) {
    names << it.key();
    holders << ":" + it.key();
    params.emplace_back(it.key(), it.value());
  }
  Db().Execute(
      QString("insert into %1(%2) values(%3)").arg(table, names.join(','), holders.join(',')),
      params);
}

void QueryFixture::RecordStatements() {
  statements_.clear();
  Db().OnPrepare = [this](const QString& sql) { statements_ << Normal(sql); };
}

QStringList QueryFixture::Statements() const { return statements_; }

// An index a statement names for its table, or a column it tests on each row
// ("+drq>= :rq0", no index taken for it), changes how it reads, not what.
QString QueryFixture::Normal(const QString& sql) {
  static const QRegularExpression blanks("\\s+");
  static const QRegularExpression namedIndex(" indexed by \\w+");
  // Needs a blank or parenthesis before the plus: "and +drq>= :rq0" loses it, "a+b" keeps it.
  static const QRegularExpression rowByRow("(?<=[\\s(])\\+(?=[a-z_])");
  return QString(sql).replace(blanks, " ").replace(namedIndex, "").replace(rowByRow, "").trimmed();
}

QStringList QueryFixture::Exported(const std::function<void()>& exportGrid) {
  const QString file = QDir(dir_->path()).filePath(QString("export%1.xls").arg(++exports_));
  dialogs_.AnswerFile(file);
  exportGrid();
  if (!QFile::exists(file)) return {};
  XlsReader reader(file);
  QStringList rows;
  for (int r = 0; r < reader.RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < reader.ColumnCount(); ++c) cells << reader.Cell(r, c);
    rows << cells.join('|');
  }
  return rows;
}
