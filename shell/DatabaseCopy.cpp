#include "shell/DatabaseCopy.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/db/Connection.h"
#include "platform/db/MovingBar.h"
#include "platform/db/Query.h"
#include "platform/program/ProgramFolder.h"
#include "shell/FileSteps.h"
#include "shell/data/IndexBar.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"

namespace {

// The rebuild's bar counts thousands of rows: ten years hold more rows than an int.
constexpr qint64 kRowsPerRestoreStep = 1000;

void RemoveWithJournal(const QString& path) {
  QFile::remove(path);
  QFile::remove(path + QStringLiteral("-journal"));
}

// Whether the file passes SQLite's check of every page: each read once, its
// b-tree sound, no page lost or used twice, no value missing where the table
// wants one. Whether each index holds its table's rows is not asked (that
// looks every row up in every index, minutes on a large file): the rebuild
// never reads the chosen file's indexes, and makes the rebuilt file's own
// from its rows.
bool PassesCheck(Connection& conn) {
  conn.Execute(QStringLiteral("pragma cache_size=-65536"));
  return conn.Scalar(QStringLiteral("pragma quick_check(1)")).toString() == QLatin1String("ok");
}

QString CleanFolder(const QString& folder) {
  return QDir::cleanPath(QDir(folder.trimmed()).absolutePath());
}

// The staging files of a restore, beside the database: the private copy of
// the chosen file and the database rebuilt from it. RemoveStagingFiles finds
// them and their journals by the common beginning of their names.
QString SourceCopyPath() { return DatabasePath() + QStringLiteral(".restore-source"); }
QString RebuiltPath() { return DatabasePath() + QStringLiteral(".restore"); }

// Every table of a fresh database with its columns, made once in memory.
const std::map<QString, QStringList>& SchemaColumns() {
  static const std::map<QString, QStringList> columns = [] {
    std::map<QString, QStringList> result;
    Connection fresh;
    fresh.Create(QStringLiteral(":memory:"));
    CreateTables(fresh);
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
  // A view of that name holds no rows of its own: reading it would run its code.
  const QString type = conn.Scalar(QStringLiteral("select type from sqlite_master where "
                                                  "name=:t collate nocase"),
                                   {{QStringLiteral("t"), table}})
                           .toString();
  if (type != QLatin1String("table")) return QStringLiteral("所选文件缺少数据表 %1").arg(table);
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

QString Quoted(const QStringList& names) {
  QStringList quoted;
  for (const QString& name : names) quoted << QLatin1Char('"') + name + QLatin1Char('"');
  return quoted.join(QLatin1Char(','));
}

// Copies the rows of table, the given columns, from source into target one
// by one: each value bound as it was read, under the checks of target's
// columns (an integer key, a value that must be there). Slow on a large
// table; it names the first row that does not pass.
// The file's own indexes are never read (a covering index could stand for
// its table): the rows come from the table itself.
void CopyRowByRow(Connection& source, Connection& target, const QString& table,
                  const QStringList& columns) {
  sqlite3_stmt* read = source.Prepare(
      QStringLiteral("select %1 from \"%2\" not indexed").arg(Quoted(columns), table));
  QStringList markers;
  for (qsizetype i = 0; i < columns.size(); ++i) markers << QStringLiteral("?");
  sqlite3_stmt* write = target.Prepare(QStringLiteral("insert into \"%1\" (%2) values (%3)")
                                           .arg(table, Quoted(columns), markers.join(',')));
  qint64 row = 0;
  int rc;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    ++row;
    sqlite3_reset(write);
    for (int i = 0; i < columns.size(); ++i)
      sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
    if (sqlite3_step(write) != SQLITE_DONE) {
      const QString cause = target.LastError();
      sqlite3_reset(write);
      sqlite3_reset(read);
      throw DbError(QStringLiteral("所选文件的数据表 %1 第 %2 行不符合本系统的数据格式：%3")
                        .arg(table)
                        .arg(row)
                        .arg(cause));
    }
  }
  sqlite3_reset(write);
  if (rc != SQLITE_DONE) {
    const QString cause = source.LastError();
    sqlite3_reset(read);
    throw DbError(QStringLiteral("所选文件的数据表 %1 读取出错：%2").arg(table, cause));
  }
  sqlite3_reset(read);
}

// The name the chosen file is attached under to the rebuilt database.
const QString kChosen = QStringLiteral("chosen");

// Copies the rows of table as CopyRowByRow does, in one statement from the
// chosen file attached to target, the bar moving from `from` towards `upTo`
// as it goes. Where a row does not pass the checks of target's columns, the
// statement is undone and the rows go one by one to name it.
void CopyRows(Connection& source, Connection& target, const QString& table,
              const QStringList& columns, ProgressSink& progress, int from, int upTo) {
  const qint64 workPerRow = RowCopyWork(target, table, columns);
  try {
    RunWithMovingBar(target, progress, from, upTo, workPerRow * kRowsPerRestoreStep, [&] {
      target.Execute(QStringLiteral("insert into main.\"%1\" (%2) select %2 from %3.\"%1\" "
                                    "not indexed")
                         .arg(table, Quoted(columns), kChosen));
    });
  } catch (const DbError&) {
    const int cause = sqlite3_errcode(target.Handle());
    if (cause != SQLITE_CONSTRAINT && cause != SQLITE_MISMATCH) throw;
    CopyRowByRow(source, target, table, columns);
  }
}

// Empty when every value of the rebuilt table fits its column: a number (or
// an empty text) in a numeric column, no binary value anywhere; else which
// column holds one that does not. The bar moves from `from` towards `upTo`
// as the table is read.
QString UnfitColumn(Connection& rebuilt, const QString& table, ProgressSink& progress, int from,
                    int upTo) {
  Query q(&rebuilt);
  q.SetSQL(QStringLiteral("select name, type from pragma_table_info(:t)"));
  q.SetParam(QStringLiteral("t"), table);
  q.Open();
  QStringList cases;  // "when <the value does not fit> then '<column>'"
  // SQLite's steps for a row, at most: eight a numeric column, three another.
  qint64 workPerRow = 2;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString name = q.AsString(QStringLiteral("name"));
    const QString type = q.AsString(QStringLiteral("type")).toLower();
    const bool numeric = type == QLatin1String("real") || type.startsWith(QLatin1String("int"));
    const QString unfit = numeric ? QStringLiteral(
                                        "typeof(\"%1\")='blob' or "
                                        "(typeof(\"%1\")='text' and \"%1\"<>'')")
                                  : QStringLiteral("typeof(\"%1\")='blob'");
    cases << QStringLiteral("when %1 then '%2'").arg(unfit.arg(name), name);
    workPerRow += numeric ? 8 : 3;
  }
  if (cases.isEmpty()) return {};
  QString column;
  RunWithMovingBar(rebuilt, progress, from, upTo, workPerRow * kRowsPerRestoreStep, [&] {
    column = rebuilt
                 .Scalar(QStringLiteral("select c from (select case %1 end as c from "
                                        "main.\"%2\") where c is not null limit 1")
                             .arg(cases.join(QLatin1Char(' ')), table))
                 .toString();
  });
  if (column.isEmpty()) return {};
  return QStringLiteral("所选文件的数据表 %1 的列 %2 中有不符合本系统数据类型的数据")
      .arg(table, column);
}

// The next key of a table with a growing key (iid) is the file's: a key freed
// by a delete stays unused, as in the file. The entries keep the file's order,
// so the copy's data reads as the file's.
void CopyKeySequences(Connection& source, Connection& rebuilt) {
  std::map<QString, qint64> keys;  // by table, in lower case
  {
    Query copied(&rebuilt);
    // A copy of no rows leaves its table a key of 0, as if it had none.
    copied.SetSQL(QStringLiteral("select name, seq from sqlite_sequence where seq>0"));
    copied.Open();
    for (copied.First(); !copied.Eof(); copied.Next())
      keys[copied.AsString(QStringLiteral("name")).toLower()] =
          copied.Value(QStringLiteral("seq")).toLongLong();
  }
  rebuilt.Execute(QStringLiteral("delete from sqlite_sequence"));
  const QString insert = QStringLiteral("insert into sqlite_sequence(name,seq) values(:t,:s)");
  if (source
          .Scalar(QStringLiteral("select count(*) from sqlite_master where "
                                 "type='table' and name='sqlite_sequence'"))
          .toInt() > 0) {
    Query file(&source);
    file.SetSQL(
        QStringLiteral("select lower(name) as name, max(seq) as seq from sqlite_sequence "
                       "where typeof(seq)='integer' and seq>=0 group by lower(name) "
                       "order by min(rowid)"));
    file.Open();
    for (file.First(); !file.Eof(); file.Next()) {
      const QString table = file.AsString(QStringLiteral("name"));
      const auto known = SchemaColumns().find(table);
      if (known == SchemaColumns().end() || !known->second.contains(QStringLiteral("iid")))
        continue;
      const auto copied = keys.find(table);
      const qint64 seq = file.Value(QStringLiteral("seq")).toLongLong();
      rebuilt.Execute(insert, {{QStringLiteral("t"), known->first},
                               {QStringLiteral("s"),
                                copied == keys.end() ? seq : std::max(seq, copied->second)}});
      if (copied != keys.end()) keys.erase(copied);
    }
  }
  for (const auto& [table, seq] : keys)
    rebuilt.Execute(insert, {{QStringLiteral("t"), SchemaColumns().find(table)->first},
                             {QStringLiteral("s"), seq}});
}

// The rebuild's steps for the file's table: about its rows (its last row id)
// in thousands, and one more.
int RestoreStepsOf(Connection& source, const QString& table) {
  try {
    return 1 + static_cast<int>(
                   source.Scalar(QStringLiteral("select max(rowid) from \"%1\"").arg(table))
                       .toLongLong() /
                   kRowsPerRestoreStep);
  } catch (const DbError&) {
    return 1;  // a table without row ids
  }
}

// Copies the planner's statistics of the file at from into the rebuilt file
// where the file's are whole (gathered by this version's start) and its index
// has the rebuilt index's columns: those are the figures of the same rows in
// the same order. A figure that counts more rows than its table can hold is
// left behind (the start then gathers it). False when the file has no whole
// figures.
bool CarryStatistics(Connection& from, Connection& rebuilt) {
  if (!StatisticsAreWhole(from) || !TableExists(from, QStringLiteral("sqlite_stat1"))) return false;
  static const QRegularExpression figures(QStringLiteral("^\\d+( \\d+)*$"));
  rebuilt.Execute(QStringLiteral("analyze sqlite_master"));  // makes sqlite_stat1
  Transaction t(rebuilt);
  for (const IndexOfTable& index : IndexesWithStatistics()) {
    const QString columns = IndexColumns(rebuilt, index.index);
    if (columns.isEmpty() || IndexColumns(from, index.index).compare(columns, Qt::CaseInsensitive))
      continue;
    const QString stat =
        from.Scalar(QStringLiteral("select stat from sqlite_stat1 where "
                                   "idx=:i collate nocase and typeof(stat)='text'"),
                    {{QStringLiteral("i"), index.index}})
            .toString();
    if (!figures.match(stat).hasMatch()) continue;
    const qint64 last =
        rebuilt.Scalar(QStringLiteral("select max(rowid) from %1").arg(index.table)).toLongLong();
    if (stat.section(QLatin1Char(' '), 0, 0).toLongLong() > last) continue;
    rebuilt.Execute(QStringLiteral("insert into sqlite_stat1(tbl,idx,stat) values(:t,:i,:s)"),
                    {{QStringLiteral("t"), index.table},
                     {QStringLiteral("i"), index.index},
                     {QStringLiteral("s"), stat}});
  }
  MarkStatisticsWhole(rebuilt);
  t.Commit();
  return true;
}

// The staging files are the restore's own and removed after it (or at the
// next start, should it be cut off): their writes need not reach the disk
// before the install reads them, and a large cache lets the index builds sort
// in memory on several threads.
void StageQuickly(Connection& staging) {
  staging.Execute(QStringLiteral("pragma synchronous=off"));
  staging.Execute(QStringLiteral("pragma cache_size=-262144"));  // 256 MB
  staging.Execute(QStringLiteral("pragma threads=4"));
}

// Builds a fresh database at target with the program's own tables and
// indexes, holding the values of every table and column the program knows
// from the checked file at source, with the planner's statistics the start
// would gather for it. Empty when done, else why not.
QString RebuildDatabase(const QString& source, const QString& target, ProgressSink& progress) {
  try {
    Connection from;
    from.Open(source);
    from.Execute(QStringLiteral("pragma cache_size=-65536"));
    Connection rebuilt;
    rebuilt.Create(target);
    StageQuickly(rebuilt);
    CreateTables(rebuilt);
    // Each table's rows take their steps twice on the bar: copied, then checked.
    std::map<QString, int> steps;
    int total = 0;
    for (const auto& [table, columns] : SchemaColumns())
      total += 2 * (steps[table] = RestoreStepsOf(from, table));
    progress.Stage(RestoreStageName(RestoreStage::Rebuild));
    progress.Start(total);
    // Attached only for the rows: the index builds ask for indexes by name,
    // and would find the chosen file's.
    rebuilt.Execute(QStringLiteral("attach database :f as %1").arg(kChosen),
                    {{QStringLiteral("f"), source}});
    {
      Transaction t(rebuilt);
      int done = 0;
      for (const auto& [table, columns] : SchemaColumns()) {
        CopyRows(from, rebuilt, table, columns, progress, done, done + steps[table]);
        done += steps[table];
        progress.Step(done);
        const QString unfit = UnfitColumn(rebuilt, table, progress, done, done + steps[table]);
        if (!unfit.isEmpty()) return unfit;
        done += steps[table];
        progress.Step(done);
      }
      CopyKeySequences(from, rebuilt);
      t.Commit();
    }
    rebuilt.Execute(QStringLiteral("detach database %1").arg(kChosen));
    progress.Finish();
    progress.Stage(RestoreStageName(RestoreStage::Indexes));
    // SQLite sorts an index's entries in runs the size of the cache, on its
    // helper threads once there are several: a small cache sorts a large
    // index in many runs at once, where a large one sorts it in one.
    rebuilt.Execute(QStringLiteral("pragma cache_size=-16384"));  // 16 MB
    try {
      CreateIndexes(rebuilt, progress);
    } catch (const DbError& e) {  // two operators of one code
      return QStringLiteral("所选文件的数据不符合本系统的数据格式：%1").arg(e.message());
    }
    // The windows that read by the planner's statistics are as quick right
    // after the restore as after a start: the file's whole figures come along
    // where they hold for the rebuilt indexes, and those the start would
    // gather are gathered. A file without whole figures gets them at the
    // next start, as it would have.
    progress.Stage(RestoreStageName(RestoreStage::Statistics));
    if (CarryStatistics(from, rebuilt))
      GatherStatistics(rebuilt, StatisticsToGather(rebuilt), progress);
    rebuilt.Close();
    from.Close();
    // Checked as the install will read it: from the file, not this
    // connection's cache of what it wrote.
    progress.Stage(RestoreStageName(RestoreStage::CheckRebuilt));
    progress.Start(0);
    Connection written;
    written.Open(target);
    if (!PassesCheck(written)) return QStringLiteral("恢复的数据未通过完整性检查");
    progress.Finish();
    return {};
  } catch (const DbError& e) {
    return e.message();
  }
}

QString TemporaryCopyPath(const QString& copy) { return copy + QStringLiteral(".part"); }

// Puts the finished copy at part under the name target: its data forced to
// disk first, so that the name never stands for bytes a power cut can take
// back, then the folder, so that the name itself is on disk. 0 when done,
// else the error number.
int RenameOnDisk(const QString& part, const QString& target) {
  FileSteps& steps = FileSteps::Get();
  if (const int error = steps.SyncFile(part)) return error;
  if (const int error = steps.Rename(part, target)) return error;
  return steps.SyncFolder(QFileInfo(target).absolutePath());
}

// Whether a finished copy must be on disk before it counts as made.
enum class Durability { Cached, OnDisk };

CopyResult CopyThroughSqlite(const QString& source, const QString& target, Durability durability,
                             ProgressSink& pages) {
  if (!QFileInfo(source).isFile()) return CopyResult::BadSource;
  sqlite3* src = nullptr;
  int read =
      sqlite3_open_v2(QFile::encodeName(source).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
  if (read == SQLITE_OK) {
    // Another program's lock is waited for as long as the program waits for one.
    sqlite3_busy_timeout(src, Connection::BusyLimitMs());
    read = sqlite3_exec(src, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
  }
  if (read != SQLITE_OK) {
    sqlite3_close(src);
    return (read & 0xFF) == SQLITE_BUSY ? CopyResult::Locked : CopyResult::BadSource;
  }
  const QString part = TemporaryCopyPath(target);
  RemoveWithJournal(part);
  // SQLite retries an open it cannot make read-write as read-only and then
  // reports the retry's cause (no such file) for a folder that takes no file:
  // the file is made here first, so the folder's own cause is the one told.
  if (const int error = FileSteps::Get().CreateFile(part)) {
    sqlite3_close(src);
    return WriteFailureOf(error);
  }
  sqlite3* dst = nullptr;
  CopyResult result = CopyResult::WriteFailed;
  int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &dst,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    // The temporary copy counts only once renamed, and the backup syncs it
    // before that: its own commit need not wait for the disk.
    sqlite3_exec(dst, "pragma synchronous=off", nullptr, nullptr, nullptr);
    if (sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main")) {
      rc = StepBackup(backup, pages);
      sqlite3_backup_finish(backup);
    } else {
      rc = sqlite3_errcode(dst);
    }
  }
  if (rc == SQLITE_DONE) {
    result = CopyResult::Ok;
  } else if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) {
    result = CopyResult::Locked;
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
  if (result == CopyResult::Ok) {
    const int error = durability == Durability::OnDisk ? RenameOnDisk(part, target)
                                                       : FileSteps::Get().Rename(part, target);
    if (error != 0) result = WriteFailureOf(error);
  }
  if (result != CopyResult::Ok) RemoveWithJournal(part);
  return result;
}

// The automatic folder, made one level deep when it is missing. A folder
// whose parent is missing (a drive not mounted, a disk taken out) or a file of
// that name takes no copy.
CopyResult MakeAutoBackupFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return CopyResult::Ok;
  const int error = FileSteps::Get().MakeFolder(folder);
  if (error == 0) return CopyResult::Ok;
  return error == EEXIST ? CopyResult::FolderMissing : WriteFailureOf(error);
}

// Removes the automatic copies beyond the newest kKeptAutoBackups.
void PruneAutoBackups(const QString& folder) {
  static const QRegularExpression automatic(QStringLiteral("^\\d{10}djdb\\.mdb$"));
  QStringList copies;
  for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name))
    if (automatic.match(name).hasMatch()) copies << name;
  // The names begin with the hour, so their order is the copies' age.
  for (qsizetype i = 0; i + kKeptAutoBackups < copies.size(); ++i)
    FileSteps::Get().Remove(QDir(folder).filePath(copies[i]));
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
    case CopyResult::Locked:
      return QStringLiteral("数据库正被另一个程序使用");
    case CopyResult::WriteFailed:
      break;
  }
  return QStringLiteral("文件写入失败");
}

