// The bar of a run that builds or analyzes indexes (a start that upgrades a
// file, a restore's rebuild): each index takes its table's rows in thousands,
// as its build or analyze reads every row, and the bar moves within it.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class Connection;
class ProgressSink;

class IndexBar {
 public:
  explicit IndexBar(ProgressSink& bar) : bar_(bar) {}
  // The steps one index of table takes.
  static int StepsOf(Connection& conn, const QString& table);
  // Runs create, the build of an index of table over columns ("a,b,c"), or
  // a statement that reads them as a build does (the kept sums' fill).
  void Build(Connection& conn, const QString& table, const QString& columns, const QString& create);
  // Runs analyze, the statistics of an index of table over columns.
  void Analyze(Connection& conn, const QString& table, const QString& columns,
               const QString& analyze);
  // A step of work counted apart from the indexes (a table made, a column added).
  void Step();

 private:
  void Run(Connection& conn, const QString& table, qint64 workPerRow, const QString& sql);

  ProgressSink& bar_;
  int done_ = 0;
};

// SQLite's steps for each row a statement copies into the given columns of
// table (`insert into table (columns) select columns from ...`), to move a
// bar within it.
qint64 RowCopyWork(Connection& conn, const QString& table, const QStringList& columns);
