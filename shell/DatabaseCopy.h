// Copies of the database file: the automatic copy at exit, the backup and
// the restore. A copy is read through SQLite (consistent even while the
// program's connection is open), written beside its target and renamed over
// it, so a failure never leaves a half-written file under the target's name.
#pragma once

#include <QDateTime>
#include <QString>

#include "platform/db/Progress.h"

class Connection;

// Why a copy failed, as far as the system can tell.
// Locked: another program held the source longer than the program's busy limit.
enum class CopyResult { Ok, BadSource, DiskFull, NoPermission, FolderMissing, WriteFailed, Locked };

// Copies the database at source to target, replacing a file of that name;
// pages is told the pages copied so far.
CopyResult CopyDatabase(const QString& source, const QString& target,
                        ProgressSink& pages = NoProgress());

// The backup: CopyDatabase, with the copy on disk before it reports success.
// Its data is synced before it takes target's name (a copy that could not be
// synced leaves an earlier file of that name as it was), the folder after.
CopyResult BackupDatabase(const QString& source, const QString& target,
                          ProgressSink& pages = NoProgress());

// The backup window's copy in the folder the user chose.
inline const QString kBackupFileName = QStringLiteral("djdb.mdb");

// The backup folder of the program folder (<program folder>backup): the
// backup window's default and the automatic copy's when none is set.
QString DefaultBackupFolder();

// What a backup cut off part-way (the program killed) leaves in folder: its
// temporary copy and that copy's journal. Removes both; run at start for the
// folders the settings name and by the backup window for the folder it uses.
void TidyBackupFolder(const QString& folder);

// The cause of a failed write, from the system's error number.
CopyResult WriteFailureOf(int error);

// A failed copy's cause in words ("磁盘空间不足", ...).
QString CopyFailureCause(CopyResult cause);

// Empty when path is an intact SQLite database of this system: the integrity
// check passes, every table of the schema is there with every one of its
// columns, and at least one operator can log in. Otherwise what is wrong.
QString SystemDatabaseFault(const QString& path);
bool IsSystemDatabase(const QString& path);

// The automatic copy's file name for the hour of now: "yyyyMMddHH" + "djdb.mdb".
QString AutoBackupName(const QDateTime& now);

// How many automatic copies a backup folder keeps.
inline constexpr int kKeptAutoBackups = 30;

// The automatic copy at exit, taken while no connection is open: the folder
// made one level deep when missing (FolderMissing when it cannot be: its
// parent is missing, or a file holds its name); the file's
// bytes copied in the kernel, as cp does, under a temporary name; its data
// synced, then renamed to the hour's name (replacing that hour's earlier
// copy), then the folder synced. Only then are the automatic copies of the
// folder beyond the newest kKeptAutoBackups removed, so a power cut never
// leaves a good copy pruned for one the disk does not hold. A step that fails
// removes nothing but the temporary file. Other files in the folder are never
// touched.
CopyResult AutoBackupCopy(const QString& database, const QString& folder, const QDateTime& now);

// What an exit copy cut off leaves in the automatic backup folder: its
// temporary file, or copies beyond kKeptAutoBackups when it was stopped
// between the rename and the pruning. Run at start; removes both.
void TidyAutoBackups(const QString& folder);

// True when folder names the database's own folder <program folder>dat, in any
// letter case, with or without a trailing separator or surrounding blanks.
bool IsDatabaseFolder(const QString& folder);

enum class RestoreResult { Ok, NotSystemDatabase, Failed };

struct RestoreOutcome {
  RestoreResult result = RestoreResult::Failed;
  QString cause;           // why it was refused, in words; empty when Ok
  bool lockedOut = false;  // another program held the database longer than the busy limit
};

// Replaces the database's content by the data of the database at source. The
// source is copied beside the database and checked (SystemDatabaseFault);
// then a fresh database is built with the program's own tables, indexes and
// journal mode, and the rows of every table and column the program knows are
// copied into it as values, in one transaction. Nothing else of the file
// comes along: no trigger, view, index, check, collation or table of its own.
// Rows that don't fit the program's columns refuse the file with their cause.
// The planner's statistics are gathered in it as the start gathers them, so
// the windows are as quick right after the restore as after a start.
// The rebuilt database, checked once more, is then written into the database
// through conn, in one SQLite transaction under SQLite's locks, so another
// process that holds the database makes the restore fail and leaves the
// database as it was. conn stays open. The staging files are removed before
// and after.
// The progress sink is told each stage by name (RestoreStageName) before its
// steps: its pages, rows, indexes or statistics; a check counts none.
RestoreOutcome RestoreDatabase(Connection& conn, const QString& source,
                               ProgressSink& progress = NoProgress());

// The stages of a restore, in their order.
enum class RestoreStage { Copy, Check, Rebuild, Indexes, Statistics, CheckRebuilt, Install };
inline constexpr RestoreStage kRestoreStages[] = {
    RestoreStage::Copy,    RestoreStage::Check,      RestoreStage::Rebuild,
    RestoreStage::Indexes, RestoreStage::Statistics, RestoreStage::CheckRebuilt,
    RestoreStage::Install};
// What the restore's window says of the stage ("正在检查所选文件").
QString RestoreStageName(RestoreStage stage);

// Removes the staging files of a restore beside the database (the names
// beginning with the database's name and ".restore": copies, journals, logs).
// Run at start, while no other program uses the folder, and by every restore.
void RemoveStagingFiles();