CopyResult CopyDatabase(const QString& source, const QString& target, ProgressSink& pages) {
  return CopyThroughSqlite(source, target, Durability::Cached, pages);
}

CopyResult BackupDatabase(const QString& source, const QString& target, ProgressSink& pages) {
  return CopyThroughSqlite(source, target, Durability::OnDisk, pages);
}

QString SystemDatabaseFault(const QString& path) {
  try {
    Connection conn;
    conn.Open(path);
    if (!PassesCheck(conn)) return QStringLiteral("所选文件已损坏（完整性检查未通过）");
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
  if (const CopyResult made = MakeAutoBackupFolder(folder); made != CopyResult::Ok) return made;
  const QString target = QDir(folder).filePath(AutoBackupName(now));
  const QString part = TemporaryCopyPath(target);
  FileSteps& steps = FileSteps::Get();
  int error = steps.CopyBytes(database, part);
  if (error == 0) error = RenameOnDisk(part, target);
  if (error != 0) {
    steps.Remove(part);  // gone already when the rename was done
    return WriteFailureOf(error);
  }
  // Only a copy that is on disk under its name may take the place of the oldest.
  PruneAutoBackups(folder);
  return CopyResult::Ok;
}

void TidyAutoBackups(const QString& folder) {
  static const QRegularExpression temporary(QStringLiteral("^\\d{10}djdb\\.mdb\\.part$"));
  for (const QString& name : QDir(folder).entryList(QDir::Files))
    if (temporary.match(name).hasMatch()) FileSteps::Get().Remove(QDir(folder).filePath(name));
  PruneAutoBackups(folder);
}

QString DefaultBackupFolder() { return ProgramFolder() + QStringLiteral("backup"); }

void TidyBackupFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return;
  RemoveWithJournal(TemporaryCopyPath(QDir(folder.trimmed()).filePath(kBackupFileName)));
}

