// Times what a user of a data set made by ten_years_data waits for: every
// window opened from its menu item built, shown and painted (offscreen);
// 查询 in an open window; the lists and queries with their dates cleared
// (with a party text, sorted by a column title); the editors opened from
// their lists, the pickers opened from the editors; 300-line saves through
// the editor's save button with their commit, beside the store's own save;
// the order -> outbound conversion from the click to the editor showing its
// lines, and with its save; the delivery progress query coming back after
// its conversion; deletes through the list; the statement and
// stock builds and the goods statements' print; the exit copy beside cp; the
// real start to the login window, the upgrade start on a copy lacking three
// indexes, and the real exit.
//
// Each path is beside the raw SQL of the same rows: the statements the
// program ran in that path (recorded through the database's trace, with
// their bound values) replayed on the same connection, each stepped over as
// many rows as the program read, every column read. After a warm-up of
// each, the program and the raw replay alternate; the medians of five runs
// are printed as a Markdown table with each target marked met or not.
//
//   ten_years_bench <program folder> [sections]
//
// sections: a comma-separated choice of windows, dates, summaries (the six
// summaries of dates alone), party (a party text in the lists and pickers over
// every date), totals, typed (a day, a month, 2016-2026 and 2000-2030 typed in
// every list, batch window, line query and summary), typedbefore (the same,
// every period read through its date index as before), summaryfar (a
// summary's Ctrl+End and middle row), editors, saves, writes (a save while another window
// counts), conversions, progress (the delivery progress query after its
// conversion), deletes, exports (导出Excel of every list over every date),
// batch (the batch windows' typed periods, their ticks cleared, 全选 and one
// tick: run it on a copy), wholeprints (the prints and batch actions of whole lists: ticks and
// statement buffers written, run it on a copy), goodsdetail (the per-goods
// detail of the busiest item), builds (statements: its statement builds alone),
// restore (the backup window's copy and the restore of it, stage by stage),
// copy, start, upgrade (with the statistics start of a file an earlier version
// left) (default: all but first); first: the first start of the folder as
// generated, before everything else (it changes the file: run it on a copy).
//
// Otherwise the data set is left as it was: what a path writes is deleted again
// through the program (the documents through their kind's delete).
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "app/ProgramBlock.h"
#include "app/SubsystemCatalogue.h"
#include "app/WindowCatalogue.h"
#include "documents/DocBatchStore.h"
#include "documents/DocDelete.h"
#include "documents/DocPeriod.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocBatchForm.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocFamilyUi.h"
#include "documents/ui/DocListForm.h"
#include "documents/ui/DocPickForm.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/AccountStatementPrint.h"
#include "finance/GoodsStatement.h"
#include "finance/ui/AccountStatementForm.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/InboundLists.h"
#include "inbound/ui/PurchaseLinePick.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/OutboundLists.h"
#include "platform/db/Progress.h"
#include "platform/db/Refusal.h"
#include "platform/db/Rows.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFind.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/KeepPainted.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/StatusPanels.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/ui/PurchaseOrderLists.h"
#include "queries/StockMovementReport.h"
#include "queries/SummaryKinds.h"
#include "queries/ui/OrderProgressForm.h"
#include "queries/ui/SummaryForm.h"
#include "queries/ui/spjxcmx.h"
#include "quotations/QuotationKinds.h"
#include "quotations/ui/QuotationLists.h"
#include "salesorders/SalesOrderKind.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "shell/DatabaseCopy.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/common/XlsWriter.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/ztts.h"
#include "shell/data/PrintServices.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"
#include "shell/data/dbware.h"
#include "shell/ui/UpgradeWindow.h"
#include "shell/ui/WindowRegistry.h"
#include "shell/ui/login.h"
#include "shell/ui/main.h"

namespace {

const int kRuns = 5;  // alternated runs after the warm-up; the medians are printed

// --- the clock and the recorded statements -------------------------------------

// One statement the program ran: its text with the bound values, and the rows
// it stepped over.
struct Recorded {
  QByteArray sql;
  int rows = 0;
};

// Times one run of a path. Start() begins it; Stop() ends it (the first call
// counts: a dialog hook may stop it before the step returns). While a run is
// recorded, the trace is on exactly from Start() to Stop().
class Clock {
 public:
  void Start(bool record);
  // Starts the run again from now (a path whose wait begins part-way), still
  // recording when it was.
  void Restart() { Start(tracing_); }
  void Stop();
  double Ms() const { return ms_; }
  std::vector<Recorded> recorded;

 private:
  static int Trace(unsigned event, void* context, void* p, void* x);
  QElapsedTimer timer_;
  double ms_ = -1;
  bool running_ = false, tracing_ = false;
  std::map<sqlite3_stmt*, size_t> open_;  // the record of each statement's last run
};
Clock clock_;

sqlite3* Db() { return dbhouse->adoconn.Handle(); }

void Clock::Start(bool record) {
  recorded.clear();
  open_.clear();
  tracing_ = record;
  if (record) sqlite3_trace_v2(Db(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &Clock::Trace, this);
  ms_ = -1;
  running_ = true;
  timer_.start();
}

void Clock::Stop() {
  if (!running_) return;
  ms_ = timer_.nsecsElapsed() / 1e6;
  running_ = false;
  if (tracing_) sqlite3_trace_v2(Db(), 0, nullptr, nullptr);
  tracing_ = false;
}

int Clock::Trace(unsigned event, void* context, void* p, void*) {
  Clock& self = *static_cast<Clock*>(context);
  sqlite3_stmt* stmt = static_cast<sqlite3_stmt*>(p);
  auto it = self.open_.find(stmt);
  if (event == SQLITE_TRACE_STMT || it == self.open_.end()) {
    // A statement begun before the recording (an on-demand list read on) is
    // recorded from its next row.
    char* sql = sqlite3_expanded_sql(stmt);
    if (!sql) return 0;
    self.recorded.push_back({QByteArray(sql), 0});
    sqlite3_free(sql);
    it = self.open_.insert_or_assign(stmt, self.recorded.size() - 1).first;
  }
  if (event == SQLITE_TRACE_ROW) ++self.recorded[it->second].rows;
  return 0;
}

// Replays recorded statements on the program's connection (its collation and
// functions), each prepared once per path, stepped over the rows the program
// read with every column read.
class Replay {
 public:
  ~Replay() {
    for (auto& [sql, stmt] : prepared_) sqlite3_finalize(stmt);
  }
  double Run(const std::vector<Recorded>& statements) {
    QElapsedTimer timer;
    timer.start();
    slowest_ = {0, QByteArray()};
    for (const Recorded& r : statements) {
      const qint64 start = timer.nsecsElapsed();
      sqlite3_stmt*& stmt = prepared_[r.sql];
      if (!stmt && sqlite3_prepare_v2(Db(), r.sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        Fail(r.sql);
        continue;
      }
      // A totals statement that gave no row was a count cut off after the
      // steps a window counts at once (DeferredSums): replayed as far.
      const bool cutOff = r.rows == 0 && r.sql.startsWith("select sum(");
      long steps = DeferredSums::InlineSteps() / Connection::kStepsPerWatch;
      std::optional<Connection::StepWatch> cutAt;
      if (cutOff) cutAt.emplace(dbhouse->adoconn, [&steps] { return --steps < 0; });
      for (int row = 0; row < std::max(1, r.rows); ++row) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_ROW) {
          if (rc != SQLITE_DONE && !(cutOff && rc == SQLITE_INTERRUPT)) Fail(r.sql);
          break;
        }
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c)
          if (sqlite3_column_type(stmt, c) == SQLITE_TEXT) sqlite3_column_text(stmt, c);
      }
      cutAt.reset();
      sqlite3_reset(stmt);
      const double ms = (timer.nsecsElapsed() - start) / 1e6;
      if (ms > slowest_.first) slowest_ = {ms, r.sql};
    }
    return timer.nsecsElapsed() / 1e6;
  }
  // The slowest statement of the last run and its time.
  const std::pair<double, QByteArray>& Slowest() const { return slowest_; }

 private:
  void Fail(const QByteArray& sql) {
    if (failures_++ < 3)
      std::fprintf(stderr, "  raw: %s: %.120s\n", sqlite3_errmsg(Db()), sql.constData());
  }
  std::map<QByteArray, sqlite3_stmt*> prepared_;
  int failures_ = 0;
  std::pair<double, QByteArray> slowest_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A path: setup and cleanup run untimed before and after every run, the
// program's and the raw replay's alike; program starts the clock where the
// user's action begins.
struct Path {
  std::function<void()> setup = [] {};
  std::function<void()> program;
  std::function<void()> cleanup = [] {};
};

struct Timing {
  double program = 0, raw = 0;
  size_t statements = 0;
  long rows = 0;
  int runs = kRuns;
  std::pair<double, QByteArray> slowest = {};  // the slowest raw statement, ms and text
};

// A path whose warm-up takes longer than this is run once more only: it
// misses every target by far, and five runs of it would take many minutes.
const double kLongPathMs = 3000;

// The warm-up records the program's statements; then program and replay
// alternate kRuns times (longRuns times after a long warm-up).
Timing Compare(const Path& path, int runs = kRuns, int longRuns = 1) {
  Replay replay;
  std::vector<double> program, raw;
  std::vector<Recorded> statements;
  for (int r = 0; r <= runs; ++r) {
    const bool warmUp = r == 0;
    path.setup();
    clock_.Start(warmUp);
    path.program();
    clock_.Stop();
    if (warmUp) {
      statements = clock_.recorded;
      if (clock_.Ms() > kLongPathMs) runs = std::min(runs, longRuns);
    } else
      program.push_back(clock_.Ms());
    path.cleanup();
    path.setup();
    const double ms = replay.Run(statements);
    if (!warmUp) raw.push_back(ms);
    path.cleanup();
  }
  Timing t{Median(program), Median(raw), statements.size(), 0, runs, replay.Slowest()};
  for (const Recorded& s : statements) t.rows += s.rows;
  return t;
}

// --- the table ---------------------------------------------------------------------

// A figure of the process's memory in MB, as /proc/self/status gives it
// under key (VmRSS: resident now, VmHWM: the peak).
double StatusMb(const QByteArray& key) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

double ResidentMb() { return StatusMb("VmRSS:"); }

QString LoadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

void Header(const QString& title) {
  std::printf(
      "\n#### %s (load average %s)\n\n| path | program ms | raw ms | ratio | target | met | note "
      "|\n|---|---:|---:|---:|---|---|---|\n",
      qPrintable(title), qPrintable(LoadAverage()));
  std::fflush(stdout);
}

// A target: its text and whether the figures meet it.
struct Target {
  QString text;
  bool met;
  QString why = QString();  // said beside "met" when it is met by a rule of the table
};
Target Under(double ms, double limit) { return {QStringLiteral("< %1 ms").arg(limit), ms < limit}; }
// Below 5 ms a ratio measures the window's fixed costs, not its data path:
// such a path is not judged by its ratio.
Target WithinRaw(const Timing& t, double factor) {
  const QString text = QStringLiteral("≤ %1× raw").arg(factor);
  if (t.raw > 0 && t.program > factor * t.raw && t.program < 5)
    return {text, true, QStringLiteral(" (< 5 ms)")};
  return {text, t.raw <= 0 || t.program <= factor * t.raw};
}
Target Both(const Target& a, const Target& b) {
  return {a.text + QStringLiteral(", ") + b.text, a.met && b.met, a.why + b.why};
}
const Target kNoTarget{QStringLiteral("—"), true};

QString TakeMessage();

// A row of the table. A message shown on the way (a refusal) is put in the
// note, and the path is not judged: it did not do what it was timed for.
void Row(const QString& what, const Timing& t, const Target& target, QString note = QString()) {
  const QString message = TakeMessage();
  QString met = target.text == kNoTarget.text ? QStringLiteral("—")
                : target.met                  ? QStringLiteral("met") + target.why
                                              : QStringLiteral("**not met**");
  if (!message.isEmpty()) {
    note += QStringLiteral(" message: \"%1\"").arg(message);
    met = QStringLiteral("— (refused)");
  }
  if (t.runs != kRuns)
    note += QStringLiteral("%1%2 run%3 after the warm-up")
                .arg(note.isEmpty() ? QString() : QStringLiteral("; "))
                .arg(t.runs)
                .arg(t.runs == 1 ? "" : "s");
  if (t.statements > 0)
    note += QStringLiteral("%1%2 statements, %3 rows")
                .arg(note.isEmpty() ? QString() : QStringLiteral("; "))
                .arg(t.statements)
                .arg(t.rows);
  // Where the time goes: the slowest statement of a path that takes a while,
  // on the error stream beside the table.
  if (t.slowest.first >= 5)
    std::fprintf(stderr, "slowest | %s | %.1f ms | %.300s\n", qPrintable(what), t.slowest.first,
                 t.slowest.second.constData());
  std::printf("| %s | %.1f | %s | %s | %s | %s | %s |\n", qPrintable(what), t.program,
              t.raw > 0 ? qPrintable(QString::number(t.raw, 'f', 1)) : "—",
              t.raw > 0 ? qPrintable(QString::number(t.program / t.raw, 'f', 2)) : "—",
              qPrintable(target.text), qPrintable(met), qPrintable(note.trimmed()));
  std::fflush(stdout);
}

// --- the dialog service: modal runs painted and timed, questions answered Yes ----

// Paints a widget as a user sees it: shown, laid out and painted.
void Paint(QWidget* w) {
  w->show();
  QCoreApplication::sendPostedEvents();
  w->repaint();
}

class BenchDialogs : public Dialogs {
 public:
  // Runs on each modal dialog once it is painted and the clock stopped
  // (nullptr: none); the dialog then closes as cancelled.
  std::function<void(QDialog*)> onExec;
  bool stopsClock = true;  // the clock stops once the dialog is painted
  QString lastMessage;
  QString saveFile;  // the file a save dialog answers ("" = cancelled)

  void Message(const QString&, const QString& text, Icon) override { lastMessage = text; }
  bool Question(const QString&, const QString&, bool) override { return true; }
  int Exec(QDialog* dialog) override {
    Paint(dialog);
    if (stopsClock) clock_.Stop();
    if (onExec) onExec(dialog);
    return 0;
  }
  QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFile(const QString&, const QString&, const QString&) override { return saveFile; }
  QString ChooseFolder(const QString&, const QString&) override { return {}; }
  bool InputText(const QString&, const QString&, QString&) override { return false; }
  void ShellOpen(const QString&) override {}
};
BenchDialogs dialogs_;

// The last message shown since the last row, cleared.
QString TakeMessage() { return std::exchange(dialogs_.lastMessage, QString()); }

// --- windows ---------------------------------------------------------------------

QString Day(int back) { return DateText(QDate::currentDate().addDays(-back)); }

// A window of a menu item, created, shown and painted.
QWidget* OpenWindow(const QString& item) {
  const TWindowKind* kind = FindWindowKind(item);
  QWidget* w = kind ? kind->create() : nullptr;
  if (!w) return nullptr;
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->resize(1280, 720);
  Paint(w);
  return w;
}

void CloseWindow(QWidget*& w) {
  if (!w) return;
  w->close();
  delete w;
  w = nullptr;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  malloc_trim(0);  // what the window held goes back: the next one's memory is its own
}

// The window's query button ("查询", "统计", "查询统计"), the first shown.
QAbstractButton* QueryButton(QWidget* w) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
    const QString text = b->text().remove(' ');
    if (b->isVisibleTo(w) && (text == "查询" || text == "统计" || text == "查询统计")) return b;
  }
  return nullptr;
}

// The window's largest grid: the one its query fills.
DBGridEh* MainGrid(QWidget* w) {
  DBGridEh* best = nullptr;
  for (DBGridEh* g : w->findChildren<DBGridEh*>())
    if (g->isVisibleTo(w) && (!best || g->width() * g->height() > best->width() * best->height()))
      best = g;
  return best;
}

// The period fields, when the window has a from and a to date.
std::vector<TDateEdit*> DateFields(QWidget* w) {
  std::vector<TDateEdit*> fields;
  for (TDateEdit* d : w->findChildren<TDateEdit*>())
    if (d->isVisibleTo(w)) fields.push_back(d);
  return fields.size() >= 2 ? std::vector<TDateEdit*>{fields[0], fields[1]}
                            : std::vector<TDateEdit*>{};
}

