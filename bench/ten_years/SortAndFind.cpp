// A title sort and a find over every date of 订单明细查询: the sort by 型号规格 to
// the end of its work (the sorted first screen, then the walk that marks the
// sorted list for its far pages), and 查找 of the last row's text and of a
// text no line holds, in the list's own order and sorted; each beside one
// read of the list in the same order, and the wait of another tool's write
// made meanwhile. The tool's write goes into a table of its own in the file
// (run the section on a copy).
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFind.h"
#include "platform/ui/FollowingTotals.h"

namespace bench {

namespace {

// Another tool's write (the sqlite3 shell after `.timeout 60000`) begun after
// delay on a thread of its own: the time it waited until written.
class ToolWrite {
 public:
  explicit ToolWrite(std::chrono::milliseconds delay)
      : path_(Conn().Path().toUtf8()), thread_([this, delay] {
          std::this_thread::sleep_for(delay);
          sqlite3* db = nullptr;
          sqlite3_open(path_.constData(), &db);
          sqlite3_busy_timeout(db, 60000);
          QElapsedTimer timer;
          timer.start();
          ok_ = sqlite3_exec(db, "insert into zv_bench_tool values (1)", nullptr, nullptr,
                             nullptr) == SQLITE_OK;
          ms_ = timer.nsecsElapsed() / 1e6;
          sqlite3_close(db);
        }) {}
  ~ToolWrite() {
    if (thread_.joinable()) thread_.join();
  }
  // The wait, once written (events handled meanwhile); negative when refused.
  double WaitedMs() {
    while (!done()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    thread_.join();
    return ok_ ? ms_.load() : -1;
  }

 private:
  bool done() const { return ms_.load() >= 0; }
  QByteArray path_;
  std::atomic<double> ms_ = -1;
  std::atomic_bool ok_ = false;
  std::thread thread_;
};

// Handles events until no read of ours on a connection of its own is under
// way (the walk that marks the list, the counts beside the totals).
void WaitForOurReads() {
  while (Conn().Reads()->Reading()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString WaitNote(double ms) {
  return ms < 0 ? QStringLiteral("refused") : QStringLiteral("%1 ms").arg(ms, 0, 'f', 0);
}

}  // namespace

void SortAndFind() {
  Header(QStringLiteral("A title sort and a find over every date (订单明细查询)"));
  Conn().Execute(QStringLiteral("create table if not exists zv_bench_tool (x)"));
  const std::optional<OverEveryDate> list = OpenOverEveryDate(QStringLiteral("N28"));
  if (!list) return;
  QWidget* w = list->window;
  QAbstractButton* query = list->query;
  DBGridEh* grid = list->grid;
  FollowingTotals* totals = list->totals;
  DataSet& data = *grid->GetDataSet();
  int column = -1;
  for (int c = 0; c < grid->ColumnCount(); ++c)
    if (grid->Column(c).title == QStringLiteral("型号规格")) column = c;
  // 查询 with the totals and the count arrived and the list's walk ended.
  const auto show = [&] {
    query->click();
    grid->repaint();
    WaitForTotals(totals);
    WaitForOurReads();
  };
  const auto sort = [&] {
    grid->SortByColumn(column);
    grid->repaint();
  };
  QElapsedTimer timer;
  if (column >= 0) {
    show();
    timer.start();
    sort();
    const double firstScreen = timer.nsecsElapsed() / 1e6;
    WaitForOurReads();
    const double ended = timer.nsecsElapsed() / 1e6;
    // The walk's end is told a moment after its read has let go.
    QElapsedTimer told;
    told.start();
    while (!data.FarRowsMarked() && told.elapsed() < 1000)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    const bool marked = data.FarRowsMarked();
    const Stepped read = StepStatement(data.OrderedSql(), data.ParamValues()).value_or(Stepped{});
    // Again, with another tool's write begun a moment after the first screen.
    show();
    sort();
    double waited = 0;
    {
      ToolWrite during(std::chrono::milliseconds(100));
      waited = during.WaitedMs();
    }
    WaitForOurReads();
    Timing t;
    t.program = ended;
    t.raw = read.ms;
    t.runs = 1;
    Row(QStringLiteral("订单明细查询 sorted by 型号规格 (%1 rows): to the end of its work")
            .arg(read.rows),
        t, WithinRaw(t, 1.5),
        QStringLiteral("the sorted first screen at %1 ms; %2; raw: one read of the sorted list; "
                       "another tool's write 0.1 s after the first screen waited %3")
            .arg(firstScreen, 0, 'f', 0)
            .arg(marked ? "the list marked" : "NOT marked")
            .arg(WaitNote(waited)));
  }
  // 查找 from the first row: the last row's text (its order number in every
  // column; sorted, its 型号规格 in that column, the last of the rows that hold
  // it); unsorted, a text no line holds in every column too.
  GridFindDialog* find = grid->OpenFindDialog();
  for (const bool sorted : {false, true}) {
    if (sorted && column < 0) break;
    show();
    if (sorted) {
      sort();
      WaitForOurReads();
    }
    const int rows = data.CountRows();
    const QString order = sorted ? QStringLiteral(" sorted by 型号规格") : QString();
    const Stepped read = StepStatement(data.OrderedSql(), data.ParamValues()).value_or(Stepped{});
    const QString last = sorted ? grid->Model()->CellText(rows - 1, column)
                                : data.ValueAt(rows - 1, QStringLiteral("ddbh")).toString();
    for (const bool none : {false, true}) {
      if (sorted && none) continue;  // the same read to the end as its last row's
      const QString text = none ? QStringLiteral("没有这个") : last;
      find->ComboBox1->setCurrentIndex(0);
      if (sorted && !none) find->ComboBox1->setCurrentText(grid->Column(column).title);
      find->Edit1->setText(text);
      // Another tool's write begun a moment into it.
      data.First();
      double waited = 0;
      Timing t;
      {
        ToolWrite during(std::chrono::milliseconds(300));
        timer.start();
        find->BitBtn1->click();
        t.program = timer.nsecsElapsed() / 1e6;
        waited = during.WaitedMs();
      }
      t.raw = read.ms;
      t.runs = 1;
      const QString outcome = find->Label1->text().isEmpty()
                                  ? QStringLiteral("at row %1").arg(data.RecNo())
                                  : find->Label1->text();
      Row(QStringLiteral("订单明细查询%1 (%2 rows): 查找 \"%3\" in %4 from the first row")
              .arg(order)
              .arg(rows)
              .arg(text)
              .arg(find->ComboBox1->currentText()),
          t, WithinRaw(t, 1.5),
          QStringLiteral("%1; raw: one read of the list in its order; another tool's write 0.3 s "
                         "into it waited %2")
              .arg(outcome, WaitNote(waited)));
    }
  }
  CloseWindow(w);
}

}  // namespace bench
