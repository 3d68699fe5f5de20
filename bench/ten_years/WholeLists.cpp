// Whole lists from a click: exports, prints and batch actions over every
// date, and what a user sees through their waits.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "bench/ten_years/Harness.h"
#include "bench/ten_years/Screen.h"
#include "bench/ten_years/Sections.h"
#include "documents/DocBatchStore.h"
#include "documents/ui/DocBatchForm.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/AccountStatementPrint.h"
#include "finance/ui/AccountStatementForm.h"
#include "outbound/OutboundKind.h"
#include "platform/db/Progress.h"
#include "platform/db/Refusal.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/GridFind.h"
#include "platform/ui/ProgressWindow.h"
#include "shell/Global.h"
#include "shell/common/XlsWriter.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/ztts.h"

namespace bench {

namespace {

// A click timed until its handler is done, beside the statements it ran: to
// a refusal (its message in the row's note) or a box, both judged by the
// limit; the note gives the process's memory after the click and its growth
// over the click.
void TimedClick(
    const QString& what, QAbstractButton* button, double limitMs,
    const std::function<void()>& cleanup = [] {}) {
  const double before = ResidentMb();
  const Timing t = Compare({.program = [&] { button->click(); }, .cleanup = cleanup});
  Target target = Under(t.program, limitMs);
  target.refusalEnds = true;
  Row(what, t, target, Memory(before).second);
}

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

}  // namespace

// 导出Excel of every list, batch and query window over every date (a batch
// window from 2000-01-01, as it refuses empty dates): to the refusal of a
// list longer than a sheet, or to the file dialog (cancelled) of one within it.
void ExportsOverEveryDate() {
  Header(QStringLiteral("导出Excel over every date: to the refusal or the file dialog (< 200 ms)"));
  ForEachWindowWithPeriod([](QWidget* w, const Item& item, const QString& title) {
    QAbstractButton* query = QueryButton(w);
    QAbstractButton* exportButton = ButtonWith(w, QStringLiteral("导出"));
    const std::vector<TDateEdit*> dates = DateFields(w);
    if (!query || !exportButton || dates.empty()) return;
    const bool batch = QByteArray(item.group) == "batch";
    dates[0]->Edit()->setText(batch ? QStringLiteral("2000-01-01") : QString());
    if (!batch) dates[1]->Edit()->clear();
    query->click();
    TakeMessage();
    TimedClick(title + QStringLiteral(", every date: 导出Excel"), exportButton, 200);
  });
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
    const double toBox = timer.nsecsElapsed() / 1e6;
    Target box = Under(toBox, 200);
    box.refusalEnds = true;
    Row(Title("s_ckpl") +
            QStringLiteral(", every date, all ticked: ticked rows found (批量变更状态 to its box)"),
        {toBox, 0, 0, 0}, box,
        QStringLiteral("one run; ticking all: %1 ms; memory +%2 MB")
            .arg(tickMs, 0, 'f', 0)
            .arg(ResidentMb() - before, 0, 'f', 0));
    // The status change itself (the box's choice made here): every ticked
    // note and its lines, one statement per table.
    auto* batch = qobject_cast<TDocBatchForm*>(w);
    const double beforeChange = ResidentMb();
    timer.start();
    DocBatchStore(OutboundKind(), Conn(), *AppGlobal)
        .ChangeStatus(batch->List(), QStringLiteral("已打印"));
    UnjudgedRow(Title("s_ckpl") + QStringLiteral(", every date, all ticked: the status change "
                                                 "(the store, every note and its lines)"),
                timer.nsecsElapsed() / 1e6,
                QStringLiteral("memory +%1 MB").arg(ResidentMb() - beforeChange, 0, 'f', 0));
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
  Connection& conn = Conn();
  const qint64 rows = conn.Scalar(QStringLiteral("select count(*) from x_cwmxb")).toLongLong();
  QElapsedTimer timer;
  timer.start();
  QString outcome = QStringLiteral("one run; printed");
  try {
    if (!PrepareStatementPrint(conn, std::nullopt, QDate::currentDate(), OperatorName))
      outcome = QStringLiteral("one run; no row to print");
  } catch (const Refusal& e) {
    outcome = QStringLiteral("one run; message: \"%1\"").arg(e.message());
  }
  const double printMs = timer.nsecsElapsed() / 1e6;
  Target print = Under(printMs, 200);
  print.refusalEnds = true;
  Row(QStringLiteral("every party's account statement, %1 rows: print (the store)").arg(rows),
      {printMs, 0, 0, 0}, print, outcome);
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
    const DocBatchStore store(OutboundKind(), Conn(), *AppGlobal);
    const QString title = Title(QStringLiteral("s_ckpl"));
    // 全选, on or off, watched.
    const auto tickAll = [&](const QString& what) {
      BarWatch watch;
      timer.start();
      batch->cb1->click();
      watch.End();
      WaitRow(title + what, timer.nsecsElapsed() / 1e6, watch.Summary());
    };
    tickAll(QStringLiteral(", every note: 全选"));
    timer.start();
    const int ticked = static_cast<int>(store.Ticked(batch->List()).size());
    WaitRow(title + QStringLiteral(": the ticked rows read (what 批量变更状态 did before its box)"),
            timer.nsecsElapsed() / 1e6, QStringLiteral("%1 notes").arg(ticked));
    const auto holding = [](const QString& status) {
      return Conn()
          .Scalar(QStringLiteral("select count(*) from dd_ckhzb where ddzt=:s"),
                  {{QStringLiteral("s"), status}})
          .toLongLong();
    };
    // A status the notes do not all hold yet (the whole lists' section may
    // have given them one), so the change writes and runs past its 10 s.
    QString status;
    qint64 holdingBefore = 0;
    double boxMs = -1, stopMs = -1, stopToEndMs = -1, goneMs = -1;
    QString changeSummary;
    benchDialogs.onExec = [&](QDialog* d) {
      boxMs = timer.nsecsElapsed() / 1e6;
      auto* prompt = qobject_cast<TFormztts*>(d);
      if (!prompt) return;
      QStringList choices;
      for (int i = 0; i < prompt->ComboBox1->count(); ++i)
        choices << prompt->ComboBox1->itemText(i);
      choices << QStringLiteral("已打印") << QStringLiteral("已发货");
      for (const QString& choice : choices)
        if (holding(choice) < ticked) {
          status = choice;
          break;
        }
      holdingBefore = holding(status);
      prompt->ComboBox1->setEditText(status);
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
    benchDialogs.onExec = nullptr;
    TakeMessage();
    WaitRow(title + QStringLiteral(", every note ticked: 批量变更状态 to its box"), boxMs,
            QStringLiteral("the box"));
    WaitRow(
        title + QStringLiteral(": the status change, 停止 after 10 s, to the progress window's "
                               "close"),
        goneMs,
        QStringLiteral("停止 at %1 ms; the click's end %2 ms after 停止; %3; notes %4 before and "
                       "after: %5")
            .arg(stopMs, 0, 'f', 0)
            .arg(stopToEndMs, 0, 'f', 0)
            .arg(changeSummary, status)
            .arg(QStringLiteral("%1, %2").arg(holdingBefore).arg(holding(status))));
    tickAll(QStringLiteral(", every note: 全选 off"));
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
            watch.Summary() + QStringLiteral("; %1 statement rows")
                                  .arg(Conn().Scalar("select count(*) from x_cwmxb").toLongLong()));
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
    AccountStatementBuilder(Conn(), ReceivableDirection(), QDate::currentDate(), "bench")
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
    benchDialogs.saveFile = file;
    BarWatch whole;
    timer.start();
    ButtonWith(w, QStringLiteral("导出"))->click();
    whole.End();
    benchDialogs.saveFile.clear();
    WaitRow(Title(QStringLiteral("s_sphz")) +
                QStringLiteral(", dates cleared: 导出Excel with a file chosen, to its end"),
            timer.nsecsElapsed() / 1e6,
            whole.Summary() + QStringLiteral("; \"%1\", file %2 KB")
                                  .arg(TakeMessage())
                                  .arg(QFileInfo(file).size() / 1024));
    CloseWindow(w);
  }
}

}  // namespace bench