// The menu items of every window, in menu order.
struct Item {
  const char* item;
  const char* group;
};
const Item kWindows[] = {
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

// The windows the sections run: every one, or those whose menu items
// ZV_BENCH_WINDOWS names ("s_ywyhz,s_ddwjcx").
bool Chosen(const Item& item) {
  static const QStringList named =
      QString::fromLocal8Bit(qgetenv("ZV_BENCH_WINDOWS")).split(',', Qt::SkipEmptyParts);
  return named.isEmpty() || named.contains(QString::fromLatin1(item.item));
}

// The window's caption and menu item, "客户管理 (s_khgl)".
QString Title(const QString& item) {
  static std::map<QString, QString> titles;
  QString& title = titles[item];
  if (!title.isEmpty()) return title;
  const TWindowKind* kind = FindWindowKind(item);
  QWidget* w = kind ? kind->create() : nullptr;
  if (!w) return item;
  title = QStringLiteral("%1 (%2)").arg(w->windowTitle(), item);
  delete w;
  return title;
}

// Every window opened from its menu item until painted, then 查询 in it.
void Windows() {
  Header(
      QStringLiteral("Windows opened from their menu items: built, shown, painted; 查询 in "
                     "the open window"));
  for (const Item& item : kWindows) {
    if (!Chosen(item)) continue;
    const QString name = Title(item.item);
    QWidget* w = nullptr;
    const Timing open = Compare(
        {.program = [&] { w = OpenWindow(item.item); }, .cleanup = [&] { CloseWindow(w); }});
    Row(name + QStringLiteral(": open"), open, Under(open.program, 50));
    w = OpenWindow(item.item);
    if (!w) continue;
    if (QAbstractButton* query = QueryButton(w)) {
      const Timing t = Compare({.program = [&] {
        query->click();
        if (DBGridEh* g = MainGrid(w)) g->repaint();
      }});
      Row(name + QStringLiteral(": 查询"), t, WithinRaw(t, 3));
    }
    CloseWindow(w);
  }
}

// --- the lists and queries with their dates cleared -----------------------------

// The column a user sorts by: the party name where the grid has it.
int SortColumn(DBGridEh* grid) {
  for (int c = 0; c < grid->ColumnCount(); ++c)
    if (grid->Column(c).field == QStringLiteral("khmc")) return c;
  return std::min(1, grid->ColumnCount() - 1);
}

// The filter texts a summary is tried with: a text many groups match (a
// party name's first character, a goods material), and one that only a
// single party or goods item matches.
struct SummaryText {
  const char* unit;
  const char* component;
  const char* text;
};
const SummaryText kSummaryTexts[] = {
    {"khsphz", "Edit4", "华"},      {"khsphz", "Edit1", "不锈钢"}, {"khsphz", "Edit1", "12345"},
    {"sphzcx", "Edit1", "不锈钢"},  {"sphzcx", "Edit1", "12345"},  {"ckkhhzcx", "Edit1", "华"},
    {"ckkhhzcx", "Edit1", "80123"}, {"ywytj", "Edit1", "张"},      {"gystj", "Edit1", "华"},
    {"gystj", "Edit1", "90123"},    {"gyssphz", "Edit4", "华"},    {"gyssphz", "Edit1", "不锈钢"},
    {"gyssphz", "Edit1", "12345"}};

// Milliseconds to the first row and to the last of a statement, run once.
std::pair<double, double> TimeStatement(const QString& sql, const Params& params) {
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(Db(), text.constData(), -1, &stmt, nullptr) != SQLITE_OK) return {-1, -1};
  dbhouse->adoconn.Bind(stmt, params);
  QElapsedTimer timer;
  timer.start();
  double first = -1;
  while (sqlite3_step(stmt) == SQLITE_ROW)
    if (first < 0) first = timer.nsecsElapsed() / 1e6;
  const double all = timer.nsecsElapsed() / 1e6;
  sqlite3_finalize(stmt);
  return {first < 0 ? all : first, all};
}

// A summary's statement as the system states it: grouped in its keys' order
// and ordered by the leading ones, where the program groups and orders in its
// index's order.
QString StatedSummarySql(const SummaryKind& kind, const DocConditions& conditions) {
  QString sql = SummarySql(kind, conditions);
  return sql.replace(QStringLiteral(" group by %1 order by %1").arg(kind.groupOrder),
                     QStringLiteral(" group by %1 order by %2").arg(kind.keys, kind.orderBy));
}

// A summary with its dates cleared beyond the first rows: every row read
// (the grid scrolled to its end) beside the stated statement to its first
// and its last row; then the first rows under its filter texts.
void SummaryPaths(TSummaryForm& w, const QString& name, QAbstractButton* query,
                  const std::function<bool(const QString&)>& measure) {
  const Timing all = Compare({.program = [&] {
    query->click();
    w.Rows().RecordCount();
  }});
  const DocConditions conditions = ConditionsOf(w.Kind().filters, w.GroupBox1->Values());
  const auto [first, last] =
      TimeStatement(StatedSummarySql(w.Kind(), conditions), conditions.params);
  Row(name + QStringLiteral(", dates cleared, every row read"), all, kNoTarget,
      QStringLiteral("%1 rows; the stated statement (grouped in the keys' order): first row "
                     "%2 ms, every row %3 ms;")
          .arg(w.Rows().FetchedCount())
          .arg(first, 0, 'f', 1)
          .arg(last, 0, 'f', 1));
  w.Rows().Close();
  malloc_trim(0);
  for (const SummaryText& t : kSummaryTexts) {
    if (w.Kind().unit != QLatin1String(t.unit)) continue;
    QLineEdit* field = w.GroupBox1->Edit(QString::fromLatin1(t.component));
    field->setText(QString::fromUtf8(t.text));
    const DocFilterSpec& filters = w.Kind().filters;
    const QString component = QString::fromLatin1(t.component);
    const QString caption = component == filters.partyComponent ? filters.partyCaption
                                                                : filters.Field(component)->caption;
    measure(QStringLiteral(", %1 \"%2\"").arg(caption, field->text()));
    field->clear();
  }
}

// Memory: the whole process (this benchmark's included) after a path, and its
// growth since the window was opened (opened MB).
std::pair<Target, QString> Memory(double opened) {
  const double now = ResidentMb();
  return {Target{QStringLiteral("< 200 MB"), now < 200}, QStringLiteral("memory %1 MB (%2%3 MB)")
                                                             .arg(now, 0, 'f', 0)
                                                             .arg(now >= opened ? "+" : "")
                                                             .arg(now - opened, 0, 'f', 0)};
}

// The query of a window whose dates are cleared, then a sort by a column
// title (the party name where the grid has one); false when the window
// refuses the empty dates.
bool QueryThenSort(const QString& what, QAbstractButton* query, DBGridEh* grid, double opened) {
  const Timing t = Compare({.program = [&] {
    query->click();
    grid->repaint();
  }});
  if (!dialogs_.lastMessage.isEmpty()) {
    Row(what, t, kNoTarget);
    return false;
  }
  const auto [afterQuery, queryNote] = Memory(opened);
  Row(what, t, Both(Under(t.program, 200), afterQuery), queryNote);
  if (grid->ColumnCount() == 0 || grid->Model()->rowCount() == 0) return true;
  const int column = SortColumn(grid);
  const Timing sorted = Compare({.program = [&] {
    grid->SortByColumn(column);
    grid->repaint();
  }});
  const auto [afterSort, sortNote] = Memory(opened);
  Row(what + QStringLiteral(", sorted by ") + grid->Column(column).title, sorted,
      Both(Under(sorted.program, 200), afterSort), sortNote);
  return true;
}

// With summariesOnly, the six summaries alone (the section "summaries").
void DatesCleared(bool summariesOnly) {
  Header(QStringLiteral("Dates cleared: the first rows shown (target < 200 ms, memory < 200 MB)"));
  for (const Item& item : kWindows) {
    if (!Chosen(item)) continue;
    const QString group = QString::fromLatin1(item.group);
    if (group != "list" && group != "query" && group != "batch") continue;
    static const QStringList summaries{"s_khhz", "s_sphz", "s_ywyhz", "s_khjsphz", "N9", "N13"};
    if (summariesOnly && !summaries.contains(QString::fromLatin1(item.item))) continue;
    const QString name = Title(item.item);
    QWidget* w = OpenWindow(item.item);
    if (!w) continue;
    QAbstractButton* query = QueryButton(w);
    const std::vector<TDateEdit*> dates = DateFields(w);
    DBGridEh* grid = MainGrid(w);
    if (!query || dates.empty() || !grid) {
      CloseWindow(w);
      continue;
    }
    for (TDateEdit* d : dates) d->Edit()->clear();
    const double opened = ResidentMb();
    const auto measure = [&](const QString& what) {
      return QueryThenSort(name + QStringLiteral(", dates cleared") + what, query, grid, opened);
    };
    if (measure(QString())) {
      if (auto* list = qobject_cast<TDocListForm*>(w)) {
        list->Edit4->setText(QStringLiteral("华"));
        measure(QStringLiteral(", party text \"华\""));
        list->Edit4->clear();
      }
      if (auto* summary = qobject_cast<TSummaryForm*>(w))
        SummaryPaths(*summary, name, query, measure);
    }
    CloseWindow(w);
  }
}

// --- totals that follow the first rows --------------------------------------------

