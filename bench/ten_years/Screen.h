// The program's windows as the benchmark meets them: opened from their menu
// items and painted, their query button, main grid and period fields found
// as a user finds them, and the totals that follow their first rows.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "bench/ten_years/Harness.h"

class DBGridEh;
class FollowingTotals;
class TDateEdit;

namespace bench {

// The date back days from today, as typed.
QString Day(int back);

// A window of a menu item, created, shown and painted.
QWidget* OpenWindow(const QString& item);
void CloseWindow(QWidget*& w);
// The window's query button ("查询", "统计", "查询统计"), the first shown.
QAbstractButton* QueryButton(QWidget* w);
// The first shown button of a window whose caption holds text.
QAbstractButton* ButtonWith(QWidget* w, const QString& text);
// The window's largest grid: the one its query fills.
DBGridEh* MainGrid(QWidget* w);
// The period fields, when the window has a from and a to date.
std::vector<TDateEdit*> DateFields(QWidget* w);

// The menu items of every window, in menu order, with their kind: master,
// list, batch, query or system.
struct Item {
  const char* item;
  const char* group;
};
extern const std::vector<Item> kWindows;
// Whether a window is a list, a batch window or a query (one with a period).
bool HasPeriod(const Item& item);
// The windows the sections run: every one, or those whose menu items
// ZV_BENCH_WINDOWS names ("s_ywyhz,s_ddwjcx").
bool Chosen(const Item& item);
// The window's caption and menu item, "客户管理 (s_khgl)".
QString Title(const QString& item);
// Every chosen list, batch window and query (a window with a period), opened
// and painted, given to step with its title, then closed. A database error
// or refusal in one window is a row of the table, and the next one goes on.
void ForEachWindowWithPeriod(
    const std::function<void(QWidget* w, const Item& item, const QString& title)>& step);

// The windows whose totals sum every line of the years with their dates
// cleared: the line queries, the progress queries, the goods statements and
// the summaries with totals panels.
extern const std::vector<const char*> kTotalsWindows;

// Handles events until the window's totals have arrived in their places.
void WaitForTotals(FollowingTotals* totals);

// A window of a menu item with its period fields cleared (every date), its
// query button, its main grid and the totals that follow its first rows.
struct OverEveryDate {
  QWidget* window = nullptr;
  QAbstractButton* query = nullptr;
  DBGridEh* grid = nullptr;
  FollowingTotals* totals = nullptr;  // none in a window without
};
// Opened and painted; nullopt, the window closed, where it has no query
// button or grid.
std::optional<OverEveryDate> OpenOverEveryDate(const QString& item);

// A query whose totals follow its first rows: show runs it until the first
// rows are painted; the totals are counting, wait waits for them, painted
// paints them, raw times their statements alone.
struct FollowingQuery {
  std::function<void()> show;
  std::function<bool()> counting;
  std::function<void()> wait;
  std::function<void()> painted;
  std::function<double()> raw;
};
struct FirstRows {
  Timing timing;
  bool counting = false;  // whether the totals were being counted when the rows showed
};
// The window's query shown by show, with the totals that follow it.
FollowingQuery FollowingIn(QWidget* w, FollowingTotals& totals, std::function<void()> show);
// The first rows beside the statements that gave them, and the time until
// the totals are painted in their places beside their statements alone;
// no totals where the window refused the query (its message is kept for the
// first rows' row).
std::pair<FirstRows, std::optional<Timing>> FirstRowsThenTotals(const FollowingQuery& q);

// Memory: the whole process (this benchmark's included) after a path, and its
// growth since the window was opened (opened MB).
std::pair<Target, QString> Memory(double opened);

}  // namespace bench
