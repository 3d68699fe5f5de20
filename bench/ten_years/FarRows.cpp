// The far rows of the longest lists: Ctrl+End, a page in the middle, a
// summary's far groups; the per-goods detail of the busiest goods item.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "documents/ui/DocFamilyUi.h"
#include "platform/db/OrderMarks.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/StatusPanels.h"
#include "queries/SummaryKinds.h"
#include "queries/ui/SummaryForm.h"
#include "queries/ui/spjxcmx.h"
#include "shell/common/ui/DateEdit.h"

namespace bench {

namespace {

// The goods item with the most outbound lines.
QString BusiestGoodsItem() {
  return Conn()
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
  return StatementRowsMs(sql, QStringLiteral(" limit %1").arg(rows), data.ParamValues(), rows);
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
      Both(Under(asked.program, 2000), PeakUnder200Mb()),
      QStringLiteral("peak memory %1 MB, now %2 MB")
          .arg(PeakMb(), 0, 'f', 0)
          .arg(ResidentMb(), 0, 'f', 0));
}

// The rows a page in the middle shows, read the shortest way the order allows:
// the list's statement in its order, with a screen's limit at its offset.
double BestMiddleRows(const DataSet& data, int first, int rows) {
  return StatementRowsMs(data.OrderedSql().trimmed(),
                         QStringLiteral(" limit %1 offset %2").arg(rows).arg(first),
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
  // A list no walk marks (shorter than the walk's least, or in an order with
  // ties) has no such path: not judged. A walk that has not ended is a miss.
  const bool walked = grid->GetDataSet()->MarkingFarRows();
  Row(what + QStringLiteral(": the thumb in the middle once the list is marked"), marked,
      markedAfter < 0 && !walked ? kNoTarget : Both(Under(marked.program, 1000), PeakUnder200Mb()),
      markedAfter >= 0
          ? QStringLiteral("marked %1 s after 查询; row %2 \"%3\" at the top; peak memory %4 MB")
                .arg(markedAfter / 1000, 0, 'f', 1)
                .arg(markedTop + 1)
                .arg(markedRow)
                .arg(PeakMb(), 0, 'f', 0)
      : walked ? QStringLiteral("NOT marked: its walk had not ended 120 s after 查询")
               : QStringLiteral("not marked: no walk marks a list of %1 rows in this order (the "
                                "walk begins at %2 rows, in an order without ties)")
                     .arg(grid->GetDataSet()->RecordCount())
                     .arg(OrderMarks::FromRows()));
  const Timing t = AfterTheCount(grid, show, wait, middle);
  DataSet& data = *grid->GetDataSet();
  const int rows = data.RecordCount();
  const int shown = ScreenRows(grid);
  const int top = grid->rowAt(0);
  const double best = BestMiddleRows(data, top, shown);
  Row(what + QStringLiteral(" (%1 rows): the thumb in the middle as its count arrives").arg(rows),
      t, Both(Under(t.program, 1000), PeakUnder200Mb()),
      QStringLiteral("row %1 \"%2\" at the top; best SQL for those %3 rows %4 ms; peak memory "
                     "%5 MB")
          .arg(top + 1)
          .arg(grid->Model()->CellText(top, 1) + QLatin1Char(' ') + grid->Model()->CellText(top, 2))
          .arg(shown)
          .arg(best, 0, 'f', 1)
          .arg(PeakMb(), 0, 'f', 0));
}

}  // namespace

// 单个商品进货出库明细查询 of the goods item with the most outbound lines over
// 2016-01-01..2026-12-31: the click on its row until both tabs' first rows
// are painted (their totals counting), and until the totals have arrived.
void GoodsMovementOfTheBusiestItem() {
  Header(
      QStringLiteral("单个商品进货出库明细查询, the busiest goods item over ten years (first "
                     "rows < 200 ms; totals < 3 s)"));
  Connection& conn = Conn();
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
  if (arrived)
    Row(QStringLiteral("goods %1: both tabs' totals arrived").arg(busiest), *arrived,
        Under(arrived->program, 3000),
        QStringLiteral("outbound totals %1 / %2; raw: both totals statements alone")
            .arg(w->sb2->PanelText(1), w->sb2->PanelText(3)));
  QWidget* window = w;
  CloseWindow(window);
}

// The end of the longest lists: 出库明细查询, 销售订单管理 and 订单明细查询 with their
// dates cleared, and the busiest goods item's outbound lines in 单个商品进货出库明细查询.
void ListEnds() {
  Header(
      QStringLiteral("The end of a long list: Ctrl+End until the last rows are painted (< 2 s; "
                     "peak memory < 200 MB)"));
  for (const char* item : {"N27", "s_ddgl", "N28"}) {
    const std::optional<OverEveryDate> list = OpenOverEveryDate(QString::fromLatin1(item));
    if (!list) continue;
    QWidget* w = list->window;
    QAbstractButton* query = list->query;
    DBGridEh* grid = list->grid;
    FollowingTotals* totals = list->totals;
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
    const Stepped grouped =
        StepStatement(SummarySql(summary->Kind(), conditions), conditions.params)
            .value_or(Stepped{});
    const QString name = Title(QString::fromLatin1(item));
    Row(name + QStringLiteral(", dates cleared (%1 groups): Ctrl+End after 统计").arg(rows), end,
        Both(Under(end.program, 3000), PeakUnder200Mb()),
        QStringLiteral("best SQL: the grouped statement to its last row %1 ms; %2 rows read; "
                       "peak %3 MB")
            .arg(grouped.ms, 0, 'f', 1)
            .arg(data.FetchedCount())
            .arg(PeakMb(), 0, 'f', 0));
    Row(name + QStringLiteral(": then the middle row"), middle, Under(middle.program, 200),
        QStringLiteral("row %1: %2").arg(rows / 2).arg(data.AsString(QStringLiteral("spbh"))));
    Row(name + QStringLiteral(": then Ctrl+Home"), home, Under(home.program, 200),
        QStringLiteral("row %1").arg(data.RecNo()));
    CloseWindow(w);
  }
}

}  // namespace bench