// Handles events until the window's totals have arrived in their places.
void WaitForTotals(FollowingTotals* totals) {
  while (totals && totals->Counting()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::sendPostedEvents();
}

// Runs a totals statement to its row on the program's connection: the raw
// count, as the windows once made it beside their first rows.
double TimeStatement(const SumsStatement& s) {
  QElapsedTimer timer;
  timer.start();
  sqlite3_stmt* stmt = dbhouse->adoconn.Prepare(s.sql);
  dbhouse->adoconn.Bind(stmt, s.params);
  if (sqlite3_step(stmt) != SQLITE_ROW)
    std::fprintf(stderr, "  totals: %s: %.120s\n", sqlite3_errmsg(Db()), qPrintable(s.sql));
  sqlite3_reset(stmt);
  return timer.nsecsElapsed() / 1e6;
}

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
FollowingQuery FollowingIn(QWidget* w, FollowingTotals& totals, std::function<void()> show) {
  return {.show = std::move(show),
          .counting = [&totals] { return totals.Counting(); },
          .wait = [&totals] { WaitForTotals(&totals); },
          .painted = [w] { w->repaint(); },
          .raw = [&totals] { return TimeStatement(totals.LastStatement()); }};
}

// The first rows beside the statements that gave them, and the time until
// the totals are painted in their places beside their statements alone.
std::pair<FirstRows, Timing> FirstRowsThenTotals(const FollowingQuery& q) {
  FirstRows first;
  first.timing = Compare({.program =
                              [&] {
                                q.show();
                                first.counting = q.counting();
                              },
                          .cleanup = q.wait});
  std::vector<double> program, raw;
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

// The windows whose totals sum every line of the years with their dates
// cleared: the line queries, the progress queries, the goods statements and
// the summaries with totals panels.
const char* const kTotalsWindows[] = {
    "N28",      "N22", "N23",      "N24",      "N26",       "N27",    "spSkinButton11",
    "s_ddwjcx", "N34", "s_xsddgl", "s_cgddgl", "s_khjsphz", "s_khhz", "s_sphz",
    "s_ywyhz",  "N9",  "N13"};

// 查询 with the dates cleared: until the first rows are painted (the panels
// saying they count), and until the totals have arrived and are painted; the
// totals beside their statement run alone on the program's connection.
void TotalsFollow() {
  Header(
      QStringLiteral("Totals that follow the first rows, dates cleared (first rows < 200 ms; "
                     "totals < 3 s)"));
  for (const char* item : kTotalsWindows) {
    const QString name = Title(QString::fromLatin1(item));
    QWidget* w = OpenWindow(QString::fromLatin1(item));
    if (!w) continue;
    auto* totals = w->findChild<FollowingTotals*>();
    QAbstractButton* query = QueryButton(w);
    DBGridEh* grid = MainGrid(w);
    const std::vector<TDateEdit*> dates = DateFields(w);
    if (!totals || !query || !grid || dates.empty()) {
      CloseWindow(w);
      continue;
    }
    WaitForTotals(totals);
    for (TDateEdit* d : dates) d->Edit()->clear();
    const auto [first, arrived] = FirstRowsThenTotals(FollowingIn(w, *totals, [&] {
      query->click();
      grid->repaint();
    }));
    Row(name + QStringLiteral(", dates cleared: first rows painted"), first.timing,
        Under(first.timing.program, 200),
        first.counting ? QStringLiteral("the panels count") : QStringLiteral("totals at once"));
    Row(name + QStringLiteral(", dates cleared: totals arrived"), arrived,
        Under(arrived.program, 3000),
        QStringLiteral("raw: the totals statement alone: ") + totals->LastStatement().sql);
    CloseWindow(w);
  }
}

// --- a typed period -----------------------------------------------------------------

double PeakMb();

// The periods typed: a day and a month, years in the middle of the ten and the
// year to date (each leaving out many rows on a side), the ten years and a
// wider period (leaving out few).
struct TypedPeriod {
  const char* what;
  const char* from;
  const char* to;
};
const TypedPeriod kTypedPeriods[] = {
    {"a day", "2026-06-15", "2026-06-15"},     {"a month", "2026-06-01", "2026-06-30"},
    {"2020", "2020-01-01", "2020-12-31"},      {"2020-2021", "2020-01-01", "2021-12-31"},
    {"2018-2022", "2018-01-01", "2022-12-31"}, {"2026 to date", "2026-01-01", "2026-12-31"},
    {"2016-2026", "2016-01-01", "2026-12-31"}, {"2000-2030", "2000-01-02", "2030-12-30"}};

// The best SQL for a list's first rows: its statement as run, stepped over a
// screen of rows (256).
double BestFirstRows(const DataSet& data) {
  QElapsedTimer timer;
  timer.start();
  sqlite3_stmt* stmt = dbhouse->adoconn.Prepare(data.OrderedSql());
  dbhouse->adoconn.Bind(stmt, data.ParamValues());
  for (int r = 0; r < 256 && sqlite3_step(stmt) == SQLITE_ROW; ++r)
    for (int c = 0; c < sqlite3_column_count(stmt); ++c) sqlite3_column_value(stmt, c);
  sqlite3_reset(stmt);
  return timer.nsecsElapsed() / 1e6;
}

// Each typed period in an open window: 查询 until the first rows are painted,
// and where totals follow, until they are painted; the note says how the
// period was read and the best SQL's first screen.
void TypedPeriodsIn(QWidget* w, const QString& name) {
  QAbstractButton* query = QueryButton(w);
  const std::vector<TDateEdit*> dates = DateFields(w);
  DBGridEh* grid = MainGrid(w);
  auto* totals = w->findChild<FollowingTotals*>();
  if (!query || dates.empty() || !grid || !grid->GetDataSet()) return;
  WaitForTotals(totals);
  for (const TypedPeriod& p : kTypedPeriods) {
    dates[0]->Edit()->setText(QString::fromLatin1(p.from));
    dates[1]->Edit()->setText(QString::fromLatin1(p.to));
    const QString what = name + QStringLiteral(", ") + QString::fromLatin1(p.what);
    const auto show = [&] {
      query->click();
      grid->repaint();
    };
    const auto note = [&](const QString& more) {
      const DataSet& data = *grid->GetDataSet();
      const QString sql = data.OrderedSql();
      return QStringLiteral("%1; best SQL, first screen: %2 ms; peak %3 MB%4")
          .arg(sql.contains(QLatin1String("+drq")) || sql.contains(QLatin1String("+djrq"))
                   ? (sql.contains(QLatin1String(":rqlo"))
                          ? QStringLiteral("in the list's order from the period's first key")
                          : QStringLiteral("in the list's order, the dates tested on each row"))
                   : QStringLiteral("by the date (the planner's choice or the index named)"))
          .arg(BestFirstRows(data), 0, 'f', 1)
          .arg(PeakMb(), 0, 'f', 0)
          .arg(more);
    };
    if (!totals) {
      const Timing t = Compare({.program = show});
      Row(what + QStringLiteral(": first rows painted"), t, Under(t.program, 200), note(QString()));
      continue;
    }
    const auto [first, arrived] = FirstRowsThenTotals(FollowingIn(w, *totals, show));
    Row(what + QStringLiteral(": first rows painted"), first.timing,
        Under(first.timing.program, 200),
        note(first.counting ? QStringLiteral("; the panels count") : QString()));
    Row(what + QStringLiteral(": totals arrived"), arrived, Under(arrived.program, 3000),
        QStringLiteral("raw: the totals statement alone"));
  }
}

// Every list, batch window, line query and summary, and the order picker, with
// each typed period. throughDateIndex reads every period through its date
// index, as the program did before (the section "typedbefore").
void TypedPeriods(bool throughDateIndex) {
  Header(QStringLiteral("A typed period%1: first rows painted (< 200 ms), totals (< 3 s), peak "
                        "memory (< 200 MB)")
             .arg(throughDateIndex ? QStringLiteral(" read through its date index") : QString()));
  const int saved = FewOutsidePeriod(), savedMany = ManyInPeriod();
  if (throughDateIndex) {
    SetFewOutsidePeriod(0);
    SetManyInPeriod(INT_MAX);
  }
  for (const Item& item : kWindows) {
    if (!Chosen(item)) continue;
    const QString group = QString::fromLatin1(item.group);
    if (group != "list" && group != "query" && group != "batch") continue;
    // The stock movement report is a build (the section "builds").
    if (QByteArray(item.item).startsWith("NJXC")) continue;
    const QString name = Title(QString::fromLatin1(item.item));
    QWidget* w = OpenWindow(QString::fromLatin1(item.item));
    if (!w) continue;
    TypedPeriodsIn(w, name);
    CloseWindow(w);
  }
  auto* pick = new TDocPickForm(SalesOrderPickKind(), nullptr);
  pick->resize(1280, 720);
  Paint(pick);
  QWidget* w = pick;
  TypedPeriodsIn(w, pick->windowTitle() + QStringLiteral(" (picker)"));
  CloseWindow(w);
  SetFewOutsidePeriod(saved);
  SetManyInPeriod(savedMany);
}

// --- the document kinds: editors, pickers, saves, deletes ------------------------

struct KindCase {
  const char* name;
  const char* listItem;  // the list's menu item
  const char* editor;    // the editor's unit
  const DocEditKind& (*kind)();
  const DocListKind& (*list)();
  const DocEditKind& (*note)() = nullptr;  // a return kind's note kind
  const DocListKind& (*noteList)() = nullptr;
};

const KindCase kKinds[] = {
    {"sales order", "s_ddgl", "xzdd", &SalesOrderKind, &SalesOrderListKind},
    {"quotation", "s_bjdgl", "xzbjd", &QuotationKind, &QuotationListKind},
    {"contract", "s_htgl", "xzht", &ContractKind, &ContractListKind},
    {"purchase order", "s_cggl", "xzcg", &PurchaseOrderKind, &PurchaseOrderListKind},
    {"outbound note", "s_ckdgl", "xzck", &OutboundKind, &OutboundListKind},
    {"outbound return", "N18", "xzckth", &OutboundReturnKind, &OutboundReturnListKind,
     &OutboundKind, &OutboundListKind},
    {"inbound note", "N1", "xzrk", &InboundKind, &InboundListKind},
    {"inbound return", "N17", "xzrkth", &InboundReturnKind, &InboundReturnListKind, &InboundKind,
     &InboundListKind},
};

// The n goods and a party of the kind's side (the first of each), with
// today's date.
struct DocData {
  QString partyCode, partyName;
  struct Line {
    QString code, name, model, unit;
    double price;
  };
  std::vector<Line> lines;
};

DocData SampleData(const DocEditKind& kind, int n) {
  Connection& conn = dbhouse->adoconn;
  DocData d;
  const bool supplier = kind.party == PartyKind::Supplier;
  const QString parties = supplier ? QStringLiteral("select gysbh,gysmc from dd_gysmcb")
                                   : QStringLiteral("select khbh,khmc from dd_khmcb");
  Query party(&conn);
  party.SetSQL(parties + QStringLiteral(" order by iid limit 1"));
  party.Open();
  d.partyCode = party.AsString(supplier ? "gysbh" : "khbh");
  d.partyName = party.AsString(supplier ? "gysmc" : "khmc");
  Query goods(&conn);
  goods.SetSQL(QStringLiteral("select * from dd_spmcb order by iid limit %1").arg(n));
  goods.Open();
  for (goods.First(); !goods.Eof(); goods.Next())
    d.lines.push_back({goods.AsString("spbh"), goods.AsString("spmc"), goods.AsString("xhgg"),
                       goods.AsString("dw"), goods.AsFloat(supplier ? "jhdj" : "xsdj")});
  return d;
}

// Puts the document's lines into the kind's scratch table under number.
void FillScratch(const DocEditKind& kind, const DocData& d, const QString& number,
                 const QString& source) {
  ScratchLines lines(kind, dbhouse->adoconn, OperatorName);
  lines.Clear();
  for (const DocData::Line& l : d.lines) {
    ScratchLines::Entry e;
    e.number = number;
    e.source = source;
    e.date = QDate::currentDate();
    e.code = l.code;
    e.name = l.name;
    e.model = l.model;
    e.unit = l.unit;
    e.quantity = 1;
    e.price = l.price;
    e.amount = l.price;
    lines.AddEntry(e);
  }
}

DocHeader HeaderOf(const DocData& d, const QString& number, const QString& source) {
  DocHeader h;
  h.date = DateText(QDate::currentDate());
  h.number = number;
  h.source = source;
  h.partyCode = d.partyCode;
  h.partyName = d.partyName;
  return h;
}

// Saves a document through the kind's store with its commit.
void StoreSave(const DocEditKind& kind, const DocData& d, const QString& number,
               const QString& source) {
  FillScratch(kind, d, number, source);
  PrintContext printed;
  DocSave(kind, dbhouse->adoconn, *AppGlobal)
      .Save(HeaderOf(d, number, source), OperatorName, printed);
}

void Delete(const DocListKind& list, const QString& number) {
  DeleteDocument(dbhouse->adoconn, list.deletion, number);
}

// Deletes the document of the kind when it is stored (a path may have failed
// before saving it).
void DeleteIfStored(const DocEditKind& kind, const DocListKind& list, const QString& number) {
  if (dbhouse->adoconn
          .Scalar(QStringLiteral("select count(*) from %1 where %2= :n")
                      .arg(kind.headerTable, kind.numberColumn),
                  {{"n", number}})
          .toInt() > 0)
    Delete(list, number);
}

QString BenchNumber(const DocEditKind& kind, int serial) {
  return kind.prefix + QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
         QString::number(serial);
}

// --- a party text over every date ---------------------------------------------------

// The party name of a header table's latest document: a text that few of the
// years' documents match.
QString LatestPartysName(const QString& headerTable) {
  return dbhouse->adoconn
      .Scalar(QStringLiteral("select khmc from %1 order by iid desc limit 1").arg(headerTable))
      .toString();
}

// A window with its dates cleared and a party text: "华", which many parties'
// names hold, and the whole name of one party; 查询 until the first rows are
// painted, then the party name's title until sorted.
void PartyTextOverEveryDate(QWidget* w, const QString& name, QLineEdit* party,
                            const QString& headerTable) {
  QAbstractButton* query = QueryButton(w);
  DBGridEh* grid = MainGrid(w);
  const std::vector<TDateEdit*> dates = DateFields(w);
  if (!query || !grid || dates.empty() || !party) return;
  for (TDateEdit* d : dates) d->Edit()->clear();
  const double opened = ResidentMb();
  for (const QString& text : {QStringLiteral("华"), LatestPartysName(headerTable)}) {
    party->setText(text);
    QueryThenSort(name + QStringLiteral(", dates cleared, party text \"%1\"").arg(text), query,
                  grid, opened);
  }
}

// Every kind's list and every document picker so (the section "party"; the
// batch windows refuse empty dates).
void PartyTexts() {
  Header(
      QStringLiteral("A party text with the dates cleared: the first rows shown (target < "
                     "200 ms, memory < 200 MB)"));
  for (const KindCase& k : kKinds) {
    const QString name = Title(k.listItem);  // before the window: one instance at a time
    QWidget* w = OpenWindow(k.listItem);
    if (auto* list = qobject_cast<TDocListForm*>(w))
      PartyTextOverEveryDate(w, name, list->Edit4, k.kind().headerTable);
    CloseWindow(w);
  }
  for (const DocPickKind* kind :
       {&SalesOrderPickKind(), &PurchaseLinePickKind(), &OutboundPickKind(), &InboundPickKind()}) {
    auto* pick = new TDocPickForm(*kind, nullptr);
    pick->resize(1280, 720);
    Paint(pick);
    QWidget* w = pick;
    PartyTextOverEveryDate(w, pick->windowTitle() + QStringLiteral(" (picker)"), pick->Edit4,
                           kind->doc->headerTable);
    CloseWindow(w);
  }
}

// The editors opened from their lists (修改 on the list's first document),
// the pickers opened from the editor's buttons.
void EditorsAndPickers() {
  Header(QStringLiteral("Editors opened from their lists (修改), pickers opened from the editor"));
  for (const KindCase& k : kKinds) {
    QWidget* w = OpenWindow(k.listItem);
    auto* list = qobject_cast<TDocListForm*>(w);
    if (list && !list->List().IsEmpty()) {
      const Timing edit = Compare({.program = [&] { list->spSkinButton6Click(); }});
      Row(QStringLiteral("%1 editor, from 修改 on %2").arg(k.name, list->CurrentNumber()), edit,
          Under(edit.program, 50));
    }
    CloseWindow(w);

    TDocEditForm* editor = DocEditorOf(k.editor)(nullptr);
    Paint(editor);
    editor->ini->click();
    const auto picker = [&](QPushButton* button, const char* what) {
      if (!button || !button->isVisibleTo(editor)) return;
      const Timing t = Compare({.program = [&] { button->click(); }});
      Row(QStringLiteral("%1 editor: %2 (%3)").arg(k.name, what, button->text()), t,
          Under(t.program, 50));
    };
    picker(editor->BitBtn7, "party picker");
    picker(editor->BitBtn15, "goods picker");
    if (k.kind().edit9 == Edit9Role::SourceNumber) picker(editor->BitBtn14, "source picker");
    delete editor;
  }
}

// 300-line saves through the editor's save button and through the store, both
// with their commit; the document is deleted again after each run.
void Saves(int lines) {
  Header(QStringLiteral("%1-line saves: the editor's save button (program) beside the raw "
                        "statements; the store's own save in the note")
             .arg(lines));
  for (const KindCase& k : kKinds) {
    const DocEditKind& kind = k.kind();
    const DocData d = SampleData(kind, lines);
    QString source;
    if (k.note) {
      source = BenchNumber(k.note(), 9990);
      StoreSave(k.note(), SampleData(k.note(), lines), source, QString());
    }
    TDocEditForm* editor = DocEditorOf(k.editor)(nullptr);
    Paint(editor);
    QString number;
    const auto setup = [&] {
      editor->ini->click();
      number = editor->Edit2->text();
      editor->Edit21->setText(d.partyCode);
      editor->Edit3->setText(d.partyName);
      if (k.note) editor->Edit9->setText(source);
      FillScratch(kind, d, number, source);
      editor->ShowLines();
      QCoreApplication::sendPostedEvents();
    };
    const auto cleanup = [&] { DeleteIfStored(kind, k.list(), number); };
    const Timing t =
        Compare({.setup = setup, .program = [&] { editor->BitBtn6->click(); }, .cleanup = cleanup});
    delete editor;

    const QString storeNumber = BenchNumber(kind, 9991);
    const Timing store =
        Compare({.setup = [&] { FillScratch(kind, d, storeNumber, source); },
                 .program =
                     [&] {
                       PrintContext printed;
                       DocSave(kind, dbhouse->adoconn, *AppGlobal)
                           .Save(HeaderOf(d, storeNumber, source), OperatorName, printed);
                     },
                 .cleanup =
                     [&] {
                       number = storeNumber;
                       cleanup();
                     }});
    Row(QStringLiteral("%1: save %2 lines through the editor").arg(k.name).arg(lines), t,
        Both(Under(t.program, 50),
             {QStringLiteral("≤ 1.5× store"), t.program <= 1.5 * store.program}),
        QStringLiteral("store %1 ms, its raw %2 ms")
            .arg(store.program, 0, 'f', 1)
            .arg(store.raw, 0, 'f', 1));
    if (k.note) Delete(k.noteList(), source);
  }
}

// A 300-line outbound save through the editor while 销售订单交单情况查询 counts
// its totals over every date in another window (查询 200 ms before the save,
// as a user switches windows), beside the same save with no count: the count
// gives way to the save and arrives after it.
void SaveBesideCount(int lines) {
  Header(QStringLiteral("A %1-line outbound save while another window counts its totals over "
                        "every date (program: with the count; raw: the save alone)")
             .arg(lines));
  const KindCase& k = kKinds[4];
  const DocEditKind& kind = k.kind();
  QWidget* w = OpenWindow(QStringLiteral("s_ddwjcx"));
  auto* totals = w ? w->findChild<FollowingTotals*>() : nullptr;
  QAbstractButton* query = w ? QueryButton(w) : nullptr;
  if (!totals || !query) {
    CloseWindow(w);
    return;
  }
  WaitForTotals(totals);
  for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
  const DocData d = SampleData(kind, lines);
  TDocEditForm* editor = DocEditorOf(k.editor)(nullptr);
  Paint(editor);
  QString number;
  const auto save = [&](bool beside) {
    editor->ini->click();
    number = editor->Edit2->text();
    editor->Edit21->setText(d.partyCode);
    editor->Edit3->setText(d.partyName);
    FillScratch(kind, d, number, QString());
    editor->ShowLines();
    QCoreApplication::sendPostedEvents();
    bool counting = false;
    if (beside) {
      query->click();
      QElapsedTimer wait;
      wait.start();
      while (wait.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      counting = totals->Counting();
    }
    QElapsedTimer timer;
    timer.start();
    editor->BitBtn6->click();
    const double ms = timer.nsecsElapsed() / 1e6;
    DeleteIfStored(kind, k.list(), number);
    // The count, given way to the save and the delete, arrives afterwards.
    QElapsedTimer arrival;
    arrival.start();
    WaitForTotals(totals);
    return std::tuple{ms, counting, arrival.nsecsElapsed() / 1e6};
  };
  save(true);  // warm-up
  save(false);
  std::vector<double> beside, alone, arrivals;
  int counted = 0;
  for (int r = 0; r < kRuns; ++r) {
    const auto [ms, wasCounting, arrived] = save(true);
    beside.push_back(ms);
    arrivals.push_back(arrived);
    counted += wasCounting ? 1 : 0;
    alone.push_back(std::get<0>(save(false)));
  }
  delete editor;
  CloseWindow(w);
  const Timing t{Median(beside), Median(alone), 0, 0, kRuns};
  Row(QStringLiteral("outbound note: save %1 lines while 销售订单交单情况查询 counts").arg(lines),
      t, {QStringLiteral("≤ alone + 10 ms"), t.program <= t.raw + 10},
      QStringLiteral("counting at the save in %1 of %2 runs; the totals arrived %3 ms after the "
                     "save and its delete (median)")
          .arg(counted)
          .arg(kRuns)
          .arg(Median(arrivals), 0, 'f', 0));
}

// Deletes through the list: a 20-line document saved by the store (untimed),
// then 删除 on it in its list until the list is queried again.
void Deletes() {
  Header(QStringLiteral("Deletes through the list (删除 until the list is shown again)"));
  for (const KindCase& k : kKinds) {
    const DocEditKind& kind = k.kind();
    QWidget* w = OpenWindow(k.listItem);
    auto* list = qobject_cast<TDocListForm*>(w);
    if (!list || !list->spSkinButton1) {
      CloseWindow(w);
      continue;
    }
    const DocData d = SampleData(kind, 20);
    const QString number = BenchNumber(kind, 9992);
    QString source;
    if (k.note) {
      source = BenchNumber(k.note(), 9993);
      StoreSave(k.note(), SampleData(k.note(), 20), source, QString());
    }
    const Timing t = Compare({.setup =
                                  [&] {
                                    StoreSave(kind, d, number, source);
                                    list->BitBtn1Click();
                                    list->List().Locate(kind.numberColumn, number);
                                  },
                              .program =
                                  [&] {
                                    list->spSkinButton1Click();
                                    list->dbgrid3->repaint();
                                  },
                              .cleanup = [&] { DeleteIfStored(kind, k.list(), number); }});
    Row(QStringLiteral("%1: delete a 20-line document through the list").arg(k.name), t,
        Under(t.program, 50));
    if (k.note) Delete(k.noteList(), source);
    CloseWindow(w);
  }
}

// A list's conversion button: the source document (a recent one, found by
// sql; the list's current one when that finds none), the kind it makes.
struct ConversionCase {
  const char* listItem;
  const char* action;
  const char* what;
  const char* sourceSql;  // :d is fourteen days back
  const DocEditKind& (*target)();
  const DocListKind& (*targetList)();
};

const char* const kRecentOrder =
    "select ddbh from dd_hzb where drq>= :d and fhje=0 order by ddbh desc limit 1";
const char* const kRecentQuotation =
    "select ddbh from dd_bjhzb where drq>= :d order by ddbh desc limit 1";
const char* const kRecentContract =
    "select ddbh from dd_hthzb where drq>= :d order by ddbh desc limit 1";
const char* const kOpenPurchase =
    "select cgdh from dd_cghzb where drq>= :d and cgdh not in (select cgdh from dd_rkhzb) order by "
    "cgdh desc limit 1";

const ConversionCase kConversions[] = {
    {"s_ddgl", "spSkinButton7", "order -> outbound note", kRecentOrder, &OutboundKind,
     &OutboundListKind},
    {"s_ddgl", "spSkinButton8", "order -> purchase order", kRecentOrder, &PurchaseOrderKind,
     &PurchaseOrderListKind},
    {"s_ddgl", "spSkinButton9", "order copied as new", kRecentOrder, &SalesOrderKind,
     &SalesOrderListKind},
    {"s_bjdgl", "spSkinButton8", "quotation -> order", kRecentQuotation, &SalesOrderKind,
     &SalesOrderListKind},
    {"s_bjdgl", "spSkinButton7", "quotation -> contract", kRecentQuotation, &ContractKind,
     &ContractListKind},
    {"s_bjdgl", "spSkinButton9", "quotation copied as new", kRecentQuotation, &QuotationKind,
     &QuotationListKind},
    {"s_htgl", "spSkinButton7", "contract -> order", kRecentContract, &SalesOrderKind,
     &SalesOrderListKind},
    {"s_htgl", "spSkinButton9", "contract copied as new", kRecentContract, &ContractKind,
     &ContractListKind},
    {"s_cggl", "spSkinButton7", "purchase order -> inbound note", kOpenPurchase, &InboundKind,
     &InboundListKind},
};

// Every conversion button of the lists: from the click until the editor
// shows its lines, and with the editor's save (the saved document is deleted
// again through its kind's delete).
void Conversions() {
  Header(
      QStringLiteral("Conversions: from the list's button to the editor showing its lines; "
                     "with its save"));
  Connection& conn = dbhouse->adoconn;
  for (const ConversionCase& c : kConversions) {
    QWidget* w = OpenWindow(c.listItem);
    auto* list = qobject_cast<TDocListForm*>(w);
    QPushButton* button = list ? list->Action(QString::fromLatin1(c.action)) : nullptr;
    if (!button) {
      CloseWindow(w);
      continue;
    }
    const QString source =
        conn.Scalar(QString::fromLatin1(c.sourceSql), {{"d", Day(14)}}).toString();
    const QString column = QString::fromLatin1(c.sourceSql).section(' ', 1, 1);
    const auto locate = [&] {
      if (!source.isEmpty()) list->List().Locate(column, source);
    };
    locate();
    const QString number = list->CurrentNumber();
    if (number.isEmpty()) {
      CloseWindow(w);
      continue;
    }
    const DocEditKind& target = c.target();
    const qint64 lastIid =
        conn.Scalar(QStringLiteral("select ifnull(max(iid),0) from %1").arg(target.headerTable))
            .toLongLong();
    const auto deleteMade = [&] {
      Query made(&conn);
      made.SetSQL(QStringLiteral("select %1 from %2 where iid> :iid")
                      .arg(target.numberColumn, target.headerTable));
      made.SetParam(QStringLiteral("iid"), lastIid);
      made.Open();
      QStringList numbers;
      for (made.First(); !made.Eof(); made.Next()) numbers << made.AsString(target.numberColumn);
      made.Close();
      for (const QString& n : numbers) Delete(c.targetList(), n);
    };
    int lines = 0;
    dialogs_.onExec = [&](QDialog* dialog) {
      if (auto* editor = qobject_cast<TDocEditForm*>(dialog)) lines = editor->Lines().Count();
    };
    const Timing shown = Compare({.setup = locate, .program = [&] { button->click(); }});
    Row(QStringLiteral("%1: the editor shows its lines").arg(c.what), shown,
        Under(shown.program, 50), QStringLiteral("%1, %2 lines").arg(number).arg(lines));
    dialogs_.stopsClock = false;
    // Where the conversion leaves the party open (an order into a purchase
    // order: the supplier), the user picks one before saving.
    const DocData party = SampleData(target, 0);
    dialogs_.onExec = [&](QDialog* dialog) {
      if (auto* editor = qobject_cast<TDocEditForm*>(dialog)) {
        if (editor->Edit21->text().isEmpty()) {
          editor->Edit21->setText(party.partyCode);
          editor->Edit3->setText(party.partyName);
        }
        editor->BitBtn6->click();
      }
      clock_.Stop();
    };
    const Timing saved =
        Compare({.setup = locate, .program = [&] { button->click(); }, .cleanup = deleteMade});
    Row(QStringLiteral("%1, with its save").arg(c.what), saved, Under(saved.program, 100));
    dialogs_.stopsClock = true;
    dialogs_.onExec = nullptr;
    CloseWindow(w);
  }
}
// 未交货数量转入出库单 in 销售订单交单情况查询, 未交及未交清 with its dates
// cleared, on the order of the first listed line, as a user converts what the
// query shows: the editor saves the note, and the time runs from its close
// until the query has run again, come back to the order and painted. Once
// with every outstanding line delivered (the order is no longer listed), once
// with one line left out of the note (the order is still listed). The note
// made is deleted again, which lists the order as before.
void ProgressReturn() {
  Header(
      QStringLiteral("The delivery progress query after its conversion (from the editor's "
                     "close until the query is back and painted)"));
  Connection& conn = dbhouse->adoconn;
  QWidget* w = OpenWindow(QStringLiteral("s_ddwjcx"));
  auto* form = qobject_cast<TOrderProgressForm*>(w);
  if (!form) {
    CloseWindow(w);
    return;
  }
  form->rb3->click();
  for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
  form->spSkinButton5Click();
  const QString order = form->Rows().AsString(QStringLiteral("ddbh"));
  const int listed = form->Rows().RecordCount();
  const qint64 lastIid =
      conn.Scalar(QStringLiteral("select ifnull(max(iid),0) from dd_ckhzb")).toLongLong();
  const auto deleteMade = [&] {
    QStringList made;
    for (Rows rows(conn, QStringLiteral("select xsdh from dd_ckhzb where iid> :iid"),
                   {{QStringLiteral("iid"), lastIid}});
         rows.Next();)
      made << rows.Text(0);
    for (const QString& n : made) Delete(OutboundListKind(), n);
  };
  const auto setup = [&] {
    form->spSkinButton5Click();
    form->Rows().Locate(QStringLiteral("ddbh"), order);
  };
  struct Case {
    const char* what;
    bool leaveOne;
  };
  dialogs_.stopsClock = false;
  for (const Case& c : {Case{"delivered in full: no longer listed", false},
                        Case{"one line left out: still listed", true}}) {
    int fetched = 0, at = -1;
    QString current;
    dialogs_.onExec = [&](QDialog* dialog) {
      auto* editor = qobject_cast<TDocEditForm*>(dialog);
      if (!editor) return;
      if (c.leaveOne)
        conn.Execute(
            QStringLiteral("delete from dd_ckmxbls where iid=(select max(iid) from dd_ckmxbls)"));
      editor->ShowLines();
      editor->BitBtn6->click();
      clock_.Restart();
    };
    const Timing t = Compare({.setup = setup,
                              .program =
                                  [&] {
                                    form->spSkinButton1Click();
                                    form->DBGrid2->repaint();
                                    clock_.Stop();
                                    fetched = form->Rows().FetchedCount();
                                    at = form->Rows().RecNo();
                                    current = form->Rows().AsString(QStringLiteral("ddbh"));
                                  },
                              .cleanup = deleteMade});
    Row(QStringLiteral("销售订单交单情况查询, dates cleared: back after the conversion, %1")
            .arg(QString::fromLatin1(c.what)),
        t, Under(t.program, 200),
        QStringLiteral("order %1 of %2 listed lines; afterwards row %3 (%4), %5 lines read")
            .arg(order)
            .arg(listed)
            .arg(at)
            .arg(current)
            .arg(fetched));
  }
  dialogs_.stopsClock = true;
  dialogs_.onExec = nullptr;
  form->FormClose();
  CloseWindow(w);
}

// --- builds -------------------------------------------------------------------------

QString BusiestParty(const StatementDirection& direction) {
  return dbhouse->adoconn
      .Scalar(QStringLiteral("select khbh from %1 group by khbh order by count(*) desc limit 1")
                  .arg(direction.lineTable))
      .toString();
}

// The best set-based SQL found for a batch's rows: the period's goods lines,
// return lines and money entries of every party of the master table written
// into x_cwmxb by one insert ... select each, after emptying it, with its
// indexes dropped before and made again after, as the batch does. It writes
// the rows that make up almost all of a batch (every row but the opening,
// subtotal and total rows), with the same columns, but none of the rules:
// what any set-based build would have to read and write at least.
double SetBasedStatementRows(const StatementDirection& d, const QString& start,
                             const QString& end) {
  Connection& conn = dbhouse->adoconn;
  const QString party = QStringLiteral(
                            "from %1 p join %2 l on l.khbh=p.%3 where l.drq>= :rq0 and "
                            "l.drq<= :rq1")
                            .arg(d.partyTable, "%1", d.partyCodeColumn);
  const QString lines = QStringLiteral(
                            "insert into x_cwmxb(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,sl,dj,je,"
                            "bzsm,ksrq,jsrq,pxdrq,zdjh) select p.%1,p.%2,l.drq,l.drq%3,l.%4,l.spmc,"
                            "l.xhgg,l.dw,%5l.sl,l.dj,%5l.je,'',:rq0,:rq1,l.drq,'' ")
                            .arg(d.partyCodeColumn, d.partyNameColumn);
  const QString money =
      QStringLiteral(
          "insert into x_cwmxb(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,yfkje,bzsm,ksrq,jsrq,pxdrq,"
          "zdjh) select p.%1,p.%2,m.djrq,m.djrq,'',:marker,'','',round_to_decimals(m.hkje,2),m.zy,"
          ":rq0,:rq1,m.djrq,'' from %3 p join dd_hkb m on m.khbh=p.%1 where m.bz= :bz and "
          "m.djrq>= :rq0 and m.djrq<= :rq1")
          .arg(d.partyCodeColumn, d.partyNameColumn, d.partyTable);
  const Params params{{"rq0", start}, {"rq1", end}, {"bz", d.money->bz}, {"marker", d.moneyMarker}};
  QElapsedTimer timer;
  timer.start();
  Transaction t(conn);
  DropTableIndexes(conn, QStringLiteral("x_cwmxb"));
  conn.Execute("delete from x_cwmxb");
  conn.Execute(lines.arg(QString(), d.numberColumn, QString()) + party.arg(d.lineTable), params);
  conn.Execute(lines.arg("||'(退货)'", d.numberColumn, "-") + party.arg(d.returnLineTable), params);
  conn.Execute(money, params);
  CreateTableIndexes(conn, QStringLiteral("x_cwmxb"));
  t.Commit();
  return timer.nsecsElapsed() / 1e6;
}

// The best set-based SQL found for the stock movement report's rows: the
// stock rows joined with each line table's sums before and within the
// period, grouped by goods code in one pass over its goods + date index.
double SetBasedStockMovement(const QDate& from, const QDate& to) {
  Connection& conn = dbhouse->adoconn;
  QString joins, opening = QStringLiteral("coalesce(k.qcsl,0)"), within, closing, value;
  const char* tables[] = {"dd_rkmxb", "dd_rkmxbth", "dd_ckmxb", "dd_ckmxbth"};
  const int signs[] = {+1, -1, -1, +1};
  for (int m = 0; m < 4; ++m) {
    joins += QStringLiteral(
                 " left join (select spbh,sum(sl) filter (where drq< :rq0) as prior,sum(sl) "
                 "filter (where drq>= :rq0 and drq<= :rq1) as period from %1 group by spbh) s%2 "
                 "on s%2.spbh=k.spbh")
                 .arg(QString::fromLatin1(tables[m]))
                 .arg(m);
    const QString sign = signs[m] > 0 ? QStringLiteral("+") : QStringLiteral("-");
    opening += QStringLiteral("%1coalesce(s%2.prior,0)").arg(sign).arg(m);
    within += QStringLiteral(",coalesce(s%1.period,0) as p%1").arg(m);
    closing += QStringLiteral("%1coalesce(s%2.period,0)").arg(sign).arg(m);
  }
  const QString sql =
      QStringLiteral(
          "insert into dd_jxcb(spbh,spmc,xhgg,dw,ckmc,qcsl,jhsl,jhthsl,cksl,ckthsl,kcsl,kcje) "
          "select spbh,spmc,xhgg,dw,'',opening,p0,p1,p2,p3,opening+moved,(opening+moved)*price "
          "from (select k.iid,k.spbh,k.spmc,k.xhgg,k.dw,round_to_decimals(%1,2) as opening,"
          "0.0%2 as moved,coalesce((select jhdj from dd_spmcb where spbh=k.spbh order by iid "
          "limit 1),0) as price%3 from dd_kcb k%4) order by iid")
          .arg(opening, closing, within, joins);
  QElapsedTimer timer;
  timer.start();
  Transaction t(conn);
  conn.Execute("delete from dd_jxcb");
  conn.Execute(sql, {{"rq0", DateText(from)}, {"rq1", DateText(to)}});
  t.Commit();
  return timer.nsecsElapsed() / 1e6;
}

QString SetBasedNote(const std::vector<double>& ms, const QString& what) {
  return QStringLiteral("set-based: %1 ms%2").arg(Median(ms), 0, 'f', 1).arg(what);
}

void StatementBuilds() {
  Connection& conn = dbhouse->adoconn;
  for (const auto& [direction, what, limit] :
       {std::tuple{&ReceivableDirection(), "customer", 5000.0},
        std::tuple{&PayableDirection(), "supplier", 1500.0}}) {
    const QString party = BusiestParty(*direction);
    AccountStatementBuilder builder(conn, *direction, QDate::currentDate(), "bench");
    for (int days : {365, 3650}) {
      const Timing t = Compare({.program = [&] {
        builder.Build(party, party, {Day(days), Day(0)}, NoProgress());
      }});
      Row(QStringLiteral("busiest %1's statement, %2 days").arg(what).arg(days), t,
          WithinRaw(t, 3));
    }
    for (int days : {30, 365}) {
      // Three runs of a year's batch: its target is a time, and one run on a
      // shared machine says little.
      const Timing t = Compare({.program =
                                    [&] {
                                      builder.BuildAll({Day(days), Day(0)}, NoProgress());
                                    }},
                               kRuns, 3);
      std::vector<double> setBased;
      for (int r = 0; r < t.runs; ++r)
        setBased.push_back(SetBasedStatementRows(*direction, Day(days), Day(0)));
      const qint64 rows = conn.Scalar("select count(*) from x_cwmxb").toLongLong();
      const QString note =
          SetBasedNote(setBased, QStringLiteral(" for %1 rows (goods, returns, money)").arg(rows));
      Row(QStringLiteral("every %1's statement, %2 days").arg(what).arg(days), t,
          days == 365 ? Under(t.program, limit) : WithinRaw(t, 3), note);
    }
  }
}

void StockMovementBuilds() {
  Connection& conn = dbhouse->adoconn;
  const QDate today = QDate::currentDate();
  const QueryPeriod month = StockMovementReport::DefaultPeriod(today);
  for (const auto& [from, to, what, year] :
       {std::tuple{month.from, month.to, "this month", false},
        std::tuple{today.addDays(-364), today, "the last 365 days", true}}) {
    const Timing t = Compare({.program = [&, &from = from, &to = to] {
      StockMovementReport(conn).Rebuild(QString(), DateText(from), DateText(to), NoProgress());
    }});
    std::vector<double> setBased;
    for (int r = 0; r < t.runs; ++r) setBased.push_back(SetBasedStockMovement(from, to));
    Row(QStringLiteral("stock movement report, %1").arg(what), t,
        year ? Under(t.program, 1200) : WithinRaw(t, 3), SetBasedNote(setBased, QString()));
  }
}

// The goods statement of every party of one month (the window's default of
// 30 days), printed: the print buffers filled from the grid's lines.
void GoodsStatementPrints() {
  Connection& conn = dbhouse->adoconn;
  for (const auto& [kind, what] : {std::pair{&OutboundGoodsStatement(), "customer"},
                                   std::pair{&PurchaseGoodsStatement(), "supplier"}}) {
    GoodsStatementStore store(conn, *kind);
    const DocConditions c = ConditionsOf(
        kind->filters, {{QStringLiteral("Edit2"), Day(30)}, {QStringLiteral("Edit3"), Day(0)}});
    Query lines(&conn);
    lines.SetFetchOnDemand(true);
    const Timing t = Compare(
        {.setup =
             [&] {
               lines.SetSQL(store.LinesSql(c));
               lines.SetParams(c.params);
               lines.Open();
             },
         .program =
             [&] {
               store.FillPrintBuffers(lines, OperatorName,
                                      {AppGlobal->strgsmc, AppGlobal->strgsdh, AppGlobal->strgsdz});
             },
         .cleanup = [&] { lines.Close(); }});
    Row(QStringLiteral("goods statement print of every %1, 30 days").arg(what), t,
        kind == &OutboundGoodsStatement() ? Under(t.program, 500) : WithinRaw(t, 3),
        QStringLiteral("set-based: the raw column (one insert … select per buffer); %1 lines")
            .arg(conn.Scalar("select count(*) from tb_mxb").toLongLong()));
  }
}

// The account statement printed: the busiest customer's own statement (tab
// 1), one party of the batch (tab 3), and every row of a year's batch.
void AccountStatementPrints() {
  Connection& conn = dbhouse->adoconn;
  const StatementDirection& direction = ReceivableDirection();
  const QString party = BusiestParty(direction);
  AccountStatementBuilder builder(conn, direction, QDate::currentDate(), "bench");
  const auto print = [&](const QString& what, const std::optional<QString>& code) {
    const Timing t = Compare({.program = [&] {
      PrepareStatementPrint(conn, code, QDate::currentDate(), OperatorName);
    }});
    Row(what, t, WithinRaw(t, 3),
        QStringLiteral("set-based: the raw column (one insert … select per buffer); %1 lines")
            .arg(conn.Scalar("select count(*) from tb_mxb").toLongLong()));
  };
  builder.Build(party, party, {Day(3650), Day(0)}, NoProgress());
  print(QStringLiteral("busiest customer's statement printed, 3650 days"), std::nullopt);
  builder.BuildAll({Day(365), Day(0)}, NoProgress());
  print(QStringLiteral("busiest customer printed from every customer's statements, 365 days"),
        party);
  print(QStringLiteral("every row of every customer's statements printed, 365 days"), std::nullopt);
}

// --- actions that take a whole list from a click -------------------------------

// The first shown button of a window whose caption holds text.
QAbstractButton* ButtonWith(QWidget* w, const QString& text) {
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    if (b->isVisibleTo(w) && b->text().contains(text)) return b;
  return nullptr;
}

// A click timed until its handler is done (a refusal's message goes in the
// row's note), beside the statements it ran; the note gives the process's
// memory after the click and its growth over the click.
void TimedClick(
    const QString& what, QAbstractButton* button, double limitMs,
    const std::function<void()>& cleanup = [] {}) {
  const double before = ResidentMb();
  const Timing t = Compare({.program = [&] { button->click(); }, .cleanup = cleanup});
  const double after = ResidentMb();
  Row(what, t, Under(t.program, limitMs),
      QStringLiteral("memory %1 MB (%2%3 MB)")
          .arg(after, 0, 'f', 0)
          .arg(after >= before ? "+" : "")
          .arg(after - before, 0, 'f', 0));
}

// 导出Excel of every list, batch and query window over every date (a batch
// window from 2000-01-01, as it refuses empty dates): to the refusal of a
// list longer than a sheet, or to the file dialog (cancelled) of one within it.
void ExportsOverEveryDate() {
  Header(QStringLiteral("导出Excel over every date: to the refusal or the file dialog (< 200 ms)"));
  for (const Item& item : kWindows) {
    if (!Chosen(item)) continue;
    const QString group = QString::fromLatin1(item.group);
    if (group != "list" && group != "query" && group != "batch") continue;
    QWidget* w = OpenWindow(item.item);
    if (!w) continue;
    QAbstractButton* query = QueryButton(w);
    QAbstractButton* exportButton = ButtonWith(w, QStringLiteral("导出"));
    const std::vector<TDateEdit*> dates = DateFields(w);
    if (!query || !exportButton || dates.empty()) {
      CloseWindow(w);
      continue;
    }
    dates[0]->Edit()->setText(group == "batch" ? QStringLiteral("2000-01-01") : QString());
    if (group != "batch") dates[1]->Edit()->clear();
    query->click();
    TakeMessage();
    TimedClick(Title(item.item) + QStringLiteral(", every date: 导出Excel"), exportButton, 200);
    CloseWindow(w);
  }
}

// The prints of whole lists: the goods statement over every date, the batch
// print of every ticked note of ten years, every party's account statement
// as the work table holds it; and the batch status change of every note (a
// write: run this section on a copy of the folder).
void WholeListPrints() {
  Header(QStringLiteral("Prints and batch actions over every date (to the refusal < 200 ms)"));
  if (QWidget* w = OpenWindow(QStringLiteral("s_xsddgl"))) {
    for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
    QueryButton(w)->click();
    TakeMessage();
    TimedClick(Title("s_xsddgl") + QStringLiteral(", every date: 对帐单打印"),
               ButtonWith(w, QStringLiteral("对帐单打印")), 200);
    CloseWindow(w);
  }
  if (QWidget* w = OpenWindow(QStringLiteral("s_ckpl"))) {
    const std::vector<TDateEdit*> dates = DateFields(w);
    dates[0]->Edit()->setText(QStringLiteral("2000-01-01"));
    QueryButton(w)->click();
    auto* all = ButtonWith(w, QStringLiteral("全选"));
    QElapsedTimer timer;
    timer.start();
    all->click();  // every listed note ticked, in one statement
    const double tickMs = timer.nsecsElapsed() / 1e6;
    TimedClick(Title("s_ckpl") + QStringLiteral(", every date, all ticked: 批量打印"),
               ButtonWith(w, QStringLiteral("批量打印")), 200);
    const double before = ResidentMb();
    timer.start();
    ButtonWith(w, QStringLiteral("批量变更状态"))->click();  // the status box answers 取消
    std::printf(
        "| %s | %.1f | — | — | — | — | ticking all: %.0f ms; memory +%.0f MB |\n",
        qPrintable(Title("s_ckpl") + QStringLiteral(", every date, all ticked: ticked "
                                                    "rows found (批量变更状态 to its box)")),
        timer.nsecsElapsed() / 1e6, tickMs, ResidentMb() - before);
    TakeMessage();
    // The status change itself (the box's choice made here): every ticked
    // note and its lines, one statement per table.
    auto* batch = qobject_cast<TDocBatchForm*>(w);
    const double beforeChange = ResidentMb();
    timer.start();
    DocBatchStore(OutboundKind(), dbhouse->adoconn, *AppGlobal)
        .ChangeStatus(batch->List(), QStringLiteral("已打印"));
    std::printf("| %s | %.1f | — | — | — | — | memory +%.0f MB |\n",
                qPrintable(Title("s_ckpl") +
                           QStringLiteral(", every date, all ticked: the status change (the "
                                          "store, every note and its lines)")),
                timer.nsecsElapsed() / 1e6, ResidentMb() - beforeChange);
    all->click();
    CloseWindow(w);
  }
  // The grid's find of a text no line holds, through every outbound line.
  for (const char* item : kTotalsWindows) {
    if (!Title(QString::fromLatin1(item)).startsWith(QStringLiteral("出库明细查询"))) continue;
    QWidget* w = OpenWindow(QString::fromLatin1(item));
    for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
    QueryButton(w)->click();
    GridFindDialog* find = MainGrid(w)->OpenFindDialog();
    find->Edit1->setText(QStringLiteral("没有这个"));
    const double before = ResidentMb();
    const Timing t = Compare({.program = [&] { find->BitBtn1->click(); }}, 1, 1);
    Row(Title(QString::fromLatin1(item)) +
            QStringLiteral(", every date: 查找 a text no line holds"),
        t, kNoTarget,
        QStringLiteral("%1; memory %2 MB (+%3 MB)")
            .arg(find->Label1->text())
            .arg(ResidentMb(), 0, 'f', 0)
            .arg(ResidentMb() - before, 0, 'f', 0));
    CloseWindow(w);
  }
  Connection& conn = dbhouse->adoconn;
  const qint64 rows = conn.Scalar(QStringLiteral("select count(*) from x_cwmxb")).toLongLong();
  QElapsedTimer timer;
  timer.start();
  QString refused;
  try {
    PrepareStatementPrint(conn, std::nullopt, QDate::currentDate(), OperatorName);
  } catch (const Refusal& e) {
    refused = e.message();
  }
  std::printf(
      "| every party's account statement, %lld rows: print (the store) | %.1f | — | — "
      "| — | — | %s |\n",
      rows, timer.nsecsElapsed() / 1e6,
      refused.isEmpty() ? "printed" : qPrintable(QStringLiteral("message: \"%1\"").arg(refused)));
  std::fflush(stdout);
}

// --- what a user sees through the long waits of whole lists ----------------------

// Watches the bars of a run: every progress window that comes up, and a
// window's own bar when given. It records when a bar first showed, the
// longest time one stood still (from the click, between two moves, up to
// the end), the stages named over them, and whether the wait cursor was on
// at each move; with stopAfterMs it presses 停止 at the first move after that
// long and records when the progress window went.
class BarWatch : public QObject {
 public:
  explicit BarWatch(QProgressBar* own = nullptr, QLabel* ownStage = nullptr,
                    double stopAfterMs = -1)
      : ownStage_(ownStage), stopAfterMs_(stopAfterMs) {
    clock_.start();
    if (own) Watch(own, nullptr);
    qApp->installEventFilter(this);
  }
  ~BarWatch() override { qApp->removeEventFilter(this); }

  // The run has ended: the stand since the last move counts.
  void End() {
    endMs_ = Now();
    if (endMs_ - lastMoveMs_ > longestStand_) {
      longestStand_ = endMs_ - lastMoveMs_;
      standAt_ = QStringLiteral("%1/%2, to the end").arg(lastValue_).arg(lastMaximum_);
    }
  }
  double EndMs() const { return endMs_; }
  double StopClickedMs() const { return stopClickedMs_; }
  double WindowGoneMs() const { return windowGoneMs_; }
  QString Summary() const {
    return QStringLiteral(
               "bar up at %1 ms, painted at %7 ms (%8 paints), first move at %2 ms, longest "
               "stand %3 ms, %4 moves%5%6")
        .arg(shownMs_ < 0 ? QStringLiteral("—") : QString::number(shownMs_, 'f', 0))
        .arg(firstMoveMs_ < 0 ? QStringLiteral("—") : QString::number(firstMoveMs_, 'f', 0))
        .arg(QStringLiteral("%1 (at %2)").arg(longestStand_, 0, 'f', 0).arg(standAt_))
        .arg(moves_)
        .arg(stages_.isEmpty()
                 ? QString()
                 : QStringLiteral(", stages: %1").arg(stages_.join(QStringLiteral(" → "))))
        .arg(moves_ == 0       ? QString()
             : cursorOff_ == 0 ? QStringLiteral(", wait cursor at every move")
                               : QStringLiteral(", **no wait cursor at %1 moves**").arg(cursorOff_))
        .arg(paintedMs_ < 0 ? QStringLiteral("—") : QString::number(paintedMs_, 'f', 0))
        .arg(paints_);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* window = qobject_cast<ProgressWindow*>(o);
    if (e->type() == QEvent::Paint && o->isWidgetType()) {
      // The window's own paint (its inside), not only its frame mapped.
      auto* painted = qobject_cast<ProgressWindow*>(static_cast<QWidget*>(o)->window());
      if (painted && windows_.contains(painted)) {
        if (paintedMs_ < 0) paintedMs_ = Now();
        ++paints_;
      }
    }
    if (window && e->type() == QEvent::Show && !windows_.contains(window)) {
      windows_ << window;
      if (shownMs_ < 0) shownMs_ = Now();
      Watch(window->ProgressBar1, window);
      connect(window, &QObject::destroyed, this, [this] { Gone(); });
    } else if (window && e->type() == QEvent::Hide) {
      Gone();
    }
    return false;
  }

 private:
  double Now() const { return clock_.nsecsElapsed() / 1e6; }
  void Gone() {
    if (windowGoneMs_ < 0 && stopClickedMs_ >= 0) windowGoneMs_ = Now();
  }
  void Watch(QProgressBar* bar, ProgressWindow* window) {
    connect(bar, &QProgressBar::valueChanged, this, [this, window, bar](int value) {
      const double now = Now();
      if (shownMs_ < 0) shownMs_ = now;
      if (firstMoveMs_ < 0) firstMoveMs_ = now;
      const QLabel* stage = window ? window->StageLabel : ownStage_;
      if (now - lastMoveMs_ > longestStand_) {
        longestStand_ = now - lastMoveMs_;
        standAt_ =
            QStringLiteral("%1/%2%3")
                .arg(lastValue_)
                .arg(lastMaximum_)
                .arg(stage && !stage->text().isEmpty() ? QStringLiteral(" in ") + stage->text()
                                                       : QString());
      }
      lastMoveMs_ = now;
      lastValue_ = value;
      lastMaximum_ = bar->maximum();
      ++moves_;
      const QCursor* cursor = QApplication::overrideCursor();
      if (!cursor || cursor->shape() != Qt::WaitCursor) ++cursorOff_;
      if (stage && stage->isVisibleTo(stage->window()) && !stage->text().isEmpty() &&
          (stages_.isEmpty() || stages_.back() != stage->text()))
        stages_ << stage->text();
      if (window && stopAfterMs_ >= 0 && now >= stopAfterMs_ && stopClickedMs_ < 0)
        if (QAbstractButton* stop = ButtonWith(window, QStringLiteral("停止"))) {
          stopClickedMs_ = Now();
          stop->click();
        }
    });
  }

  QLabel* ownStage_;
  double stopAfterMs_;
  QElapsedTimer clock_;
  QList<ProgressWindow*> windows_;
  QStringList stages_;
  double shownMs_ = -1, firstMoveMs_ = -1, lastMoveMs_ = 0, longestStand_ = 0, endMs_ = -1;
  double stopClickedMs_ = -1, windowGoneMs_ = -1, paintedMs_ = -1;
  int moves_ = 0, cursorOff_ = 0, paints_ = 0;
  int lastValue_ = 0, lastMaximum_ = 0;
  QString standAt_;  // where the bar stood longest: its value, maximum and stage
};

void WaitRow(const QString& what, double ms, const QString& note) {
  std::printf("| %s | %.1f | %s |\n", qPrintable(what), ms, qPrintable(note));
  std::fflush(stdout);
}

// The waits of issue 67 over every date, each once (a write: run this
// section on a copy of the folder): in 出库单批量处理 from 2000-01-01, 全选,
// 批量变更状态 to its box, the status change stopped after 10 s, 全选 off
// again; every customer's account statements of 2016-01-01..2026-12-31
// (查询统计 on the batch tab); 导出Excel of 商品出库汇总查询 with its dates
// cleared, to the file dialog. Beside each, the statement the click ran
// before it showed anything (what the window did before), timed alone.
void WaitsOverEveryDate() {
  std::printf(
      "\n#### Waits over every date: what shows while they last (load average %s)\n\n| path | "
      "ms | what showed |\n|---|---:|---|\n",
      qPrintable(LoadAverage()));
  QElapsedTimer timer;
  if (QWidget* w = OpenWindow(QStringLiteral("s_ckpl"))) {
    auto* batch = qobject_cast<TDocBatchForm*>(w);
    DateFields(w)[0]->Edit()->setText(QStringLiteral("2000-01-01"));
    QueryButton(w)->click();
    TakeMessage();
    const DocBatchStore store(OutboundKind(), dbhouse->adoconn, *AppGlobal);
    const QString title = Title(QStringLiteral("s_ckpl"));
    {
      BarWatch watch;
      timer.start();
      batch->cb1->click();
      watch.End();
      WaitRow(title + QStringLiteral(", every note: 全选"), timer.nsecsElapsed() / 1e6,
              watch.Summary());
    }
    timer.start();
    const int ticked = static_cast<int>(store.Ticked(batch->List()).size());
    WaitRow(title + QStringLiteral(": the ticked rows read (what 批量变更状态 did before its box)"),
            timer.nsecsElapsed() / 1e6, QStringLiteral("%1 notes").arg(ticked));
    const auto statuses = [] {
      return dbhouse->adoconn
          .Scalar(QStringLiteral("select count(*) from dd_ckhzb where ddzt='已打印'"))
          .toLongLong();
    };
    const qint64 printedBefore = statuses();
    double boxMs = -1, stopMs = -1, stopToEndMs = -1, goneMs = -1;
    QString changeSummary;
    dialogs_.onExec = [&](QDialog* d) {
      boxMs = timer.nsecsElapsed() / 1e6;
      auto* prompt = qobject_cast<TFormztts*>(d);
      if (!prompt) return;
      prompt->ComboBox1->setEditText(QStringLiteral("已打印"));
      BarWatch watch(nullptr, nullptr, 10000);
      prompt->BitBtn1Click();
      watch.End();
      changeSummary = watch.Summary();
      stopMs = watch.StopClickedMs();
      goneMs = watch.WindowGoneMs() - stopMs;
      stopToEndMs = watch.EndMs() - stopMs;
    };
    timer.start();
    batch->spSkinButton2->click();
    dialogs_.onExec = nullptr;
    TakeMessage();
    WaitRow(title + QStringLiteral(", every note ticked: 批量变更状态 to its box"), boxMs,
            QStringLiteral("the box"));
    WaitRow(title + QStringLiteral(": the status change, 停止 after 10 s, to the progress window's "
                                   "close"),
            goneMs,
            QStringLiteral(
                "停止 at %1 ms; the click's end %2 ms after 停止; %3; notes 已打印 before and "
                "after: %4")
                .arg(stopMs, 0, 'f', 0)
                .arg(stopToEndMs, 0, 'f', 0)
                .arg(changeSummary)
                .arg(QStringLiteral("%1, %2").arg(printedBefore).arg(statuses())));
    {
      BarWatch watch;
      timer.start();
      batch->cb1->click();
      watch.End();
      WaitRow(title + QStringLiteral(", every note: 全选 off"), timer.nsecsElapsed() / 1e6,
              watch.Summary());
    }
    CloseWindow(w);
  }
  if (auto* w = dynamic_cast<TAccountStatementForm*>(OpenWindow(QStringLiteral("s_yfkgl")))) {
    w->pgc->setCurrentIndex(1);
    w->Edit8->Edit()->setText(QStringLiteral("2016-01-01"));
    w->Edit9->Edit()->setText(QStringLiteral("2026-12-31"));
    BarWatch watch(w->pgg2, w->lblStage2);
    timer.start();
    w->BitBtn18->click();
    watch.End();
    WaitRow(Title(QStringLiteral("s_yfkgl")) +
                QStringLiteral(", 2016-01-01..2026-12-31: 查询统计 on the batch tab"),
            timer.nsecsElapsed() / 1e6,
            watch.Summary() +
                QStringLiteral("; %1 statement rows")
                    .arg(dbhouse->adoconn.Scalar("select count(*) from x_cwmxb").toLongLong()));
    QWidget* window = w;
    CloseWindow(window);
    // The same build through the store, each stage timed with the longest
    // time between two of its steps.
    struct StageTimes : ProgressSink {
      QElapsedTimer clock;
      QStringList parts;
      QString stage;
      double stageAt = 0, lastStep = 0, longest = 0;
      double Now() const { return clock.nsecsElapsed() / 1e6; }
      void Close() {
        if (!stage.isEmpty())
          parts << QStringLiteral("%1 %2 ms (longest stand %3 ms)")
                       .arg(stage)
                       .arg(Now() - stageAt, 0, 'f', 0)
                       .arg(std::max(longest, Now() - lastStep), 0, 'f', 0);
      }
      void Stage(const QString& name) override {
        Close();
        stage = name;
        stageAt = lastStep = Now();
        longest = 0;
      }
      void Start(int) override {}
      void Step(int) override {
        longest = std::max(longest, Now() - lastStep);
        lastStep = Now();
      }
      void Finish() override {}
    } times;
    times.clock.start();
    AccountStatementBuilder(dbhouse->adoconn, ReceivableDirection(), QDate::currentDate(), "bench")
        .BuildAll({QStringLiteral("2016-01-01"), QStringLiteral("2026-12-31")}, times);
    times.Close();
    WaitRow(QStringLiteral("the same build (the store), stage by stage"), times.Now(),
            times.parts.join(QStringLiteral("; ")));
  }
  if (QWidget* w = OpenWindow(QStringLiteral("s_sphz"))) {
    for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
    QueryButton(w)->click();
    TakeMessage();
    DataSet* list = MainGrid(w)->GetDataSet();
    timer.start();
    const int rows = list ? list->CountUpTo(XlsWriter::kMaxRow) : -1;
    WaitRow(Title(QStringLiteral("s_sphz")) +
                QStringLiteral(", dates cleared: the count before the file dialog, alone"),
            timer.nsecsElapsed() / 1e6,
            QStringLiteral("%1 rows (before, the write counted them once more after the dialog)")
                .arg(rows));
    BarWatch watch;
    timer.start();
    ButtonWith(w, QStringLiteral("导出"))->click();  // the file dialog answers 取消
    watch.End();
    WaitRow(Title(QStringLiteral("s_sphz")) +
                QStringLiteral(", dates cleared: 导出Excel to the file dialog"),
            timer.nsecsElapsed() / 1e6, watch.Summary());
    TakeMessage();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("sphz.xls"));
    dialogs_.saveFile = file;
    BarWatch whole;
    timer.start();
    ButtonWith(w, QStringLiteral("导出"))->click();
    whole.End();
    dialogs_.saveFile.clear();
    WaitRow(Title(QStringLiteral("s_sphz")) +
                QStringLiteral(", dates cleared: 导出Excel with a file chosen, to its end"),
            timer.nsecsElapsed() / 1e6,
            whole.Summary() + QStringLiteral("; \"%1\", file %2 KB")
                                  .arg(TakeMessage())
                                  .arg(QFileInfo(file).size() / 1024));
    CloseWindow(w);
  }
}

// The goods item with the most outbound lines.
QString BusiestGoodsItem() {
  return dbhouse->adoconn
      .Scalar(QStringLiteral("select spbh from dd_ckmxb indexed by ix_dd_ckmxb_spbh_drq "
                             "group by spbh order by count(*) desc limit 1"))
      .toString();
}

// 单个商品进货出库明细查询 over 2016-2026 with goods on its outbound tab;
// nullptr when the window did not open.
TFormspjxcmx* OpenGoodsMovementOf(const QString& goods) {
  auto* w = dynamic_cast<TFormspjxcmx*>(OpenWindow(QStringLiteral("NJXC2")));
  if (!w) return nullptr;
  w->Edit1->setText(goods);
  w->Edit2->setText(QStringLiteral("2016-01-01"));
  w->Edit3->setText(QStringLiteral("2026-12-31"));
  w->BitBtn1->click();
  w->qspcx.Locate(QStringLiteral("spbh"), goods);
  w->pgg1->setCurrentIndex(1);
  return w;
}

// The batch windows (a write: run this section on a copy): 查询 with a month,
// 2016-2026 and 2000-2030 typed until its first rows are painted, beside the
// list's first screen alone; the clearing of the period's ticks the query
// starts with, beside the same statement through the date index (as the
// program cleared them before); 全选 of 2016-2026 on and off, beside its
// statement alone with the ticked headers' index and without it (dropped in a
// transaction rolled back); one row's tick posted from the grid.
struct BatchWindow {
  const char* item;
  const DocEditKind& (*kind)();
};
const BatchWindow kBatchWindows[] = {{"s_ddpl", &SalesOrderKind},
                                     {"s_ckpl", &OutboundKind},
                                     {"s_cgpl", &PurchaseOrderKind},
                                     {"N4", &InboundKind},
                                     {"s_htpl", &ContractKind}};

// The median of runs of step after a warm-up.
double MedianMs(const std::function<void()>& step, int runs = kRuns) {
  std::vector<double> ms;
  QElapsedTimer timer;
  for (int r = 0; r <= runs; ++r) {
    timer.start();
    step();
    if (r > 0) ms.push_back(timer.nsecsElapsed() / 1e6);
  }
  return Median(ms);
}

void BatchWindows() {
  Header(
      QStringLiteral("Batch windows: a typed period's first rows painted (< 200 ms), its ticks "
                     "cleared, 全选 and one tick"));
  Connection& conn = dbhouse->adoconn;
  const TypedPeriod periods[] = {{"a month", "2026-06-01", "2026-06-30"},
                                 {"2016-2026", "2016-01-01", "2026-12-31"},
                                 {"2000-2030", "2000-01-02", "2030-12-30"}};
  for (const BatchWindow& b : kBatchWindows) {
    QWidget* w = OpenWindow(QString::fromLatin1(b.item));
    auto* batch = qobject_cast<TDocBatchForm*>(w);
    QAbstractButton* query = w ? QueryButton(w) : nullptr;
    const std::vector<TDateEdit*> dates = w ? DateFields(w) : std::vector<TDateEdit*>{};
    DBGridEh* grid = w ? MainGrid(w) : nullptr;
    if (!batch || !query || dates.empty() || !grid) {
      CloseWindow(w);
      continue;
    }
    const DocEditKind& doc = b.kind();
    DocBatchStore store(doc, conn, *AppGlobal);
    const QString name = Title(QString::fromLatin1(b.item));
    const auto typed = [&](const TypedPeriod& p) {
      dates[0]->Edit()->setText(QString::fromLatin1(p.from));
      dates[1]->Edit()->setText(QString::fromLatin1(p.to));
    };
    for (const TypedPeriod& p : periods) {
      typed(p);
      const Timing t = Compare({.program = [&] {
        query->click();
        grid->repaint();
      }});
      Row(name + QStringLiteral(", ") + QString::fromLatin1(p.what) +
              QStringLiteral(": first rows painted"),
          t, Under(t.program, 200),
          QStringLiteral("best SQL, first screen: %1 ms; peak %2 MB")
              .arg(BestFirstRows(*grid->GetDataSet()), 0, 'f', 1)
              .arg(PeakMb(), 0, 'f', 0));
      const QDate from = QDate::fromString(QString::fromLatin1(p.from), Qt::ISODate);
      const QDate to = QDate::fromString(QString::fromLatin1(p.to), Qt::ISODate);
      const Timing clear = Compare({.program = [&] { store.ClearTicks(from, to); }});
      const double before = MedianMs([&] {
        conn.Execute(KindSql(doc,
                             "update {header} indexed by ix_{header}_drq set sfxz= :t0 "
                             "where drq>= :rq0 and drq<= :rq1 and sfxz<>0"),
                     {{QStringLiteral("t0"), false},
                      {QStringLiteral("rq0"), from},
                      {QStringLiteral("rq1"), to}});
      });
      Row(name + QStringLiteral(", ") + QString::fromLatin1(p.what) +
              QStringLiteral(": its ticks cleared"),
          clear, Under(clear.program, 20),
          QStringLiteral("through the date index (before): %1 ms").arg(before, 0, 'f', 1));
    }
    // Every header of 2016-2026 ticked and unticked.
    typed(periods[1]);
    query->click();
    const qint64 rows = grid->GetDataSet()->CountRows();
    QElapsedTimer timer;
    std::vector<double> on, off;
    for (int r = 0; r < 3; ++r) {
      timer.start();
      batch->cb1->click();
      on.push_back(timer.nsecsElapsed() / 1e6);
      timer.start();
      batch->cb1->click();
      off.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The statements alone over every header of the period: ticked, then their
    // ticks cleared as the next query clears them (through the date index
    // where the ticked index is dropped).
    const QDate from(2016, 1, 1), to(2026, 12, 31);
    const Params period{{QStringLiteral("rq0"), from}, {QStringLiteral("rq1"), to}};
    const auto statements = [&](bool withIndex) {
      std::vector<double> ticking, clearing;
      for (int r = 0; r < 3; ++r) {
        Transaction t(conn);
        if (!withIndex) conn.Execute(KindSql(doc, "drop index ix_{header}_ticked"));
        timer.start();
        conn.Execute(KindSql(doc, "update {header} set sfxz=1 where drq>= :rq0 and drq<= :rq1"),
                     period);
        ticking.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        if (withIndex)
          store.ClearTicks(from, to);
        else
          conn.Execute(KindSql(doc,
                               "update {header} indexed by ix_{header}_drq set sfxz=0 where "
                               "drq>= :rq0 and drq<= :rq1 and sfxz<>0"),
                       period);
        clearing.push_back(timer.nsecsElapsed() / 1e6);
      }  // rolled back
      return QStringLiteral("%1 / %2 ms")
          .arg(Median(ticking), 0, 'f', 0)
          .arg(Median(clearing), 0, 'f', 0);
    };
    // One row's tick, posted as the grid's click posts it.
    QAbstractItemModel* model = grid->model();
    const QModelIndex cell = model->index(10, 0);
    const Timing one =
        Compare({.program = [&] { model->setData(cell, Qt::Checked, Qt::CheckStateRole); },
                 .cleanup = [&] { model->setData(cell, Qt::Unchecked, Qt::CheckStateRole); }});
    Row(name + QStringLiteral(", 2016-2026: one row ticked"), one, Under(one.program, 50));
    CloseWindow(w);  // its list's open read would hold up the index's drop
    WaitRow(name + QStringLiteral(", 2016-2026: 全选 on (%1 headers)").arg(rows), Median(on),
            QStringLiteral("off %1 ms; the statements alone, all ticked / their ticks cleared: "
                           "%2 with the ticked index, %3 without; peak %4 MB")
                .arg(Median(off), 0, 'f', 0)
                .arg(statements(true), statements(false))
                .arg(PeakMb(), 0, 'f', 0));
  }
}

// 单个商品进货出库明细查询 of the goods item with the most outbound lines over
// 2016-01-01..2026-12-31: the click on its row until both tabs' first rows
// are painted (their totals counting), and until the totals have arrived.
void GoodsMovementOfTheBusiestItem() {
  Header(
      QStringLiteral("单个商品进货出库明细查询, the busiest goods item over ten years (first "
                     "rows < 200 ms; totals < 3 s)"));
  Connection& conn = dbhouse->adoconn;
  const QString busiest = BusiestGoodsItem();
  const qint64 lines = conn.Scalar(QStringLiteral("select count(*) from dd_ckmxb where spbh= :g "
                                                  "and drq>='2016-01-01' and drq<='2026-12-31'"),
                                   {{QStringLiteral("g"), busiest}})
                           .toLongLong();
  TFormspjxcmx* w = OpenGoodsMovementOf(busiest);
  if (!w) return;
  const auto waitTotals = [&] {
    WaitForTotals(&w->InboundTotals());
    WaitForTotals(&w->OutboundTotals());
  };
  waitTotals();
  const auto [first, arrived] = FirstRowsThenTotals({
      .show =
          [&] {
            w->dbgrid3CellClick();
            w->dbgrid5->repaint();
          },
      .counting = [&] { return w->OutboundTotals().Counting(); },
      .wait = waitTotals,
      .painted = [&] { w->repaint(); },
      .raw =
          [&] {
            return TimeStatement(w->OutboundTotals().LastStatement()) +
                   TimeStatement(w->InboundTotals().LastStatement());
          },
  });
  Row(QStringLiteral("goods %1 (%2 outbound lines): first rows painted").arg(busiest).arg(lines),
      first.timing, Under(first.timing.program, 200),
      first.counting ? QStringLiteral("the panels count") : QStringLiteral("totals at once"));
  Row(QStringLiteral("goods %1: both tabs' totals arrived").arg(busiest), arrived,
      Under(arrived.program, 3000),
      QStringLiteral("outbound totals %1 / %2; raw: both totals statements alone")
          .arg(w->sb2->PanelText(1), w->sb2->PanelText(3)));
  QWidget* window = w;
  CloseWindow(window);
}

// --- the end of a long list -----------------------------------------------------------

double PeakMb() { return StatusMb("VmHWM:"); }

// The median time of sql's rows, stepped over every column; a statement that
// gives other than rows rows says so.
double StatementRowsMs(const QString& sql, const Params& params, int rows) {
  std::vector<double> ms;
  for (int r = 0; r < kRuns; ++r) {
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* stmt = dbhouse->adoconn.Prepare(sql);
    dbhouse->adoconn.Bind(stmt, params);
    int read = 0, rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) sqlite3_column_value(stmt, c);
      ++read;
    }
    if (rc != SQLITE_DONE || read != rows)
      std::fprintf(stderr, "  best SQL: %d rows, %s: %s\n", read, sqlite3_errmsg(Db()),
                   qPrintable(sql));
    sqlite3_reset(stmt);
    ms.push_back(timer.nsecsElapsed() / 1e6);
  }
  return Median(ms);
}

// The best SQL for the last rows a grid shows: the list's statement with its
// final order turned (each term descending) and a screen's limit, stepped
// over every column; the rows the program shows, read the shortest way.
double BestLastRows(const DataSet& data, int rows) {
  static const QRegularExpression finalOrder(QStringLiteral("\\border\\s+by\\s+([^()]*)$"),
                                             QRegularExpression::CaseInsensitiveOption);
  QString sql = data.OrderedSql().trimmed();
  const QRegularExpressionMatch m = finalOrder.match(sql);
  if (m.hasMatch()) {
    QStringList turned;
    for (QString term : m.captured(1).split(',')) {
      term = term.trimmed();
      if (term.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive))
        term.chop(5);
      else if (term.endsWith(QLatin1String(" asc"), Qt::CaseInsensitive))
        term.chop(4);
      turned << term + QStringLiteral(" desc");
    }
    sql = sql.left(m.capturedStart(1)) + turned.join(',');
  }
  return StatementRowsMs(sql + QStringLiteral(" limit %1").arg(rows), data.ParamValues(), rows);
}

