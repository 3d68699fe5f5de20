// What every section of the ten-years benchmark times with: the clock that
// records the program's statements, their raw replay and the comparison of
// the two; the table's rows and targets; the dialog service that paints and
// answers the program's boxes; the statements timed alone; the memory and
// the load average.
#pragma once

#include <sqlite3.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/DeferredSums.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace bench {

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
extern Clock pathClock;

// The program's connection.
Connection& Conn();
sqlite3* Db();

double Median(std::vector<double> v);
// The median of runs of step after a warm-up.
double MedianMs(const std::function<void()>& step, int runs = kRuns);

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

// The warm-up records the program's statements; then program and replay
// alternate runs times (longRuns times after a warm-up over 3 s: such a path
// misses every target by far, and five runs of it would take many minutes).
Timing Compare(const Path& path, int runs = kRuns, int longRuns = 1);

// --- statements timed alone ----------------------------------------------------

// A statement stepped on the program's connection, every column of every row
// read: the time to its first row and to its end, and the rows read.
struct Stepped {
  double firstMs = -1, ms = 0;
  int rows = 0;
};
// Steps sql over at most limit rows; nothing where the text holds no
// statement (a window that refused its query leaves none).
std::optional<Stepped> StepStatement(const QString& sql, const Params& params, int limit = INT_MAX);
// The median time of the rows of sql with its limit clause; a statement that
// gives other than rows rows says so on the error stream; 0 where sql holds
// no statement.
double StatementRowsMs(const QString& sql, const QString& limit, const Params& params, int rows);
// The best SQL for a list's first rows: its statement as run, stepped over a
// screen of rows (256); nothing where the list holds no statement.
std::optional<double> BestFirstRows(const DataSet& data);
// A totals statement run to its row: the raw count, as the windows once made
// it beside their first rows (0 where none was counted).
double TimeStatement(const SumsStatement& s);

// --- the table ---------------------------------------------------------------------

// The process's memory in MB: resident now, and its peak since the section
// began (BeginSection).
double ResidentMb();
double PeakMb();
QString LoadAverage();

// --- a section -----------------------------------------------------------------

// Begins a section's own memory figures: the memory earlier sections freed
// is given back to the system and the peak (VmHWM) is reset to what the
// process holds now, which BeganWithMb gives.
void BeginSection();
double BeganWithMb();

// What a section wrote: the files of the program folder made, changed or
// removed since it began (a file's size or time) and the rows the program's
// connection changed.
class FolderWrites {
 public:
  explicit FolderWrites(const QString& folder);
  // "nothing", or the files and the rows.
  QString Since() const;

 private:
  static std::map<QString, std::pair<qint64, qint64>> Files(const QString& folder);
  static qint64 Changes();
  QString folder_;
  std::map<QString, std::pair<qint64, qint64>> files_;  // size and time (ns) by path
  qint64 changes_;
};
// A section's heading and its table's head.
void Header(const QString& title);

// A target: its text and whether the figures meet it.
struct Target {
  QString text;
  bool met;
  QString why = QString();  // said beside "met" when it is met by a rule of the table
  // The path ends at a refusal or a box (a list longer than a sheet, a print
  // of more lines than it takes): the refusal is judged by the target.
  bool refusalEnds = false;
};
Target Under(double ms, double limit);
// Below 5 ms a ratio measures the window's fixed costs, not its data path:
// such a path is not judged by its ratio.
Target WithinRaw(const Timing& t, double factor);
Target Both(const Target& a, const Target& b);
Target PeakUnder200Mb();
extern const Target kNoTarget;

// A row of the table. A message shown on the way (a refusal) is put in the
// note, and the path is not judged (it did not do what it was timed for)
// unless the target's path ends at it.
void Row(const QString& what, const Timing& t, const Target& target, QString note = QString());
// A row of a table of waits: the path, its time and what showed.
void WaitRow(const QString& what, double ms, const QString& note);
// A row of a table of paths (Header) with no raw figure or target: its time and a note.
void UnjudgedRow(const QString& what, double ms, const QString& note);
// Runs step; a database error that escapes it is a row of the table marked
// failed, a store's refusal one marked refused, and the run goes on. False
// when the step did not finish.
bool Guarded(const QString& what, const std::function<void()>& step);

// --- the dialog service: modal runs painted and timed, questions answered Yes ----

// Paints a widget as a user sees it: shown, laid out and painted.
void Paint(QWidget* w);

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
  int Exec(QDialog* dialog) override;
  QString OpenFile(const QString&, const QString&, const QString&) override { return {}; }
  QString SaveFile(const QString&, const QString&, const QString&) override { return saveFile; }
  QString ChooseFolder(const QString&, const QString&) override { return {}; }
  bool InputText(const QString&, const QString&, QString&) override { return false; }
  void ShellOpen(const QString&) override {}
};
extern BenchDialogs benchDialogs;

// The last message shown since the last row, cleared.
QString TakeMessage();

}  // namespace bench
