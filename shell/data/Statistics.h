// The planner's statistics (sqlite_stat1). Only the indexes whose reads rely
// on them have any (IndexesWithStatistics), and those are gathered whole, so
// their figures per key are the file's: a sample of an index in key order
// sees the first few keys only, and one goods item with a thousand lines at
// the start of the goods index told the planner every goods item had as many.
// A statement whose plan must hold whatever the figures say names its index.
#pragma once

#include <vector>

#include "platform/db/Progress.h"
#include "shell/data/Schema.h"

class Connection;

// The indexes the start gathers statistics for: those a file with rows in
// their table lacks, those whose table has grown beyond twice the rows they
// counted (so the planner never takes a table of millions for the few rows it
// held when they were gathered), and every one on a file whose statistics an
// earlier version sampled. Reads the recorded figures and each table's last
// row id; a table's rows are counted only where its row ids leave it open.
std::vector<IndexOfTable> StatisticsToGather(Connection& conn);

// Gathers the statistics of those indexes whole, one step per index, in one
// transaction; on a file an earlier version sampled, every recorded figure is
// dropped first, and the file is marked as holding whole ones.
void GatherStatistics(Connection& conn, const std::vector<IndexOfTable>& indexes,
                      ProgressSink& progress = NoProgress());

// Whether the file's figures were gathered whole by this version's start.
bool StatisticsAreWhole(Connection& conn);
// Marks the file as holding whole figures (a restore that carried a file's over).
void MarkStatisticsWhole(Connection& conn);