// Runs the list afresh (show), waits for its totals, then for the count
// beside them, until the grid spans the counted rows.
void ShowUntilCounted(DBGridEh* grid, const std::function<void()>& show,
                      const std::function<void()>& wait) {
  show();
  wait();
  QElapsedTimer timer;
  timer.start();
  while (!grid->GetDataSet()->KnownCount() && timer.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();
}

// Times move after show has run the list afresh and its count arrived, then
// makes the move once more, to see where it lands.
Timing AfterTheCount(DBGridEh* grid, const std::function<void()>& show,
                     const std::function<void()>& wait, const std::function<void()>& move) {
  const auto countArrived = [&] { ShowUntilCounted(grid, show, wait); };
  const Timing t = Compare({.setup = countArrived, .program = move});
  countArrived();
  move();
  return t;
}

// The rows a grid's screen shows.
int ScreenRows(const DBGridEh* grid) {
  return grid->viewport()->height() / std::max(1, grid->rowHeight(0)) + 1;
}

// Ctrl+End in grid after show has run the list afresh: until its last rows
// are painted, with the count beside the totals arrived (wait) and before it
// (asked at once); the process's peak memory after both.
void CtrlEnd(const QString& what, DBGridEh* grid, const std::function<void()>& show,
             const std::function<void()>& wait) {
  const auto end = [grid] {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grid, &key);
    grid->repaint();
  };
  const Timing counted = AfterTheCount(grid, show, wait, end);
  DataSet& data = *grid->GetDataSet();
  const int rows = data.RecordCount();
  const int shown = ScreenRows(grid);
  const double best = BestLastRows(data, shown);
  const QString last = grid->Model()->CellText(rows - 1, 1) + QLatin1Char(' ') +
                       grid->Model()->CellText(rows - 1, 2);
  const bool atEnd = grid->currentIndex().row() == rows - 1;
  Row(what + QStringLiteral(" (%1 rows), counted beside the totals: Ctrl+End").arg(rows), counted,
      Under(counted.program, 2000),
      QStringLiteral("%1; last row \"%2\"; best SQL for the last %3 rows %4 ms; %5 rows read")
          .arg(atEnd ? "at the last row" : "NOT at the last row")
          .arg(last)
          .arg(shown)
          .arg(best, 0, 'f', 1)
          .arg(data.FetchedCount()));
  const Timing asked = Compare({.setup = show, .program = end, .cleanup = wait});
  Row(what + QStringLiteral(": Ctrl+End at once after 查询, before the count arrived"), asked,
      Both(Under(asked.program, 2000), Target{QStringLiteral("peak < 200 MB"), PeakMb() < 200}),
      QStringLiteral("peak memory %1 MB, now %2 MB")
          .arg(PeakMb(), 0, 'f', 0)
          .arg(ResidentMb(), 0, 'f', 0));
}

