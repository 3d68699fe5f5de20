// A bar that moves within one long statement (an index built over millions of
// rows, an analyze of it), which would otherwise stand still until it ends.
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class Connection;
class ProgressSink;

// Runs statement with the bar moving from `from` towards `upTo` as SQLite
// works through it: a step of the bar every `workPerStep` of the connection's
// virtual machine steps (the caller's estimate of the statement's work, over
// the bar's share of it). The bar stops short of upTo: the caller steps there
// once the statement ends. A sink that throws ends the statement, and its
// exception is the one the run throws. The bar watches the connection's steps
// while the run lasts (Connection::StepWatch).
void RunWithMovingBar(Connection& conn, ProgressSink& bar, int from, int upTo, qint64 workPerStep,
                      const std::function<void()>& statement);

// Runs statement (reads whose rows come long after they start: a count over
// a grouped select, a read that sorts the whole list first) with the bar
// stepped at at() as SQLite works through it, so its window is painted and
// its 停止 heard between the rows as well. A sink that throws ends the
// statement, as above.
void RunHeedingBar(Connection& conn, ProgressSink& bar, const std::function<int()>& at,
                   const std::function<void()>& statement);

// Runs statement (an update or an insert of many rows) with the bar at the
// number of rows it has written so far, up to one short of total: a bar over
// the rows themselves, where their count is known. A sink that throws ends
// the statement, as above.
void RunCountingRows(Connection& conn, ProgressSink& bar, int total,
                     const std::function<void()>& statement);

// Empties table (one of ours, keyed by iid) in `parts` deletes by key range,
// the bar stepping from 1 to parts as each ends: SQLite frees a table emptied
// whole without a step of its machine, so neither a bar nor a paint would
// come until the end. Run inside the caller's transaction, it is as much one
// change as a plain delete.
void ClearInParts(Connection& conn, const QString& table, ProgressSink& bar, int parts);
