#include "shell/data/WriteCheck.h"

#include <sqlite3.h>

#include <optional>

#include "platform/db/Connection.h"

namespace {

// The cause a failed write's code names; empty for a lock.
QString CauseOf(int code) {
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return {};
  const QString cause = WriteFailureCause(code);
  return cause.isEmpty() ? QStringLiteral("数据库文件不能写入") : cause;
}

// The file's user version, read within the transaction: its read lock taken.
std::optional<qint64> UserVersion(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "pragma user_version", -1, &stmt, nullptr) != SQLITE_OK) return {};
  std::optional<qint64> version;
  if (sqlite3_step(stmt) == SQLITE_ROW) version = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return version;
}

}  // namespace

QString UnwritableCause(Connection& conn) {
  sqlite3* db = conn.Handle();
  // SQLite opens a file it may not write read-only, and says so.
  if (sqlite3_db_readonly(db, "main") == 1) return WriteFailureCause(SQLITE_READONLY);
  // The header's own value written over itself: SQLite makes the journal
  // beside the file and writes the page into it, as every save does first.
  // The write follows a read in the transaction, so another program's write
  // under way fails it at once (SQLite waits for no lock a reader would
  // deadlock on): the check then leaves it to the save.
  if (sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) != SQLITE_OK)
    return CauseOf(sqlite3_extended_errcode(db));
  int code = SQLITE_BUSY;
  if (const auto version = UserVersion(db)) {
    const QByteArray write = QStringLiteral("pragma user_version=%1").arg(*version).toUtf8();
    code = sqlite3_exec(db, write.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
               ? SQLITE_OK
               : sqlite3_extended_errcode(db);
  }
  if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? QString() : CauseOf(code);
}