// The rows a page in the middle shows, read the shortest way the order allows:
// the list's statement in its order, with a screen's limit at its offset.
double BestMiddleRows(const DataSet& data, int first, int rows) {
  return StatementRowsMs(
      data.OrderedSql().trimmed() + QStringLiteral(" limit %1 offset %2").arg(rows).arg(first),
      data.ParamValues(), rows);
}

// Shows the list afresh and waits for its count and then for the walk that
// marks it: the ms from the show to the marks, -1 when the list is not marked.
double ShowUntilMarked(DBGridEh* grid, const std::function<void()>& show,
                       const std::function<void()>& wait) {
  QElapsedTimer timer;
  timer.start();
  ShowUntilCounted(grid, show, wait);
  const DataSet& data = *grid->GetDataSet();
  while (data.MarkingFarRows() && !data.FarRowsMarked() && timer.elapsed() < 120000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return data.FarRowsMarked() ? static_cast<double>(timer.elapsed()) : -1;
}

// The thumb dropped in the middle of grid once the walk that marks the list
// has ended, and after show has run the list afresh as soon as its count
// arrived (the earliest the thumb spans the list; the walk, begun with the
// list, is then under way): until the middle rows are painted.
void MiddlePage(const QString& what, DBGridEh* grid, const std::function<void()>& show,
                const std::function<void()>& wait) {
  const auto middle = [grid] {
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue((bar->minimum() + bar->maximum()) / 2);
    grid->repaint();
  };
  double markedAfter = -1;
  const Timing marked = Compare(
      {.setup = [&] { markedAfter = ShowUntilMarked(grid, show, wait); }, .program = middle});
  markedAfter = ShowUntilMarked(grid, show, wait);
  middle();
  const int markedTop = grid->rowAt(0);
  const QString markedRow = grid->Model()->CellText(markedTop, 1) + QLatin1Char(' ') +
                            grid->Model()->CellText(markedTop, 2);
  Row(what + QStringLiteral(": the thumb in the middle once the list is marked"), marked,
      Both(Under(marked.program, 1000), Target{QStringLiteral("peak < 200 MB"), PeakMb() < 200}),
      markedAfter < 0
          ? QStringLiteral("NOT marked")
          : QStringLiteral("marked %1 s after 查询; row %2 \"%3\" at the top; peak memory %4 MB")
                .arg(markedAfter / 1000, 0, 'f', 1)
                .arg(markedTop + 1)
                .arg(markedRow)
                .arg(PeakMb(), 0, 'f', 0));
  const Timing t = AfterTheCount(grid, show, wait, middle);
  DataSet& data = *grid->GetDataSet();
  const int rows = data.RecordCount();
  const int shown = ScreenRows(grid);
  const int top = grid->rowAt(0);
  const double best = BestMiddleRows(data, top, shown);
  Row(what + QStringLiteral(" (%1 rows): the thumb in the middle as its count arrives").arg(rows),
      t, Both(Under(t.program, 1000), Target{QStringLiteral("peak < 200 MB"), PeakMb() < 200}),
      QStringLiteral("row %1 \"%2\" at the top; best SQL for those %3 rows %4 ms; peak memory "
                     "%5 MB")
          .arg(top + 1)
          .arg(grid->Model()->CellText(top, 1) + QLatin1Char(' ') + grid->Model()->CellText(top, 2))
          .arg(shown)
          .arg(best, 0, 'f', 1)
          .arg(PeakMb(), 0, 'f', 0));
}

// The end of the longest lists: 出库明细查询, 销售订单管理 and 订单明细查询 with their
// dates cleared, and the busiest goods item's outbound lines in 单个商品进货出库明细查询.
void ListEnds() {
  Header(
      QStringLiteral("The end of a long list: Ctrl+End until the last rows are painted (< 2 s; "
                     "peak memory < 200 MB)"));
  for (const char* item : {"N27", "s_ddgl", "N28"}) {
    QWidget* w = OpenWindow(QString::fromLatin1(item));
    QAbstractButton* query = w ? QueryButton(w) : nullptr;
    DBGridEh* grid = w ? MainGrid(w) : nullptr;
    if (!query || !grid) {
      CloseWindow(w);
      continue;
    }
    for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
    auto* totals = w->findChild<FollowingTotals*>();
    const QString what = Title(QString::fromLatin1(item)) + QStringLiteral(", dates cleared");
    const auto show = [&] {
      query->click();
      grid->repaint();
    };
    const auto wait = [&] { WaitForTotals(totals); };
    CtrlEnd(what, grid, show, wait);
    if (QByteArray(item) != "s_ddgl") MiddlePage(what, grid, show, wait);
    CloseWindow(w);
  }
  const QString busiest = BusiestGoodsItem();
  TFormspjxcmx* w = OpenGoodsMovementOf(busiest);
  if (!w) return;
  CtrlEnd(
      QStringLiteral("单个商品进货出库明细查询, goods %1's outbound lines 2016-2026").arg(busiest),
      w->dbgrid5,
      [&] {
        w->dbgrid3CellClick();
        w->dbgrid5->repaint();
      },
      [&] {
        WaitForTotals(&w->InboundTotals());
        WaitForTotals(&w->OutboundTotals());
      });
  QWidget* window = w;
  CloseWindow(window);
}

// A summary's far rows with its dates cleared: Ctrl+End right after 统计 (every
// group read once and kept), then the middle row and the first again; beside
// the grouped statement read to its last row.
void SummaryFarRows() {
  Header(QStringLiteral("A summary's far rows: Ctrl+End, then the middle (its groups read once)"));
  for (const char* item : {"s_sphz", "s_khjsphz"}) {
    QWidget* w = OpenWindow(QString::fromLatin1(item));
    auto* summary = qobject_cast<TSummaryForm*>(w);
    QAbstractButton* query = w ? QueryButton(w) : nullptr;
    DBGridEh* grid = w ? MainGrid(w) : nullptr;
    if (!summary || !query || !grid) {
      CloseWindow(w);
      continue;
    }
    for (TDateEdit* d : DateFields(w)) d->Edit()->clear();
    auto* totals = w->findChild<FollowingTotals*>();
    DataSet& data = *grid->GetDataSet();
    const auto key = [grid](Qt::Key k) {
      QKeyEvent press(QEvent::KeyPress, k, Qt::ControlModifier);
      QApplication::sendEvent(grid, &press);
      grid->repaint();
    };
    const Timing end = Compare({.setup = [&] { query->click(); },
                                .program = [&] { key(Qt::Key_End); },
                                .cleanup = [&] { WaitForTotals(totals); }});
    const int rows = data.RecordCount();
    const Timing middle = Compare({.program = [&] {
      data.MoveTo(rows / 2);
      grid->repaint();
    }});
    const Timing home = Compare({.program = [&] { key(Qt::Key_Home); }});
    const DocConditions conditions =
        ConditionsOf(summary->Kind().filters, summary->GroupBox1->Values());
    const auto [first, last] =
        TimeStatement(SummarySql(summary->Kind(), conditions), conditions.params);
    const QString name = Title(QString::fromLatin1(item));
    Row(name + QStringLiteral(", dates cleared (%1 groups): Ctrl+End after 统计").arg(rows), end,
        Both(Under(end.program, 3000), Target{QStringLiteral("peak < 200 MB"), PeakMb() < 200}),
        QStringLiteral("best SQL: the grouped statement to its last row %1 ms; %2 rows read; "
                       "peak %3 MB")
            .arg(last, 0, 'f', 1)
            .arg(data.FetchedCount())
            .arg(PeakMb(), 0, 'f', 0));
    Row(name + QStringLiteral(": then the middle row"), middle, Under(middle.program, 200),
        QStringLiteral("row %1: %2").arg(rows / 2).arg(data.AsString(QStringLiteral("spbh"))));
    Row(name + QStringLiteral(": then Ctrl+Home"), home, Under(home.program, 200),
        QStringLiteral("row %1").arg(data.RecNo()));
    CloseWindow(w);
  }
}

void Builds() {
  Header(QStringLiteral("Statement and stock builds and prints (the stores, without a window)"));
  StatementBuilds();
  StockMovementBuilds();
  GoodsStatementPrints();
  AccountStatementPrints();
}

// --- the start, the upgrade, the exit -------------------------------------------------

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

// A child process running the program's own start on a folder; it prints the
// moments it meets as "<event> <ms since the epoch>".
struct StartRun {
  qint64 started = 0, ended = 0;
  std::map<QString, qint64> events;
  double Since(const char* event) const {
    auto it = events.find(QString::fromLatin1(event));
    return it == events.end() ? -1 : double(it->second - started);
  }
};

StartRun RunStart(const QString& folder, const char* mode) {
  StartRun run;
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  run.started = Now();
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--start"), folder, QString::fromLatin1(mode)});
  child.waitForFinished(-1);
  run.ended = Now();
  for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() == 2) run.events[QString::fromLatin1(parts[0])] = parts[1].toLongLong();
  }
  return run;
}

