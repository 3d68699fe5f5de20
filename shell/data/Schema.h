// The database's table definitions and the seed rows of a fresh database.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Progress.h"

class Connection;

// Every function that makes, checks or lists indexes reads those the floors
// above declared (DeclaredIndexes.h) and throws a DbError when none has.

// Creates every table, index and seed row on an empty database.
void CreateSchema(Connection& conn);
// The two parts of CreateSchema without the seed rows: every table, then every
// index (a restore fills the tables in between, which is quicker), a step per
// index made.
void CreateTables(Connection& conn);
void CreateIndexes(Connection& conn, ProgressSink& progress = NoProgress());
// The indexes of one table: a build that empties and refills a work table
// drops them first and makes them again after its last row, in the same
// transaction, so the file is never without them.
// progress: a bar over the table's rows for each index built (IndexBar).
void DropTableIndexes(Connection& conn, const QString& table);
void CreateTableIndexes(Connection& conn, const QString& table,
                        ProgressSink& progress = NoProgress());
// Adds the tables, columns and indexes a database made by an earlier version
// lacks (the first start on a large file takes a while, once for the indexes),
// and leaves the file in the rollback-journal mode the program uses. One
// transaction: a run cut off (the program killed) leaves the file as it was
// and the next start does it again. Reports a step per table.
void EnsureSchema(Connection& conn, ProgressSink& progress = NoProgress());
// True when the file has every table, column and index (EnsureSchema then has
// nothing to build).
bool SchemaIsCurrent(Connection& conn);
// An index and the table it is on.
struct IndexOfTable {
  QString table;
  QString index;
};
// The indexes whose reads rely on the planner's statistics: the declared ones
// read by their distinct leading columns (the headers' party indexes, the
// goods-first summary indexes), which SQLite reads skipping each one's other
// entries only when their statistics tell that the entries repeat, and the
// indexes of those tables that lead with the same column (without statistics
// of their own the planner would take them blindly for the same lookups). No
// other index has any.
std::vector<IndexOfTable> IndexesWithStatistics();
// A table and columns of it ("drq,ddsl,ddje").
struct TableColumns {
  QString table;
  QString columns;
};
// The document headers, each with its date index's columns: the date and the
// figures a list totals, riding along.
std::vector<TableColumns> HeaderDateIndexes();
// The table as a statement names it to be read through its index on column
// whatever the planner's statistics say: "dd_ckmxb indexed by ix_dd_ckmxb_drq".
QString ThroughIndexOn(const QString& table, const QString& column);
// The columns of an index as "a,b,c"; empty when there is no such index.
QString IndexColumns(Connection& conn, const QString& index);
// Whether the file has a table of that name (any letter case).
bool TableExists(Connection& conn, const QString& name);
// Creates a fresh database file at path (which must not exist yet).
void CreateDatabase(const QString& path);
// Names of every table of the system.
QStringList TableNames();
// A column's definition as every table that has it declares it
// ("ywy text collate gbk_nocase", "drq text").
QString ColumnDefinition(const QString& column);
