// Copies of the database file: the automatic copy at exit, the backup and
// the restore. A copy is read through SQLite (consistent even while the
// program's connection is open), written beside its target and renamed over
// it, so a failure never leaves a half-written file under the target's name.
#pragma once

#include <QDateTime>
#include <QString>

class Connection;

enum class CopyResult { Ok, BadSource, WriteFailed };

// Copies the database at source to target, replacing a file of that name.
CopyResult CopyDatabase(const QString& source, const QString& target);

// True when path is an intact SQLite database holding every table of the system.
bool IsSystemDatabase(const QString& path);

// The automatic copy's file name for the hour of now: "yyyyMMddHH" + "djdb.mdb".
QString AutoBackupName(const QDateTime& now);

// How many automatic copies a backup folder keeps.
inline constexpr int kKeptAutoBackups = 30;

// The automatic copy at exit, taken while no connection is open: a plain copy
// of the file under the hour's name (replacing that hour's earlier copy), then
// the automatic copies of the folder beyond the newest kKeptAutoBackups are
// removed. Other files in the folder are never touched.
CopyResult AutoBackupCopy(const QString& database, const QString& folder, const QDateTime& now);

// True when folder names the database's own folder <program folder>dat, in any
// letter case, with or without a trailing separator or surrounding blanks.
bool IsDatabaseFolder(const QString& folder);

enum class RestoreResult { Ok, NotSystemDatabase, Failed };

// Replaces the database by the database at source. The source is copied
// beside the database and checked first; only a good copy is renamed over the
// database. conn is closed for the swap and open again afterwards, on the new
// file or, after any failure, on the database as it was.
RestoreResult RestoreDatabase(Connection& conn, const QString& source);