void Sync() { ::sync(); }

// The exit copy beside cp of the same file, each after a sync, alternated.
// Both are timed until the copy is on disk: the exit copy syncs its file and
// folder before it counts as made; cp is followed by a sync of its file.
void ExitCopy(const QString& database) {
  Header(QStringLiteral(
      "Exit copy (program: the automatic copy, synced; raw: cp, then sync of the file; sync "
      "before each run)"));
  QTemporaryDir target(QFileInfo(database).absolutePath() + QStringLiteral("/../bench-XXXXXX"));
  const auto clear = [&] {
    for (const QFileInfo& f : QDir(target.path()).entryInfoList(QDir::Files))
      QFile::remove(f.filePath());
    Sync();
  };
  std::vector<double> copy, cp;
  for (int r = 0; r <= kRuns; ++r) {
    clear();
    QElapsedTimer timer;
    timer.start();
    AutoBackupCopy(database, target.path(), QDateTime::currentDateTime());
    if (r > 0) copy.push_back(timer.nsecsElapsed() / 1e6);
    clear();
    timer.restart();
    const QString command =
        QStringLiteral("cp '%1' '%2/cp.mdb' && sync '%2/cp.mdb'").arg(database, target.path());
    if (std::system(command.toLocal8Bit().constData()) != 0)
      std::fprintf(stderr, "cp or sync failed\n");
    if (r > 0) cp.push_back(timer.nsecsElapsed() / 1e6);
  }
  clear();
  const Timing t{Median(copy), Median(cp), 0, 0};
  Row(QStringLiteral("exit copy of %1 MB").arg(QFileInfo(database).size() / 1048576), t,
      {QStringLiteral("≤ cp"), t.program <= t.raw}, QStringLiteral("cp and sync: the raw column"));
}