bool IsDatabaseFolder(const QString& folder) {
  if (folder.trimmed().isEmpty()) return false;
  const QString dat = ProgramFolder() + QStringLiteral("dat");
  if (CleanFolder(folder).compare(CleanFolder(dat), Qt::CaseInsensitive) == 0) return true;
  // The same folder under another name (a link).
  const QString canonical = QFileInfo(folder.trimmed()).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(dat).canonicalFilePath();
}

namespace {

// Copies, checks and rebuilds the chosen file into the staging files; Ok when
// the rebuilt database is ready to be swapped in.
RestoreOutcome StageRestore(const QString& source, ProgressSink& progress) {
  // A private copy: the chosen file cannot change between the checks and the rebuild.
  progress.Stage(RestoreStageName(RestoreStage::Copy));
  const CopyResult copied = CopyDatabase(source, SourceCopyPath(), progress);
  if (copied == CopyResult::BadSource)
    return {RestoreResult::NotSystemDatabase, CopyFailureCause(copied)};
  if (copied != CopyResult::Ok) return {RestoreResult::Failed, CopyFailureCause(copied)};
  progress.Stage(RestoreStageName(RestoreStage::Check));
  progress.Start(0);
  QString cause = SystemDatabaseFault(SourceCopyPath());
  if (cause.isEmpty()) {
    progress.Finish();
    cause = RebuildDatabase(SourceCopyPath(), RebuiltPath(), progress);
  }
  if (!cause.isEmpty()) return {RestoreResult::NotSystemDatabase, cause};
  return {RestoreResult::Ok, {}};
}

}  // namespace

