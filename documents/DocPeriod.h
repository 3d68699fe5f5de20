// How a statement reads the rows of a typed period. A period that leaves out
// few of the table's rows (2016-2026 over ten years, 2000-2030) is read as the
// cleared dates are: in the list's or the groups' own order, the dates tested
// on each row, so its first screen comes as soon as theirs; through the date
// index, that order would be sorted over every row of the period first. Any
// other period (a day, a month, a year) is read through its date index, only
// its own rows sorted. The rows are the same either way: only the plan differs.
#pragma once

#include "documents/DocFilter.h"

class Connection;

// The rows outside the period a read in the table's own order may step over
// before its first screen (each a few microseconds): fewer than this, and the
// period is read as the cleared dates are. Tests set it to read a small
// fixture either way (0: always through the date index).
int FewOutsidePeriod();
void SetFewOutsidePeriod(int rows);

// The conditions a statement over table reads the period with: c itself where
// the period is read through the date index (DatedTable names it); else the
// same conditions with the bounds written "+drq>= :rq0" (the planner then
// takes no index for them) and nothing named to read them by. The rows
// outside are counted through the date index, each side at most up to the limit.
DocConditions PeriodRead(Connection& conn, const QString& table, const DocConditions& c);
