/*
 * Turns a menu item into a painted window, finds the controls in it by what a user would see, and
 * times queries whose totals arrive later. Callers own what OpenWindow returns and hand it back to
 * CloseWindow, also when it comes inside an OverEveryDate. Controls are found by walking the
 * window's children and skipping hidden ones. For the totals, FollowingIn binds a window and its
 * totals into callbacks, and FirstRowsThenTotals runs these in the order show, wait, paint, raw.
 */
#include "bench/ten_years/Screen.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <map>

#include "app/WindowCatalogue.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/ui/WindowRegistry.h"

namespace bench {

QString Day(int back) { return DateText(QDate::currentDate().addDays(-back)); }

// Gives null for an item without a registered kind, so callers test the result before using it.
QWidget* OpenWindow(const QString& item) {
  const TWindowKind* kind = FindWindowKind(item);
  QWidget* w = kind ? kind->create() : nullptr;
  if (!w) return nullptr;
  // Closing must not delete the window, since the caller still holds the pointer and CloseWindow
  // deletes it itself.
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->resize(1280, 720);
  Paint(w);
  return w;
}

// Takes the pointer by reference to null it, so a second call on the same variable does nothing.
void CloseWindow(QWidget*& w) {
  if (!w) return;
  w->close();
  delete w;
  w = nullptr;
  // Objects the window left to deleteLater() go now, before the heap is trimmed, so that their
  // memory can be given back too.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  malloc_trim(0);  // what the window held goes back: the next one's memory is its own
}

QAbstractButton* QueryButton(QWidget* w) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    // Captions may be spaced out, as in "查 询"; the spaces are removed from a copy and the button
    // keeps its own.
    const QString text = b->text().remove(' ');
    if (b->isVisibleTo(w) && (text == "查询" || text == "统计" || text == "查询统计")) return b;
  }
  return nullptr;
}

// Compares areas in pixels; of two equal grids the first found stays. Null when no grid is shown.
DBGridEh* MainGrid(QWidget* w) {
  DBGridEh* best = nullptr;
  for (DBGridEh* g : w->findChildren<DBGridEh*>())
    if (g->isVisibleTo(w) && (!best || g->width() * g->height() > best->width() * best->height()))
      best = g;
  return best;
}

std::vector<TDateEdit*> DateFields(QWidget* w) {
  std::vector<TDateEdit*> fields;
  for (TDateEdit* d : w->findChildren<TDateEdit*>())
    if (d->isVisibleTo(w)) fields.push_back(d);
  // Gives either exactly two fields, the first two found, or none: a single date field is not a
  // period, and a third is left out.
  return fields.size() >= 2 ? std::vector<TDateEdit*>{fields[0], fields[1]}
                            : std::vector<TDateEdit*>{};
}

// A part of the caption is enough here, while QueryButton wants the whole of it.
QAbstractButton* ButtonWith(QWidget* w, const QString& text) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(w) && b->text().contains(text)) return b;
  return nullptr;
}

const std::vector<Item> kWindows = {
    {"s_khgl", "master"},  {"s_gysgl", "master"}, {"s_spsz", "master"}, {"s_ywygl", "master"},
    {"N3", "master"},      {"s_bjdgl", "list"},   {"s_ddgl", "list"},   {"s_htgl", "list"},
    {"s_cggl", "list"},    {"N1", "list"},        {"s_ckdgl", "list"},  {"N18", "list"},
    {"N17", "list"},       {"s_ddpl", "batch"},   {"s_htpl", "batch"},  {"s_cgpl", "batch"},
    {"N4", "batch"},       {"s_ckpl", "batch"},   {"s_yskgl", "query"}, {"s_xsddgl", "query"},
    {"s_cgddgl", "query"}, {"s_yfkgl", "query"},  {"N30", "query"},     {"s_ddwjcx", "query"},
    {"N34", "query"},      {"N22", "query"},      {"N23", "query"},     {"N24", "query"},
    {"N28", "query"},      {"N26", "query"},      {"N27", "query"},     {"spSkinButton11", "query"},
    {"s_khhz", "query"},   {"s_sphz", "query"},   {"s_ywyhz", "query"}, {"s_khjsphz", "query"},
    {"N9", "query"},       {"N13", "query"},      {"NJXC", "query"},    {"NJXC2", "query"},
    {"N49", "system"},     {"N50", "system"},     {"N51", "system"},
};

bool HasPeriod(const Item& item) {
  // Wrapped so that == compares the text; two const char* would compare addresses.
  const QByteArray group(item.group);
  return group == "list" || group == "query" || group == "batch";
}

bool Chosen(const Item& item) {
  // Read once, at the first call; a later change of the variable has no effect. Names must match
  // whole: "N2" does not choose "N22".
  static const QStringList named =
      QString::fromLocal8Bit(qgetenv("ZV_BENCH_WINDOWS")).split(',', Qt::SkipEmptyParts);
  return named.isEmpty() || named.contains(QString::fromLatin1(item.item));
}

