// Figures a floor above keeps summed per group and day beside the table they
// sum (the salesmen's sales of each day): a summary whose first screen is
// every group then adds up a few thousand days, not years of documents.
// Triggers on the table keep the sums: every insert, delete and change of a
// key, the date or a summed column sums that group's day again from the
// table, so the kept sums are always what the table's rows give, whatever
// program or statement wrote them; a REPLACE, whose deleted row fires no
// trigger, has the day of the row it replaced noted before it writes and
// summed again after. A change of no such column (nor of the row id, iid)
// fires none, so a tool without the program's collation may write it.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Connection;
class IndexBar;
class ProgressSink;

struct DeclaredDaySums {
  QString table;  // "dd_ckhzb"
  QString name;   // "dd_ckhzb_ywy_days"
  // What reads them, as the start names them where it makes them again.
  QString caption;  // "业务员销售汇总"
  // The group's columns, compared as the table compares them (a salesman's
  // name in either letter case is one group), then the day: a row per
  // distinct value of each, so a period's condition on the day column means
  // the same on the kept rows as on the table's.
  QStringList keys;  // {"ywy"}
  QString day;       // "drq"
  // Each sum's column and the expression over the table it sums.
  std::vector<std::pair<QString, QString>> figures;  // {"expr1002", "je-thje"}
  // The table's columns the figures read: a change of any sums the day again.
  QStringList read;
};

// Registers kept sums; registered again under its name replaces them.
void RegisterDaySums(const DeclaredDaySums& sums);
// Every registered one in the order registered (none is fine).
const std::vector<DeclaredDaySums>& DeclaredDaySumsList();

// The tables of kept sums in the file: the sums, and the days a write's
// trigger noted for the trigger after it.
QStringList DaySumsTables(const DeclaredDaySums& sums);
// The kept sums' index: the keys, the day, the sums.
QString DaySumsIndex(const DeclaredDaySums& sums);

// The statements a trigger sums one group's day again with: the kept row
// goes, and comes back, summed from the table, while the table has any of
// that day. The group and day come from row ("new." or "old." in a trigger,
// ":" for parameters named after the columns).
QStringList SumDayAgain(const DeclaredDaySums& sums, const QString& row);

// The other statements the triggers run, a row's values as parameters named
// after its columns, and the check's two reads.
struct DaySumsStatements {
  QString noteReplaced;     // the day of the row a write will replace, noted
  QStringList sumDueAgain;  // the noted days summed again, the notes gone
  QString tableSums;        // the table's sums by group and day, in order
  QString keptSums;         // the kept rows, in the same order
};
DaySumsStatements StatementsOf(const DeclaredDaySums& sums);

// Whether the file holds every declared one's table, index and triggers as
// this version makes them.
bool DaySumsAreCurrent(Connection& conn);
// The steps of an index bar EnsureDaySums takes on this file: a pass over
// its table's rows for each one it would make.
int DaySumsSteps(Connection& conn);
// Makes every declared one the file lacks or holds otherwise, its rows summed
// from its table (the table's index on keys and day makes that one pass in
// order), the bar moving within the pass. In the caller's transaction.
void EnsureDaySums(Connection& conn, IndexBar& bar);
// Whether the kept rows of a current one are its table's sums, group by group
// (a tool's write the triggers did not see, a row changed by hand): one pass
// over the table's index and one over the kept rows, both in the groups'
// order, stopping at the first that differs; a step a hundred kept rows.
// A sum differs where it parts from the table's by more than two sums of the
// same terms can part (a tool's triggers add with SQLite's sum(), the program
// with its compensated one): a cent does, a floating-point tail does not.
bool DaySumsMatchTheirTable(Connection& conn, const DeclaredDaySums& sums, ProgressSink& progress);
// Makes one again from its table, in a transaction of its own.
void RemakeDaySums(Connection& conn, const DeclaredDaySums& sums, ProgressSink& progress);
