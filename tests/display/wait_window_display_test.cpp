// A wait behind another program's lock as the user meets it on a desktop:
// the window saying what is done stays over the window it works for while
// the user clicks in that window, the wait cursor shows over the program's
// windows throughout, and what the user clicks, types or closes meanwhile
// (the window's close button, as the window manager or the main window's
// frame of a business window gives it) is done after the wait, in order.
// The main window runs as the program runs it, with its business windows as
// MDI children; every input comes through the X server (XTEST) from a thread
// of the test's own while the UI thread waits.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStyleOptionComplex>
#include <QStyleOptionTitleBar>
#include <QWindow>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "app/WindowCatalogue.h"
#include "display/Desktop.h"
#include "display/ServerCursor.h"
#include "display/ServerInput.h"
#include "display/ServerWindows.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/ProgressWindow.h"
#include "queries/ui/xsddmxcx.h"
#include "shell/ShellFixture.h"

namespace {

using std::chrono::milliseconds;

constexpr int kBusyLimitMs = 3000;

// Steps run at their times from the start on a thread of their own, each with
// the same X connection for input.
class Timeline {
 public:
  struct Step {
    qint64 atMs;
    std::function<void(ServerInput&)> run;
  };
  explicit Timeline(std::vector<Step> steps)
      : thread_([steps = std::move(steps)] {
          ServerInput input;
          QElapsedTimer since;
          since.start();
          for (const Step& step : steps) {
            const qint64 left = step.atMs - since.elapsed();
            if (left > 0) std::this_thread::sleep_for(milliseconds(left));
            step.run(input);
          }
        }) {}
  ~Timeline() { thread_.join(); }
  Timeline(const Timeline&) = delete;
  Timeline& operator=(const Timeline&) = delete;

 private:
  std::thread thread_;
};

// The wait's windows as they come and go, noted as the UI thread shows and hides them.
class WaitWindows final : public QObject {
 public:
  WaitWindows() { qApp->installEventFilter(this); }
  ~WaitWindows() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<ProgressWindow*>(watched);
    if (window && event->type() == QEvent::Show) shown = window->winId();
    if (window && event->type() == QEvent::Hide) hiddenAtMs = since.elapsed();
    return false;
  }
  QElapsedTimer since;
  std::atomic<unsigned long> shown = 0;
  std::atomic<qint64> hiddenAtMs = -1;
};

// When a window was closed, from the moment since began.
class CloseTime final : public QObject {
 public:
  CloseTime(QWidget& window, const QElapsedTimer& since) : QObject(&window), since_(since) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) atMs = since_.elapsed();
    return false;
  }
  qint64 atMs = -1;

 private:
  const QElapsedTimer& since_;
};