// The backup window's copy and the restore of that backup, stage by stage,
// beside cp of the same file (then a sync of the copy); a sync before each.
// One run of each: a restore of ten years takes minutes. The restore puts the
// same data back, with the planner's statistics the start would gather.
void BackupAndRestore(Connection& conn) {
  Header(QStringLiteral(
      "Backup and restore (one run each; raw: cp of the database, then sync of the copy; sync "
      "before each)"));
  const QString database = DatabasePath();
  const double mb = QFileInfo(database).size() / 1048576.0;
  QTemporaryDir target(QFileInfo(database).absolutePath() + QStringLiteral("/../bench-XXXXXX"));
  const QString saved = target.filePath(kBackupFileName);
  Sync();
  QElapsedTimer timer;
  timer.start();
  const QString command =
      QStringLiteral("cp '%1' '%2/cp.mdb' && sync '%2/cp.mdb'").arg(database, target.path());
  if (std::system(command.toLocal8Bit().constData()) != 0) std::fprintf(stderr, "cp failed\n");
  const double cp = timer.nsecsElapsed() / 1e6;
  QFile::remove(target.filePath(QStringLiteral("cp.mdb")));
  Sync();
  timer.restart();
  const CopyResult backedUp = BackupDatabase(database, saved);
  const double backup = timer.nsecsElapsed() / 1e6;
  Row(QStringLiteral("数据备份 of %1 MB").arg(mb, 0, 'f', 0), {backup, cp, 0, 0},
      {QStringLiteral("—"), true},
      backedUp == CopyResult::Ok ? QString() : CopyFailureCause(backedUp));
  // Each stage's time, from its name to the next one's (the last to the end),
  // and the longest its bar stood between two values (from its start to its
  // finish; a check's busy bar has none).
  struct Stages : ProgressSink {
    void Stage(const QString& name) override {
      names.push_back(name);
      at.push_back(Now());
      stands.push_back(-1);
    }
    void Start(int total) override {
      counting = total > 0;
      moved = Now();
      value = 0;
    }
    void Step(int done) override {
      if (!counting || done == value) return;
      Stand();
      value = done;
    }
    void Finish() override {
      if (counting) Stand();
      counting = false;
    }
    void Stand() {
      stands.back() = std::max(stands.back(), Now() - moved);
      moved = Now();
    }
    double Now() const { return clock.nsecsElapsed() / 1e6; }
    QElapsedTimer clock;
    std::vector<QString> names;
    std::vector<double> at, stands;
    bool counting = false;
    double moved = 0;
    int value = 0;
  } stages;
  Sync();
  stages.clock.start();
  const RestoreOutcome outcome = RestoreDatabase(conn, saved, stages);
  const double whole = stages.clock.nsecsElapsed() / 1e6;
  for (size_t i = 0; i < stages.names.size(); ++i)
    Row(QStringLiteral("restore: %1").arg(stages.names[i]),
        {(i + 1 < stages.at.size() ? stages.at[i + 1] : whole) - stages.at[i], cp, 0, 0}, kNoTarget,
        stages.stands[i] < 0
            ? QStringLiteral("a busy bar")
            : QStringLiteral("the bar stood %1 ms at most").arg(stages.stands[i], 0, 'f', 0));
  Row(QStringLiteral("restore of %1 MB, whole").arg(mb, 0, 'f', 0), {whole, cp, 0, 0},
      {QStringLiteral("< 5 min"), outcome.result == RestoreResult::Ok && whole < 300000},
      outcome.result == RestoreResult::Ok ? QString() : outcome.cause);
  // What the next start would still gather: nothing, as right after a start.
  const size_t left = StatisticsToGather(conn).size();
  Row(QStringLiteral("statistics the start would still gather after it"), {0, 0, 0, 0},
      {QStringLiteral("none"), left == 0}, QStringLiteral("%1 indexes").arg(left));
}

