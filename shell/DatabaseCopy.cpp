#include "shell/DatabaseCopy.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/program/ProgramFolder.h"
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

// The staging file of a restore, beside the database.
QString StagingPath() { return DatabasePath() + QStringLiteral(".restore"); }

// Every table of a fresh database with its columns, made once in memory.
const std::map<QString, QStringList>& SchemaColumns() {
  static const std::map<QString, QStringList> columns = [] {
    std::map<QString, QStringList> result;
    Connection fresh;
    fresh.Create(QStringLiteral(":memory:"));
    CreateSchema(fresh);
    for (const QString& table : TableNames()) {
      Query q(&fresh);
      q.SetSQL(QStringLiteral("select name from pragma_table_info(:t)"));
      q.SetParam(QStringLiteral("t"), table);
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) result[table] << q.AsString(QStringLiteral("name"));
    }
    return result;
  }();
  return columns;
}

// Empty when the table is there with every expected column, else what is missing.
QString MissingColumns(Connection& conn, const QString& table, const QStringList& expected) {
  Query q(&conn);
  q.SetSQL(QStringLiteral("select name from pragma_table_info(:t)"));
  q.SetParam(QStringLiteral("t"), table);
  q.Open();
  if (q.IsEmpty()) return QStringLiteral("所选文件缺少数据表 %1").arg(table);
  QStringList found;
  for (q.First(); !q.Eof(); q.Next()) found << q.AsString(QStringLiteral("name")).toLower();
  for (const QString& column : expected)
    if (!found.contains(column.toLower()))
      return QStringLiteral("所选文件的数据表 %1 缺少列 %2").arg(table, column);
  return {};
}

}  // namespace

CopyResult WriteFailureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return CopyResult::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return CopyResult::NoPermission;
    case ENOENT:
    case ENOTDIR:
      return CopyResult::FolderMissing;
    default:
      return CopyResult::WriteFailed;
  }
}

QString CopyFailureCause(CopyResult cause) {
  switch (cause) {
    case CopyResult::Ok:
      return {};
    case CopyResult::BadSource:
      return QStringLiteral("所选文件不是数据库文件，或已损坏");
    case CopyResult::DiskFull:
      return QStringLiteral("磁盘空间不足");
    case CopyResult::NoPermission:
      return QStringLiteral("没有写入该路径的权限（或磁盘只读）");
    case CopyResult::FolderMissing:
      return QStringLiteral("路径不存在");
    case CopyResult::WriteFailed:
      break;
  }
  return QStringLiteral("文件写入失败");
}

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
  int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &dst,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    if (sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main")) {
      rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
    } else {
      rc = sqlite3_errcode(dst);
    }
  }
  if (rc == SQLITE_DONE) {
    result = CopyResult::Ok;
  } else if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) {
    result = CopyResult::BadSource;
  } else if ((rc & 0xFF) == SQLITE_FULL) {
    result = CopyResult::DiskFull;
  } else if ((rc & 0xFF) == SQLITE_READONLY) {
    result = CopyResult::NoPermission;
  } else if (dst) {
    result = WriteFailureOf(sqlite3_system_errno(dst));
  }
  sqlite3_close(dst);
  sqlite3_close(src);
  if (result == CopyResult::Ok && !RenameOver(part, target)) result = WriteFailureOf(errno);
  if (result != CopyResult::Ok) RemoveWithJournal(part);
  return result;
}

QString SystemDatabaseFault(const QString& path) {
  try {
    Connection conn;
    conn.Open(path);
    if (conn.Scalar(QStringLiteral("pragma integrity_check(1)")).toString() != QStringLiteral("ok"))
      return QStringLiteral("所选文件已损坏（完整性检查未通过）");
    for (const auto& [table, columns] : SchemaColumns()) {
      const QString missing = MissingColumns(conn, table, columns);
      if (!missing.isEmpty()) return missing;
    }
    if (conn.Scalar(QStringLiteral("select count(*) from userk")).toInt() == 0)
      return QStringLiteral("所选文件中没有操作员，恢复后将无法登录");
    return {};
  } catch (const DbError& e) {
    return CopyFailureCause(CopyResult::BadSource) + QStringLiteral("：") + e.message();
  }
}

bool IsSystemDatabase(const QString& path) { return SystemDatabaseFault(path).isEmpty(); }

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

RestoreOutcome RestoreDatabase(Connection& conn, const QString& source) {
  const QString staged = StagingPath();
  RemoveWithJournal(staged);
  // A private copy: the chosen file cannot change between the checks and the restore.
  const CopyResult copied = CopyDatabase(source, staged);
  if (copied == CopyResult::BadSource)
    return {RestoreResult::NotSystemDatabase, CopyFailureCause(copied)};
  if (copied != CopyResult::Ok) return {RestoreResult::Failed, CopyFailureCause(copied)};
  RestoreOutcome outcome{RestoreResult::NotSystemDatabase, SystemDatabaseFault(staged)};
  if (outcome.cause.isEmpty()) {
    try {
      conn.RestoreFrom(staged);
      outcome.result = RestoreResult::Ok;
    } catch (const DbError& e) {
      outcome = {RestoreResult::Failed, e.message()};
    }
  }
  if (outcome.result == RestoreResult::Ok) {
    try {
      EnsureSchema(conn);  // a copy made by an older program may lack some indexes
    } catch (const DbError&) {
      // Only speed depends on them.
    }
  }
  RemoveWithJournal(staged);
  return outcome;
}

void RemoveStagingFiles() {
  RemoveWithJournal(StagingPath());
  RemoveWithJournal(StagingPath() + QStringLiteral(".part"));
}
