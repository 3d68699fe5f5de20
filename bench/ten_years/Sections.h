// The sections of the ten-years benchmark, each printing its own table
// (bench/README.md says what each measures and its targets).
#pragma once

#include <QString>

class Connection;

namespace bench {

// Openings.cpp: every window of the menu opened and painted, then 查询 in it;
// every kind's editor from 修改, and the pickers from the editor.
void Windows();
void EditorsAndPickers();

// DatesCleared.cpp: the lists and queries with their dates cleared (the
// summaries alone with summariesOnly), with a party text, and the totals
// that follow their first rows.
void DatesCleared(bool summariesOnly);
void PartyTexts();
void TotalsFollow();

// TypedPeriods.cpp: the typed periods in every window with a period
// (throughDateIndex: every period read through its date index, as before);
// the batch windows' periods, ticks and 全选.
void TypedPeriods(bool throughDateIndex);
void BatchWindows();

// FarRows.cpp: the end and the middle of the longest lists, a summary's far
// groups, the per-goods detail of the busiest goods item.
void ListEnds();
void SummaryFarRows();
void GoodsMovementOfTheBusiestItem();

// Documents.cpp: saves through the editor beside the store's, a save while
// another window counts, deletes through the list, conversions, the delivery
// progress query after its conversion.
void Saves(int lines);
void SaveBesideCount(int lines);
void Deletes();
void Conversions();
void ProgressReturn();

// SortAndFind.cpp: 订单明细查询 over every date sorted by 型号规格 to the end of its
// work, and 查找 to its last row, sorted and unsorted (writes: run on a copy).
void SortAndFind();

// Builds.cpp: the statement and stock builds and prints (the stores).
void Builds();
void StatementBuilds();

// WholeLists.cpp: exports, prints and batch actions over every date, and
// what shows through their waits.
void ExportsOverEveryDate();
void WholeListPrints();
void WaitsOverEveryDate();

// StartAndFile.cpp: the file's copies, restore, starts and exit.
void BackupAndRestore(Connection& conn);
void ExitCopy(const QString& database);
void StartAndExit(const QString& folder);
void UpgradeStart(const QString& folder);
void FirstStart(const QString& folder);
// What the start built and the indexes the summaries and lists read in order.
void IndexSizes(double mbBefore, double upgradeMs);
// The child process of a start: the program's own start on a folder.
int ChildStart(int argc, char** argv);

}  // namespace bench