// Builds a window that is never shown, just to read its caption, and keeps the title for later
// calls.
QString Title(const QString& item) {
  static std::map<QString, QString> titles;
  // A new entry starts empty, which means not known yet. An item that gives no window leaves it
  // empty and is looked up again next time.
  QString& title = titles[item];
  if (!title.isEmpty()) return title;
  const TWindowKind* kind = FindWindowKind(item);
  QWidget* w = kind ? kind->create() : nullptr;
  if (!w) return item;
  title = QStringLiteral("%1 (%2)").arg(w->windowTitle(), item);
  delete w;
  return title;
}

void ForEachWindowWithPeriod(
    const std::function<void(QWidget* w, const Item& item, const QString& title)>& step) {
  for (const Item& item : kWindows) {
    if (!Chosen(item) || !HasPeriod(item)) continue;
    const QString title = Title(QString::fromLatin1(item.item));
    QWidget* w = OpenWindow(QString::fromLatin1(item.item));
    if (!w) continue;
    // The step must not delete the window, as CloseWindow does so right after it.
    Guarded(title, [&] { step(w, item, title); });
    CloseWindow(w);
  }
}

const std::vector<const char*> kTotalsWindows = {
    "N28",      "N22", "N23",      "N24",      "N26",       "N27",    "spSkinButton11",
    "s_ddwjcx", "N34", "s_xsddgl", "s_cgddgl", "s_khjsphz", "s_khhz", "s_sphz",
    "s_ywyhz",  "N9",  "N13"};

// Waits without a time limit: the 5 ms bound only one pass of event handling. Null totals skip the
// wait, but posted events are still delivered.
void WaitForTotals(FollowingTotals* totals) {
  while (totals && totals->Counting()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::sendPostedEvents();
}

std::optional<OverEveryDate> OpenOverEveryDate(const QString& item) {
  OverEveryDate list;
  list.window = OpenWindow(item);
  list.query = list.window ? QueryButton(list.window) : nullptr;
  list.grid = list.window ? MainGrid(list.window) : nullptr;
  if (!list.query || !list.grid) {
    // Also reached with no window at all, which CloseWindow accepts.
    CloseWindow(list.window);
    return std::nullopt;
  }
  // Only empties the fields; no query is run here, so the caller clicks query to fill the grid
  // over every date.
  for (TDateEdit* d : DateFields(list.window)) d->Edit()->clear();
  list.totals = list.window->findChild<FollowingTotals*>();
  return list;
}

// The callbacks keep w and a reference to totals, so the result must not be used after the window
// is closed. raw reads the last statement when called, so it belongs after show.
FollowingQuery FollowingIn(QWidget* w, FollowingTotals& totals, std::function<void()> show) {
  return {.show = std::move(show),
          .counting = [&totals] { return totals.Counting(); },
          .wait = [&totals] { WaitForTotals(&totals); },
          .painted = [w] { w->repaint(); },
          .raw = [&totals] { return TimeStatement(totals.LastStatement()); }};
}

// Measures in two passes: Compare times show alone, with the wait for the totals as its untimed
// cleanup, then a loop of its own times show, wait and paint together.
std::pair<FirstRows, std::optional<Timing>> FirstRowsThenTotals(const FollowingQuery& q) {
  FirstRows first;
  first.timing = Compare({.program =
                              [&] {
                                q.show();
                                // Asked before any wait, or the totals would already have arrived.
                                // The value of the last run stands.
                                first.counting = q.counting();
                              },
                          .cleanup = q.wait});
  if (!benchDialogs.lastMessage.isEmpty()) return {first, std::nullopt};
  std::vector<double> program, raw;
  // Round 0 warms up and is dropped, so kRuns rounds count. The raw statement runs in that round
  // too, which warms both sides alike.
  for (int r = 0; r <= kRuns; ++r) {
    QElapsedTimer timer;
    timer.start();
    q.show();
    q.wait();
    q.painted();
    if (r > 0) program.push_back(timer.nsecsElapsed() / 1e6);
    const double ms = q.raw();
    if (r > 0) raw.push_back(ms);
  }
  return {first, Timing{Median(program), Median(raw), 1, 1}};
}

std::pair<Target, QString> Memory(double opened) {
  const double now = ResidentMb();
  // With 150 MB at opening and 162 now the text is "memory 162 MB (+12 MB)"; a fall to 140 gives
  // "-10", which brings its own sign. The target looks at the unrounded total, not the growth, so
  // 199.6 prints as 200 and still meets it.
  return {Target{QStringLiteral("< 200 MB"), now < 200}, QStringLiteral("memory %1 MB (%2%3 MB)")
                                                             .arg(now, 0, 'f', 0)
                                                             .arg(now >= opened ? "+" : "")
                                                             .arg(now - opened, 0, 'f', 0)};
}

}  // namespace bench
