#include "shell/DatabaseCopy.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cstdio>
#include <filesystem>

#include "platform/db/Connection.h"
#include "platform/ui/ProgramFolder.h"
#include "shell/data/Schema.h"

namespace {

// Replaces to by from in one step (POSIX rename).
bool RenameOver(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void RemoveWithJournal(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

QString CleanFolder(const QString& folder) {
  return QDir::cleanPath(QDir(folder.trimmed()).absolutePath());
}

}  // namespace

CopyResult CopyDatabase(const QString& source, const QString& target) {
  if (!QFileInfo(source).isFile()) return CopyResult::BadSource;
  sqlite3* src = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(source).constData(), &src, SQLITE_OPEN_READONLY, nullptr) !=
          SQLITE_OK ||
      sqlite3_exec(src, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    sqlite3_close(src);
    return CopyResult::BadSource;
  }
  const QString part = target + QStringLiteral(".part");
  RemoveWithJournal(part);
  sqlite3* dst = nullptr;
  CopyResult result = CopyResult::WriteFailed;
  if (sqlite3_open_v2(QFile::encodeName(part).constData(), &dst,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK) {
    if (sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main")) {
      const int rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (rc == SQLITE_DONE)
        result = CopyResult::Ok;
      else if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT)
        result = CopyResult::BadSource;
    }
  }
  sqlite3_close(dst);
  sqlite3_close(src);
  if (result == CopyResult::Ok && !RenameOver(part, target)) result = CopyResult::WriteFailed;
  if (result != CopyResult::Ok) RemoveWithJournal(part);
  return result;
}

bool IsSystemDatabase(const QString& path) {
  try {
    Connection conn;
    conn.Open(path);
    if (conn.Scalar(QStringLiteral("pragma quick_check")).toString() != QStringLiteral("ok"))
      return false;
    for (const QString& table : TableNames()) {
      const QVariant found = conn.Scalar(
          QStringLiteral(
              "select count(*) from sqlite_master where type='table' and name=:n collate nocase"),
          {{QStringLiteral("n"), table}});
      if (found.toInt() == 0) return false;
    }
    return true;
  } catch (const DbError&) {
    return false;
  }
}

QString AutoBackupName(const QDateTime& now) {
  return now.toString(QStringLiteral("yyyyMMddHH")) + QStringLiteral("djdb.mdb");
}

CopyResult AutoBackupCopy(const QString& database, const QString& folder, const QDateTime& now) {
  if (!QFileInfo(database).isFile()) return CopyResult::BadSource;
  const QString target = QDir(folder).filePath(AutoBackupName(now));
  const QString part = target + QStringLiteral(".part");
  std::error_code error;
  std::filesystem::copy_file(QFile::encodeName(database).constData(),
                             QFile::encodeName(part).constData(),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error || !RenameOver(part, target)) {
    QFile::remove(part);
    return CopyResult::WriteFailed;
  }
  static const QRegularExpression automatic(QStringLiteral("^\\d{10}djdb\\.mdb$"));
  QStringList copies;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (automatic.match(name).hasMatch()) copies << name;
  // The names begin with the hour, so their order is the copies' age.
  for (qsizetype i = 0; i + kKeptAutoBackups < copies.size(); ++i)
    QFile::remove(QDir(folder).filePath(copies[i]));
  return CopyResult::Ok;
}

bool IsDatabaseFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return false;
  const QString dat = ProgramFolder() + QStringLiteral("dat");
  if (CleanFolder(folder).compare(CleanFolder(dat), Qt::CaseInsensitive) == 0) return true;
  // The same folder under another name (a link).
  const QString canonical = QFileInfo(folder.trimmed()).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(dat).canonicalFilePath();
}

RestoreResult RestoreDatabase(Connection& conn, const QString& source) {
  const QString database = DatabasePath();
  const QString staged = database + QStringLiteral(".restore");
  RemoveWithJournal(staged);
  const CopyResult copied = CopyDatabase(source, staged);
  if (copied == CopyResult::BadSource) return RestoreResult::NotSystemDatabase;
  if (copied != CopyResult::Ok) return RestoreResult::Failed;
  if (!IsSystemDatabase(staged)) {
    RemoveWithJournal(staged);
    return RestoreResult::NotSystemDatabase;
  }
  conn.Close();
  const bool swapped = RenameOver(staged, database);
  if (!swapped) RemoveWithJournal(staged);
  try {
    conn.Open(database);
  } catch (const DbError&) {
    return RestoreResult::Failed;
  }
  return swapped ? RestoreResult::Ok : RestoreResult::Failed;
}
