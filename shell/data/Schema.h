// The database's table definitions and the seed rows of a fresh database.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Progress.h"

class Connection;

// Creates every table, index and seed row on an empty database.
void CreateSchema(Connection& conn);
// The two parts of CreateSchema without the seed rows: every table, then every
// index (a restore fills the tables in between, which is quicker).
void CreateTables(Connection& conn);
void CreateIndexes(Connection& conn);
// The indexes of one table: a build that empties and refills a work table
// drops them first and makes them again after its last row, in the same
// transaction, so the file is never without them.
void DropTableIndexes(Connection& conn, const QString& table);
void CreateTableIndexes(Connection& conn, const QString& table);
// Adds the tables, columns and indexes a database made by an earlier version
// lacks (the first start on a large file takes a while, once for the indexes),
// and leaves the file in the rollback-journal mode the program uses. One
// transaction: a run cut off (the program killed) leaves the file as it was
// and the next start does it again. Reports a step per table.
void EnsureSchema(Connection& conn, ProgressSink& progress = NoProgress());
// True when the file has every table, column and index (EnsureSchema then has
// nothing to build).
bool SchemaIsCurrent(Connection& conn);
// The start's step after EnsureSchema: the statistics a query relies on and a
// file with documents lacks (an index just built, a restored file) are
// gathered, sampled as the exit's refresh samples them: those of the headers'
// party index, whose distinct party combinations are read skipping each one's
// other entries only with them.
void GatherMissingStatistics(Connection& conn);
// Creates a fresh database file at path (which must not exist yet).
void CreateDatabase(const QString& path);
// Names of every table of the system.
QStringList TableNames();
