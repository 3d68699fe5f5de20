// Figures a floor above keeps summed per group and day beside the table they
// sum (the salesmen's sales of each day): a summary whose first screen is
// every group then adds up a few thousand days, not years of documents.
// Triggers on the table keep the sums: every insert, delete and change of a
// key, the date or a summed column sums that group's day again from the
// table, so the kept sums are always what the table's rows give, whatever
// program or statement wrote them.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class Connection;
class IndexBar;

struct DeclaredDaySums {
  QString table;  // "dd_ckhzb"
  QString name;   // "dd_ckhzb_ywy_days"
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

// The kept sums' index: the keys, the day, the sums.
QString DaySumsIndex(const DeclaredDaySums& sums);

// The statements a trigger sums one group's day again with: the kept row
// goes, and comes back, summed from the table, while the table has any of
// that day. The group and day come from row ("new." or "old." in a trigger,
// ":" for parameters named after the columns).
QStringList SumDayAgain(const DeclaredDaySums& sums, const QString& row);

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