// The real start to the login window, the upgrade start on a copy lacking
// three indexes, and the real exit (from the main window's close to the
// process's end), each in a child process running the program's start.
void StartAndExit(const QString& folder) {
  Header(QStringLiteral("The real start and exit (a child process running the program)"));
  std::vector<double> login, exit, exitCopy;
  for (int r = 0; r <= kRuns; ++r) {
    const StartRun start = RunStart(folder, "login");
    if (r > 0) login.push_back(start.Since("login"));
    const StartRun end = RunStart(folder, "exit");
    if (r > 0 && end.events.count(QStringLiteral("closing")))
      exit.push_back(double(end.ended - end.events.at(QStringLiteral("closing"))));
    QDir(folder + QStringLiteral("/backup")).removeRecursively();
  }
  Row(QStringLiteral("start to the login window"), {Median(login), 0, 0, 0}, kNoTarget,
      QStringLiteral("the login is armed by a 1 s timer at start"));
  Row(QStringLiteral("exit: the main window's close to the process's end"), {Median(exit), 0, 0, 0},
      kNoTarget, QStringLiteral("the exit copy, the teardown"));
}

// What upgrade starts showed: how long the window went unserved at most, and
// how its bar moved.
struct UpgradeShown {
  std::vector<double> unserved, still, moves;
  QStringList where;  // the bar's value of its maximum when its longest stand began
  void Add(const StartRun& run) {
    const auto at = [&](const char* event) {
      auto it = run.events.find(QString::fromLatin1(event));
      return it == run.events.end() ? -1.0 : double(it->second);
    };
    unserved.push_back(at("unserved"));
    still.push_back(at("still"));
    moves.push_back(at("moves"));
    where << QStringLiteral("%1/%2").arg(at("stillvalue")).arg(at("stillmax"));
  }
  void Rows(const QString& start) const {
    Row(start + QStringLiteral(": the window unserved at most"), {Median(unserved), 0, 0, 0},
        {QStringLiteral("≤ 100 ms"), Median(unserved) >= 0 && Median(unserved) <= 100},
        QStringLiteral("the longest an event posted every 20 ms waited for the UI thread"));
    Row(start + QStringLiteral(": the bar's longest stand"), {Median(still), 0, 0, 0}, kNoTarget,
        QStringLiteral("%1 values painted; the longest stands from %2")
            .arg(Median(moves), 0, 'f', 0)
            .arg(where.join(QStringLiteral(", "))));
  }
};

void UpgradeStart(const QString& folder) {
  Header(QStringLiteral(
      "Upgrade start (a copy lacking three indexes; raw: the three create statements)"));
  const char* const dropped[][2] = {{"ix_dd_mxb_ddbh_spbh", "dd_mxb (ddbh,spbh)"},
                                    {"ix_dd_ckmxb_spbh_drq", "dd_ckmxb (spbh,drq,sl)"},
                                    {"ix_dd_hzb_drq", "dd_hzb (drq,ddsl,ddje)"}};
  const QString copyFolder = folder + QStringLiteral("-upgrade");
  QDir(copyFolder).removeRecursively();
  QDir().mkpath(copyFolder + QStringLiteral("/dat"));
  const QString path = copyFolder + QStringLiteral("/dat/djdb.mdb");
  if (!QFile::copy(folder + QStringLiteral("/dat/djdb.mdb"), path)) return;
  const auto drop = [&] {
    Connection copy;
    copy.Open(path);
    for (const auto& index : dropped)
      copy.Execute(QStringLiteral("drop index if exists %1").arg(QString::fromUtf8(index[0])));
  };
  std::vector<double> window, login, gap, raw;
  UpgradeShown shown;
  for (int r = 0; r <= kRuns; ++r) {
    drop();
    Sync();
    const StartRun run = RunStart(copyFolder, "upgrade");
    if (r > 0) {
      window.push_back(run.Since("upgrade"));
      login.push_back(run.Since("login"));
      gap.push_back(run.Since("login") - run.Since("built"));
      shown.Add(run);
    }
    drop();
    Sync();
    Connection copy;
    copy.Open(path);
    QElapsedTimer timer;
    timer.start();
    for (const auto& index : dropped)
      copy.Execute(QStringLiteral("create index %1 on %2")
                       .arg(QString::fromUtf8(index[0]), QString::fromUtf8(index[1])));
    if (r > 0) raw.push_back(timer.nsecsElapsed() / 1e6);
  }
  Row(QStringLiteral("upgrade start: the progress window shown"), {Median(window), 0, 0, 0},
      Under(Median(window), 1000));
  const double built = Median(login) - Median(gap);
  Row(QStringLiteral("upgrade start: the indexes built (program) beside the create statements"),
      {built, Median(raw), 0, 0}, kNoTarget);
  Row(QStringLiteral("upgrade start: the login window shown"), {Median(login), 0, 0, 0},
      {QStringLiteral("≤ 1 s after the build"), Median(gap) <= 1000},
      QStringLiteral("%1 ms after the indexes were built").arg(Median(gap), 0, 'f', 0));
  shown.Rows(QStringLiteral("upgrade start"));

  // A file an earlier version started holds sampled statistics: the start
  // gathers whole ones where they are needed.
  Header(
      QStringLiteral("Statistics start (the copy as an earlier version left it: "
                     "user_version 0; raw: analyze of the indexes the start gathered)"));
  std::vector<double> gathered, statsRaw;
  UpgradeShown statsShown;
  const auto earlier = [&] {
    Connection copy;
    copy.Open(path);
    copy.Execute(QStringLiteral("pragma user_version=0"));
  };
  for (int r = 0; r <= kRuns; ++r) {
    earlier();
    Sync();
    const StartRun run = RunStart(copyFolder, "upgrade");
    if (r > 0) {
      gathered.push_back(run.Since("built") - run.Since("upgrade"));
      statsShown.Add(run);
    }
    earlier();
    Connection copy;
    copy.Open(path);
    const std::vector<IndexOfTable> wanted = StatisticsToGather(copy);
    QElapsedTimer timer;
    timer.start();
    copy.Execute(QStringLiteral("pragma analysis_limit=0"));
    for (const IndexOfTable& index : wanted) copy.Execute(QStringLiteral("analyze ") + index.index);
    if (r > 0) statsRaw.push_back(timer.nsecsElapsed() / 1e6);
  }
  Row(QStringLiteral("statistics start: the window shown until its work ended"),
      {Median(gathered), Median(statsRaw), 0, 0}, kNoTarget);
  statsShown.Rows(QStringLiteral("statistics start"));
  QDir(copyFolder).removeRecursively();
}

// The first start of a folder as ten_years_data made it (once: it changes the
// file), before the benchmark's own start does the same work.
void FirstStart(const QString& folder) {
  Header(QStringLiteral("First start of the generated file (once)"));
  const StartRun run = RunStart(folder, "upgrade");
  UpgradeShown shown;
  shown.Add(run);
  Row(QStringLiteral("first start: the window shown until its work ended"),
      {run.Since("built") - run.Since("upgrade"), 0, 0, 0}, kNoTarget,
      QStringLiteral("the window shown %1 ms after the launch; the login %2 ms")
          .arg(run.Since("upgrade"), 0, 'f', 0)
          .arg(run.Since("login"), 0, 'f', 0));
  shown.Rows(QStringLiteral("first start"));
}

// The child: the program's own main on the folder, telling the moments the
// parent times. "login" ends at the login window; "upgrade" also tells the
// upgrade window's show and hide, how long the window went unserved at most
// (a thread posts the watcher an event every 20 ms while the window is
// shown: "unserved" is the longest any of them waited for the UI thread), and
// how its bar moved ("moves": the values it painted, "still": the longest
// time between two of them); "exit" logs in, closes the main window and lets
// the program end.
class StartWatcher : public QObject {
 public:
  explicit StartWatcher(QString mode) : mode_(std::move(mode)) {}
  ~StartWatcher() override { StopProbe(); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<TUpgradeWindow*>(object) && !upgrading_) {
      upgrading_ = true;
      Tell("upgrade", Now());
      lastMove_ = Now();
      StartProbe();
      connect(object, &QObject::destroyed, this, [this] {
        StopProbe();
        QCoreApplication::sendPostedEvents(this, kProbe);  // those that waited to the end
        Tell("built", Now());
        NoteStand(lastValue_, lastMax_);
        Tell("unserved", unserved_);
        Tell("moves", moves_);
        Tell("still", still_);
        Tell("stillvalue", stillValue_);
        Tell("stillmax", stillMax_);
      });
    }
    if (event->type() == QEvent::Paint && probing_) {
      if (auto* bar = qobject_cast<QProgressBar*>(object);
          bar && qobject_cast<TUpgradeWindow*>(bar->window()) && bar->value() != lastValue_) {
        NoteStand(lastValue_, lastMax_);
        lastValue_ = bar->value();
        lastMax_ = bar->maximum();
        ++moves_;
        lastMove_ = Now();
      }
    }
    if (event->type() == QEvent::Show && !loggedIn_) {
      if (auto* login = qobject_cast<Tloginfm*>(object)) {
        Tell("login", Now());
        if (mode_ != QStringLiteral("exit")) _exit(0);
        loggedIn_ = true;
        QTimer::singleShot(0, login, [login] {
          login->Edit1->setText(QStringLiteral("admin"));
          login->Edit2->setText(QStringLiteral("1"));
          login->BitBtn1Click();
          QTimer::singleShot(300, [] {
            Tell("closing", Now());
            if (Formmain) Formmain->close();
          });
        });
      }
    }
    return false;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kProbe) return QObject::event(event);
    unserved_ = std::max(unserved_, Now() - static_cast<Probe*>(event)->posted);
    return true;
  }

 private:
  static inline const auto kProbe = static_cast<QEvent::Type>(QEvent::User + 7);
  struct Probe : QEvent {
    Probe() : QEvent(kProbe), posted(Now()) {}
    qint64 posted;
  };
  static void Tell(const char* what, qint64 value) {
    std::printf("%s %lld\n", what, value);
    std::fflush(stdout);
  }
  void StartProbe() {
    probing_ = true;
    probe_ = std::thread([this] {
      while (probing_) {
        QCoreApplication::postEvent(this, new Probe);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  void StopProbe() {
    probing_ = false;
    if (probe_.joinable()) probe_.join();
  }
  // The bar stood at value of max since its last move: the longest such stand, and where.
  void NoteStand(int value, int max) {
    if (Now() - lastMove_ <= still_) return;
    still_ = Now() - lastMove_;
    stillValue_ = value;
    stillMax_ = max;
  }

  QString mode_;
  bool loggedIn_ = false, upgrading_ = false;
  std::atomic_bool probing_ = false;
  std::thread probe_;
  qint64 unserved_ = 0, still_ = 0, lastMove_ = 0, moves_ = 0, stillValue_ = -1, stillMax_ = -1;
  int lastValue_ = -1, lastMax_ = -1;
};

// The indexes the summaries, the line queries and the lists read in their
// order (the summaries' groups, the contract numbers, the party names, the
// headers' party texts) and what each takes of the file (where SQLite has
// its page statistics), and what the start built on a file without them.
void IndexSizes(double mbBefore, double upgradeMs) {
  Connection& conn = dbhouse->adoconn;
  const double after = QFileInfo(DatabasePath()).size() / 1048576.0;
  if (after > mbBefore)
    std::printf("the start built indexes for %.0f ms: the file grew from %.0f to %.0f MB\n",
                upgradeMs, mbBefore, after);
  Query indexes(&conn);
  indexes.SetSQL(QStringLiteral(
      "select name, tbl_name from sqlite_master where type='index' and (name like '%summary' "
      "or name like '%party' or substr(name, -5) = '_khmc' or name = 'ix_dd_htmxb_htbh') order "
      "by name"));
  indexes.Open();
  for (; !indexes.Eof(); indexes.Next()) {
    const QString name = indexes.AsString(QStringLiteral("name"));
    QVariant bytes;
    try {
      bytes = conn.Scalar(QStringLiteral("select sum(pgsize) from dbstat where name= :n"),
                          {{QStringLiteral("n"), name}});
    } catch (const DbError&) {
    }
    std::printf("index %s on %s: %s\n", qPrintable(name),
                qPrintable(indexes.AsString(QStringLiteral("tbl_name"))),
                bytes.isNull() ? "size unknown (no dbstat)"
                               : qPrintable(QStringLiteral("%1 MB").arg(
                                     bytes.toDouble() / 1048576.0, 0, 'f', 0)));
  }
  std::fflush(stdout);
}

int ChildStart(int argc, char** argv) {
  UseChineseLocale();
  Application app(argc, argv);
  SetProgramName(QStringLiteral("zenvar"));
  SetProgramFolder(QDir(QString::fromLocal8Bit(argv[2])).absolutePath() + '/');
  StartWatcher watcher(QString::fromLatin1(argv[3]));
  app.installEventFilter(&watcher);
  // A start that never reaches its end (a box nobody answers) is cut off.
  QTimer::singleShot(600000, [] { _exit(3); });
  return RunProgram(app);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  if (argc == 4 && QByteArray(argv[1]) == "--start") return ChildStart(argc, argv);
  UseChineseLocale();
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program folder> [sections]\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  SetProgramName(QStringLiteral("zenvar"));
  SetProgramFolder(folder + '/');
  AppGlobal = new TGlobal();
  dbhouse = new Tdbhouse();
  InstallPrintServices();
  KeepWindowsPainted();  // as the program's start does
  RegisterWindows();
  RegisterSubsystems();
  Dialogs::Install(&dialogs_);
  OperatorName = QStringLiteral("admin");
  AppGlobal->str_savedy = QStringLiteral("否");  // no direct print after a save
  const QStringList only = argc > 2 ? QString::fromLocal8Bit(argv[2]).split(',') : QStringList();
  if (only.contains(QStringLiteral("first"))) FirstStart(folder);
  try {
    Connection& conn = dbhouse->adoconn;
    conn.Open(DatabasePath());
    const double before = QFileInfo(DatabasePath()).size() / 1048576.0;
    QElapsedTimer upgrade;
    upgrade.start();
    EnsureSchema(conn);  // what the start does
    GatherStatistics(conn, StatisticsToGather(conn));
    const double upgradeMs = upgrade.nsecsElapsed() / 1e6;
    IndexSizes(before, upgradeMs);
    std::printf(
        "%s: %.0f MB, %lld orders, %lld order lines, %lld outbound notes, %lld "
        "quotations, %lld contracts, %lld outbound returns, %lld inbound returns; load "
        "average %s\n",
        qPrintable(DatabasePath()), QFileInfo(DatabasePath()).size() / 1048576.0,
        conn.Scalar("select count(*) from dd_hzb").toLongLong(),
        conn.Scalar("select count(*) from dd_mxb").toLongLong(),
        conn.Scalar("select count(*) from dd_ckhzb").toLongLong(),
        conn.Scalar("select count(*) from dd_bjhzb").toLongLong(),
        conn.Scalar("select count(*) from dd_hthzb").toLongLong(),
        conn.Scalar("select count(*) from dd_ckhzbth").toLongLong(),
        conn.Scalar("select count(*) from dd_rkhzbth").toLongLong(), qPrintable(LoadAverage()));
    // The sections, all of them unless the second argument names some.
    const auto run = [&](const char* section, const std::function<void()>& step) {
      if (only.isEmpty() || only.contains(QString::fromLatin1(section))) step();
    };
    run("windows", Windows);
    run("dates", [] { DatesCleared(false); });
    run("summaries", [] { DatesCleared(true); });
    run("party", PartyTexts);
    run("totals", TotalsFollow);
    run("typed", [] { TypedPeriods(false); });
    run("typedbefore", [] { TypedPeriods(true); });
    run("summaryfar", SummaryFarRows);
    run("editors", EditorsAndPickers);
    run("saves", [] { Saves(300); });
    run("writes", [] { SaveBesideCount(300); });
    run("conversions", Conversions);
    run("progress", ProgressReturn);
    run("deletes", Deletes);
    run("exports", ExportsOverEveryDate);
    run("wholeprints", WholeListPrints);
    run("waits", WaitsOverEveryDate);
    run("batch", BatchWindows);
    run("goodsdetail", GoodsMovementOfTheBusiestItem);
    run("ends", ListEnds);
    run("builds", Builds);
    run("statements", [] {
      Header(QStringLiteral("Statement builds (the stores, without a window)"));
      StatementBuilds();
    });
    run("restore", [&] { BackupAndRestore(conn); });
    const QString database = DatabasePath();
    conn.Close();
    run("copy", [&] { ExitCopy(database); });
    run("start", [&] { StartAndExit(folder); });
    run("upgrade", [&] { UpgradeStart(folder); });
  } catch (const DbError& e) {
    std::fprintf(stderr, "failed: %s\n", qPrintable(e.message()));
    return 1;
  }
  Dialogs::Install(nullptr);
  delete dbhouse;
  delete AppGlobal;
  return 0;
}