class WaitWindowOnDisplay : public ShellFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DISPLAY_NEEDS_DESKTOP(desktop_, GetParam(), input_);
    DISPLAY_NEEDS(TheWindowManager(), "a window manager on it (openbox)");
    ASSERT_TRUE(cursor_.Connected());
    ShellFixture::SetUp();
    savedLimit_ = Connection::BusyLimitMs();
    Connection::SetBusyLimitMs(kBusyLimitMs);
    RegisterWindows();
    Shop().Goods("A").Name("螺丝").Cost(6).Price(10).Stock(100);
  }
  void TearDown() override {
    if (savedLimit_ > 0) Connection::SetBusyLimitMs(savedLimit_);
    if (main_) {
      // The box the closed window's reads would have asked: none is left open.
      main_->MDIArea->closeAllSubWindows();
      FlushDeletes();
    }
    ShellFixture::TearDown();
    desktop_.reset();
  }

  // The main window logged in, on the screen, with 订单明细查询 open in it
  // as its menu opens it.
  TFormxsddmxcx& OpenOrderLines() {
    if (!main_) Login(QStringLiteral("admin"), QStringLiteral("1"));
    TFormmain& main = Main();
    main.setGeometry(40, 40, 1100, 650);
    main.N28->trigger();
    TFormxsddmxcx* lines = TFormxsddmxcx::Instance();
    EXPECT_NE(lines, nullptr);
    main.activateWindow();
    EXPECT_TRUE(WaitUntil(
        [&] { return main.windowHandle()->isExposed() && QApplication::activeWindow() == &main; },
        5000));
    WaitUntil([] { return false; }, 300);  // settled
    return *lines;
  }

  static QPoint Middle(const QWidget& w) { return w.mapToGlobal(w.rect().center()); }

  // The close button of the maximised business window, on the main window's menu bar.
  static QPoint MdiCloseButton(TFormmain& main) {
    QWidget* controls = main.menuBar()->cornerWidget(Qt::TopRightCorner);
    if (!controls) return {};
    QStyleOptionComplex option;
    option.initFrom(controls);
    option.subControls =
        QStyle::SC_MdiCloseButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiMinButton;
    const QRect close = controls->style()->subControlRect(QStyle::CC_MdiControls, &option,
                                                          QStyle::SC_MdiCloseButton, controls);
    return controls->mapToGlobal(close.center());
  }

  // The close button on the frame of a restored business window.
  static QPoint FrameCloseButton(QMdiSubWindow& frame) {
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = frame.windowState();
    option.subControls = QStyle::SC_All;
    const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
    option.rect = QRect(0, 0, frame.width(), height);
    const QRect close = frame.style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                      QStyle::SC_TitleBarCloseButton, &frame);
    return close.isEmpty() ? QPoint() : frame.mapToGlobal(close.center());
  }

  // Behind another program's exclusive lock: 查询 clicked in window, 查询
  // again while it waits, then the steps given. When the window was closed,
  // counted from the first click; -1 when it stayed open.
  qint64 QueryTwiceThen(TDocLineQueryForm& window, std::vector<Timeline::Step> then) {
    const QPoint query = Middle(*window.spSkinButton5);
    QPointer<QWidget> open(&window);
    QElapsedTimer since;
    const auto* closed = new CloseTime(window, since);  // goes with the window
    qint64 closedAtMs = -1;
    const OtherProgram other(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    since.start();
    std::vector<Timeline::Step> steps = {{0, [query](ServerInput& in) { in.Click(query); }},
                                         {800, [query](ServerInput& in) { in.Click(query); }}};
    steps.insert(steps.end(), then.begin(), then.end());
    const Timeline timeline(std::move(steps));
    WaitUntil(
        [&] {
          if (open) closedAtMs = closed->atMs;
          return !open;
        },
        3 * kBusyLimitMs + 5000);
    return open ? -1 : closedAtMs;
  }

  std::optional<DesktopFor> desktop_;
  ServerInput input_;
  ServerCursor cursor_;
  int savedLimit_ = 0;
};

// What the server showed every 20 ms of a wait.
struct Sample {
  qint64 atMs;
  ServerCursor::Image cursor;
  bool overWait;  // the pointer over the wait's window, else over the main window
  int waitPlace;  // the wait's window in the stacking; -1: not on the screen
  int mainPlace;
};

