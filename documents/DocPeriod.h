// How a statement reads the rows of a typed period. A period that leaves out
// few of the table's rows (2016-2026 over ten years, 2000-2030) is read as the
// cleared dates are: in the list's or the groups' own order, the dates tested
// on each row, so its first screen comes as soon as theirs; through the date
// index, that order would be sorted over every row of the period first. A
// period holding many rows that leaves out many (a year in the middle of ten)
// is read in the list's order too, from the first to the last key the
// period's rows hold: those keys are found a day at a time in the date index,
// which carries the key right after the date, so the read seeks to the
// period's part of the list. Any other period (a day, a month) is read through
// its date index, only its own rows sorted, unless it holds very many and an
// index of the groups' order holds the date (a summary's): it is then read in
// that order as the cleared dates are. The rows are the same either way: only
// the plan differs.
#pragma once

#include "documents/DocFilter.h"

class Connection;

// The rows outside the period a read in the table's own order may step over
// before its first screen (each a few microseconds): fewer than this, and the
// period is read as the cleared dates are. Tests set it to read a small
// fixture either way (0: never so).
int FewOutsidePeriod();
void SetFewOutsidePeriod(int rows);

// The rows in the period from which sorting them costs more than reading the
// list's order from the period's first key: so many or more, and the period
// is read from its first key where the date index carries the key; five
// times as many, in an index of the order that holds the date. Tests set it
// (0: always so where it can; INT_MAX: never).
int ManyInPeriod();
void SetManyInPeriod(int rows);

// The conditions a statement over table in order ("ddbh", "xsdh,iid") reads
// the period with: c itself where the period is read through the date index
// (DatedTable names it); else the same conditions with the bounds written
// "+drq>= :rq0" (the planner then takes no index for them), nothing named to
// read them by and, read from the period's first key, "ddbh>= :rqlo and
// ddbh<= :rqhi" added, which every row of the period meets. The rows outside
// and inside are counted through the date index, each up to its limit.
DocConditions PeriodRead(Connection& conn, const QString& table, const DocConditions& c,
                         const QString& order);