QString RestoreStageName(RestoreStage stage) {
  switch (stage) {
    case RestoreStage::Copy:
      return QStringLiteral("正在复制所选文件");
    case RestoreStage::Check:
      return QStringLiteral("正在检查所选文件");
    case RestoreStage::Rebuild:
      return QStringLiteral("正在重建数据");
    case RestoreStage::Indexes:
      return QStringLiteral("正在建立索引");
    case RestoreStage::Statistics:
      return QStringLiteral("正在收集统计信息");
    case RestoreStage::CheckRebuilt:
      return QStringLiteral("正在检查重建的数据");
    case RestoreStage::Install:
      break;
  }
  return QStringLiteral("正在写入数据库");
}

RestoreOutcome RestoreDatabase(Connection& conn, const QString& source, ProgressSink& progress) {
  // Restoring the database from itself would only rebuild it: refused, so the
  // user does not take it for a restored backup.
  const QString live = QFileInfo(DatabasePath()).canonicalFilePath();
  if (!live.isEmpty() && QFileInfo(source).canonicalFilePath() == live)
    return {RestoreResult::Failed,
            QStringLiteral("所选文件就是正在使用的数据库文件，不能用它恢复！")};
  RemoveStagingFiles();
  // The staging files go whatever ends the restore, a sink that throws included.
  const auto tidy = qScopeGuard([] { RemoveStagingFiles(); });
  RestoreOutcome outcome = StageRestore(source, progress);
  if (outcome.result == RestoreResult::Ok) {
    progress.Stage(RestoreStageName(RestoreStage::Install));
    try {
      conn.RestoreFrom(RebuiltPath(), progress);
    } catch (const DbError& e) {
      outcome = {RestoreResult::Failed, e.message(), e.Locked()};
    }
  }
  if (outcome.result == RestoreResult::Ok) {
    try {
      EnsureSchema(conn);  // takes the file out of WAL mode should it still be in it
    } catch (const DbError&) {
      // The data is in place all the same.
    }
  }
  return outcome;
}

void RemoveStagingFiles() {
  const QFileInfo database(DatabasePath());
  const QDir folder = database.absoluteDir();
  const QStringList staging{database.fileName() + QStringLiteral(".restore*")};
  for (const QString& name : folder.entryList(staging, QDir::Files | QDir::Hidden | QDir::System))
    QFile::remove(folder.filePath(name));
}