// 查询 behind another program's exclusive lock, and a click in the main
// window (on the list of the business window) while its window says it
// waits; then the pointer goes over the wait's window.
TEST_P(WaitWindowOnDisplay, AClickInTheMainWindowLeavesTheWaitsWindowOverItWithTheWaitCursor) {
  TFormxsddmxcx& lines = OpenOrderLines();
  TFormmain& main = Main();
  const QPoint query = Middle(*lines.spSkinButton5);
  const auto* grid = lines.findChild<DBGridEh*>();
  const QPoint list = grid->mapToGlobal(QPoint(80, grid->height() - 40));
  cursor_.MovePointer(query);
  WaitUntil([] { return false; }, 300);
  const ServerCursor::Image normal = cursor_.Shown();
  const WId mainId = main.winId();

  WaitWindows waits;
  std::vector<Sample> samples;
  {
    const OtherProgram other(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    std::atomic_bool sampling = true, overWait = false;
    waits.since.start();
    std::thread sampler([&] {
      while (sampling) {
        const bool over = overWait;
        samples.push_back({waits.since.elapsed(), cursor_.Shown(), over, StackPlace(waits.shown),
                           StackPlace(mainId)});
        std::this_thread::sleep_for(milliseconds(20));
      }
    });
    {
      Timeline steps({{0, [&](ServerInput& in) { in.Click(query); }},
                      {1600, [&](ServerInput& in) { in.Click(list); }},
                      {2300, [&](ServerInput&) {
                         const QRect wait = ScreenRect(waits.shown);
                         if (wait.isEmpty()) return;
                         cursor_.MovePointer(wait.center());
                         overWait = true;
                       }}});
      EXPECT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, kBusyLimitMs + 5000));
    }
    sampling = false;
    sampler.join();
  }
  ASSERT_NE(waits.shown.load(), 0u) << "no window said what the program waits for";
  const qint64 end = waits.hiddenAtMs;
  ASSERT_GT(end, kBusyLimitMs - 300);

  ServerCursor::Image waitCursor;
  int overMain = 0, overWaitWindow = 0, stacked = 0;
  for (const Sample& s : samples) {
    if (s.atMs < 700 || s.atMs > end - 150) continue;
    if (!overMain) waitCursor = s.cursor;
    ++(s.overWait ? overWaitWindow : overMain);
    EXPECT_TRUE(s.cursor != normal) << "at " << s.atMs << " ms the normal cursor showed";
    EXPECT_TRUE(s.cursor == waitCursor) << "at " << s.atMs << " ms another cursor showed over the "
                                        << (s.overWait ? "wait's window" : "main window");
    if (s.atMs < 1300) continue;  // the window up
    ++stacked;
    EXPECT_GE(s.waitPlace, 0) << "at " << s.atMs << " ms the wait's window was not on the screen";
    EXPECT_GT(s.waitPlace, s.mainPlace)
        << "at " << s.atMs << " ms the wait's window lay under the main window";
  }
  EXPECT_GT(overMain, 40);
  EXPECT_GT(overWaitWindow, 10);
  EXPECT_GT(stacked, 50);
  EXPECT_EQ(dialogs_.Texts().size(), 1) << dialogs_.Texts().join('\n').toStdString();
}

// 查询 behind another program's exclusive lock; while it waits, 查询 again,
// the business window's close button and Esc. After the wait the second 查询
// runs (a wait of its own), then the window closes; no box is left about a
// window the user closed. Maximised, the window's close button is on the
// main window's menu bar; restored, on its own frame, which lights the button
// the pointer is over.
TEST_P(WaitWindowOnDisplay, QueryAgainCloseAndEscDuringAWaitAreDoneAfterItInOrder) {
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    TFormxsddmxcx& lines = OpenOrderLines();
    auto* frame = qobject_cast<QMdiSubWindow*>(lines.parentWidget());
    ASSERT_NE(frame, nullptr);
    if (!maximised) {
      frame->showNormal();
      frame->setGeometry(20, 20, 900, 500);
      WaitUntil([] { return false; }, 300);
    }
    const QPoint close = maximised ? MdiCloseButton(Main()) : FrameCloseButton(*frame);
    ASSERT_FALSE(close.isNull()) << "the business window shows no close button";
    const qint64 closedAtMs =
        QueryTwiceThen(lines, {{1100, [&](ServerInput& in) { in.Click(close); }},
                               {1400, [&](ServerInput& in) { in.Press(XK_Escape); }}});
    ASSERT_GE(closedAtMs, 0) << "the window stayed open";
    // Closed after the second 查询's wait, which began once the first had ended.
    EXPECT_GT(closedAtMs, 2 * kBusyLimitMs - 200);
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(OpenFrames(), 0);
    EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('\n').toStdString();
  }
}

// The same for a window of its own (a business window opened with no main
// window) closed through the window manager: 查询, 查询 again, the close.
TEST_P(WaitWindowOnDisplay, ACloseByTheWindowManagerDuringAWaitIsDoneAfterIt) {
  auto* lines = new TFormxsddmxcx;
  ShowMdiChild(lines);  // no MDI host: a window of its own, freed when it closes
  lines->setGeometry(80, 80, 1000, 600);
  ASSERT_TRUE(WaitUntil([&] { return lines->windowHandle()->isExposed(); }, 5000));
  lines->activateWindow();
  WaitUntil([] { return false; }, 300);
  const WId id = lines->winId();
  const qint64 closedAtMs =
      QueryTwiceThen(*lines, {{1100, [id](ServerInput&) { CloseAsTheWindowManagerDoes(id); }}});
  ASSERT_GE(closedAtMs, 0) << "the window stayed open";
  // Not within its own wait: after the second 查询's.
  EXPECT_GT(closedAtMs, 2 * kBusyLimitMs - 200);
  WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktop, WaitWindowOnDisplay, ::testing::Bool(), DesktopCase);

}  // namespace
