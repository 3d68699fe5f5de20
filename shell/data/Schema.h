// The database's table definitions and the seed rows of a fresh database.
#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Creates every table, index and seed row on an empty database.
void CreateSchema(Connection& conn);
// Adds the tables, columns and indexes a database made by an earlier version
// lacks (the first start on a large file takes a while, once for the indexes).
void EnsureSchema(Connection& conn);
// Creates a fresh database file at path (which must not exist yet).
void CreateDatabase(const QString& path);
// Names of every table of the system.
QStringList TableNames();
