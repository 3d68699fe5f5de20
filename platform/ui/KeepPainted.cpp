#include "platform/ui/KeepPainted.h"

// Header only: marks an event as the window system's, as the test library does.
#include <QtTest/qtestspontaneevent.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PaintBreak.h"
#include "platform/ui/ProgressBarSink.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/WaitCursor.h"

namespace {

constexpr int kCursorAfterMs = 300;
constexpr int kPaintAfterMs = 400;
constexpr int kWindowAfterMs = 1000;
constexpr int kPaintEveryMs = 40;
// Statements of a handler called without an event (a test's): one wait
// while they follow each other closer than this.
constexpr int kSameWaitGapMs = 150;
constexpr int kShowLimitMs = 2000;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// Input that asks a widget whether it takes a key as a shortcut: nothing to
// keep for later.
bool PassingInput(QEvent::Type type) { return type == QEvent::ShortcutOverride; }

// Input to keep for after a wait.
bool ToHold(QEvent::Type type) { return IsUserInput(type) && !PassingInput(type); }

bool IsKey(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::Shortcut;
}

// The window over a wait that watched belongs to, if any.
ProgressWindow* WaitWindowOf(QObject* watched) {
  if (auto* widget = qobject_cast<QWidget*>(watched))
    return qobject_cast<ProgressWindow*>(widget->window());
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == watched) return qobject_cast<ProgressWindow*>(top);
  return nullptr;
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

// An event made again when it is handed over. A mouse or wheel event's
// point is its device's, which every later event of the device moves and
// maps (a copy made by clone() shares it): such an event is kept as its values
// and made anew, as the window system makes it, so it lands where it was given.
using Remade = std::function<std::unique_ptr<QEvent>()>;

Remade Kept(const QEvent& event) {
  if (const auto* m = dynamic_cast<const QMouseEvent*>(&event)) {
    return [type = m->type(), local = m->position(), scene = m->scenePosition(),
            global = m->globalPosition(), button = m->button(), buttons = m->buttons(),
            modifiers = m->modifiers(), device = m->pointingDevice(), time = m->timestamp()] {
      auto made = std::make_unique<QMouseEvent>(type, local, scene, global, button, buttons,
                                                modifiers, device);
      made->setTimestamp(time);
      return made;
    };
  }
  if (const auto* w = dynamic_cast<const QWheelEvent*>(&event)) {
    return [local = w->position(), global = w->globalPosition(), pixels = w->pixelDelta(),
            angle = w->angleDelta(), buttons = w->buttons(), modifiers = w->modifiers(),
            phase = w->phase(), inverted = w->inverted(), device = w->pointingDevice(),
            time = w->timestamp()] {
      auto made =
          std::make_unique<QWheelEvent>(local, global, pixels, angle, buttons, modifiers, phase,
                                        inverted, Qt::MouseEventNotSynthesized, device);
      made->setTimestamp(time);
      return made;
    };
  }
  return [copy = std::shared_ptr<QEvent>(event.clone())] {
    return std::unique_ptr<QEvent>(copy->clone());
  };
}

// What the user clicked or typed during a wait, for after it.
struct HeldInput {
  QPointer<QObject> to;
  QEvent::Type type;
  Remade event;
  int level;     // of the event loop it came in
  bool toFocus;  // a key for no known window: the window with the focus takes it
};
std::deque<HeldInput>& held = *new std::deque<HeldInput>;
int handingOver = 0;  // held ones being handed to their windows
bool handOverPosted = false;
int eventDepth = 0;
std::vector<int> actionLevels;  // the loop levels of the actions under way
std::vector<int> actionDepths;  // the event depth each began at

// The first held for the loop at level, or for one begun since and ended.
std::deque<HeldInput>::iterator HeldFor(int level) {
  return std::find_if(held.begin(), held.end(),
                      [level](const HeldInput& h) { return h.level >= level; });
}

void HandOver();

void PostHandOver() {
  if (held.empty() || std::exchange(handOverPosted, true)) return;
  // Never within a break: PaintBreak::Post holds it until the break ends.
  PaintBreak::Post(qApp, [] {
    handOverPosted = false;
    HandOver();
  });
}

void Hold(QObject* to, QEvent* event) {
  bool toFocus = false;
  // A wait's window takes no key: it was typed in the window worked in,
  // which a platform that made the wait's window active all the same hides.
  if (ProgressWindow* wait = IsKey(event->type()) ? WaitWindowOf(to) : nullptr) {
    QWidget* workedIn = wait->WorkedIn();
    to = workedIn ? workedIn->windowHandle() : nullptr;
    toFocus = !to;
  }
  const bool sameAsLast = !held.empty() && held.back().to == to && held.back().level == LoopLevel();
  // Where the pointer went meanwhile counts only where it was last before
  // the next press: a widget takes a click where the pointer was moved to
  // (a window frame's button, which it lights under the pointer).
  if (event->type() == QEvent::MouseMove && sameAsLast && held.back().type == QEvent::MouseMove)
    held.pop_back();
  // The press a double click comes with goes to no widget (they take the
  // double click), as the window system's is kept from them.
  if (event->type() == QEvent::MouseButtonDblClick && sameAsLast &&
      held.back().type == QEvent::MouseButtonPress)
    held.pop_back();
  held.push_back({to, event->type(), Kept(*event), LoopLevel(), toFocus});
  // A click elsewhere leaves the waits' windows over the windows they work
  // for, also on a screen with no window manager to keep them there.
  if (event->type() == QEvent::MouseButtonPress)
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<ProgressWindow*>(top) && top->isVisible()) top->raise();
  PostHandOver();
}

// Whether the event under way began an action of its own: the action that
// waited has ended, and no other is under way at this loop level.
bool OwnAction() {
  return eventDepth == 0 || (!actionDepths.empty() && actionDepths.back() == eventDepth &&
                             actionLevels.back() == LoopLevel());
}

void EndWait();

// Hands what was held to the windows it was given for, in order, once the
// action that waited has ended; what came for a loop that still waits for a
// box or dialog opened since stays until the box is closed.
void HandOver() {
  if (!OwnAction()) return;
  for (auto next = HeldFor(LoopLevel()); next != held.end(); next = HeldFor(LoopLevel())) {
    const HeldInput input = std::move(*next);
    held.erase(next);
    QObject* to = input.toFocus ? QGuiApplication::focusWindow() : input.to.data();
    if (!to) continue;  // its window is gone
    const std::unique_ptr<QEvent> event = input.event();
    // The user's, as the window system gives it: a click gives the focus.
    QSpontaneKeyEvent::setSpontaneous(event.get());
    // Each is a wait of its own.
    if (eventDepth > 0) EndWait();
    ++handingOver;
    const auto handed = qScopeGuard([] { --handingOver; });
    QCoreApplication::instance()->notify(to, event.get());
  }
}

// While any is held for the loop under way, later input joins it, so all of
// it comes in the order given; a box or dialog opened since takes its own.
class HeldInputFirst final : public QObject {
 public:
  HeldInputFirst() { QCoreApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (held.empty() || handingOver > 0 || PaintBreak::Now()) return false;
    if (!ToHold(event->type())) return false;
    if (HeldFor(LoopLevel()) == held.end()) return false;
    Hold(watched, event);
    return true;
  }
};

// A close asked of one of the program's windows within a paint break, where
// none of the program's code runs but paints: the window system's (its close
// button, its window manager's), which would close the window within its own
// wait. A wait's window is let be: it ignores its close.
bool IsWindowClose(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || !watched->isWindowType()) return false;
  return !WaitWindowOf(watched);
}

// Holds back what is no paint while it lives: a timer's event, swallowed,
// comes again after the break (a timer stops only once its event is
// delivered); the mouse reaches a stoppable run's window alone (a click on
// its 停止, in whichever wait of the run it comes), and what the user meant
// for another window (a key pressed in the list whose count is awaited) is
// held and reaches it after the wait, in order.
class OnlyPaints final : public QObject {
 public:
  OnlyPaints() {
    // Installed first, so the break's filter looks before it.
    static HeldInputFirst* const first = new HeldInputFirst;
    Q_UNUSED(first);
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~OnlyPaints() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) return true;
    const bool close = IsWindowClose(watched, event);
    if (!IsUserInput(event->type()) && !close) return false;
    // The window system's input comes to a window's handle first, then to its
    // widgets. Its keys were typed in the window worked in (Hold).
    if (const ProgressWindow* wait = IsKey(event->type()) ? nullptr : WaitWindowOf(watched);
        wait && wait->TakesInput())
      return false;
    if (close || ToHold(event->type())) Hold(watched, event);
    return true;
  }
};

bool OnUiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

// The wait under way on the UI thread.
struct Wait {
  QElapsedTimer since;     // its start
  QElapsedTimer lastCall;  // the last look at it
  QElapsedTimer lastPaint;
  std::unique_ptr<WaitCursor> cursor;
  std::unique_ptr<ProgressWindow> window;
  bool behindOthers = false;  // it waits for another program's lock
};
// Never destroyed: a window left at exit must not go after the application.
Wait& wait = *new Wait;
int paintDepth = 0;   // within a paint: no break there
bool waited = false;  // a break came and the event loop has not run since
bool looking = false;

void EndWait() {
  wait.behindOthers = false;
  wait.window.reset();
  wait.cursor.reset();
  wait.since.invalidate();
  wait.lastCall.invalidate();
}

QString WaitText() {
  const ActionNamed* action = ActionNamed::Current();
  if (!action) return QStringLiteral("正在读取数据，请稍候…");
  switch (action->What()) {
    case Undone::Save:
      return QStringLiteral("正在保存，请稍候…");
    case Undone::Delete:
      return QStringLiteral("正在删除，请稍候…");
    case Undone::Preview:
      return QStringLiteral("正在准备预览，请稍候…");
    case Undone::Print:
      return QStringLiteral("正在准备打印，请稍候…");
    case Undone::StatusChange:
      return QStringLiteral("正在变更状态，请稍候…");
    case Undone::Restore:
      return QStringLiteral("正在恢复数据，请稍候…");
    case Undone::Tick:
      return QStringLiteral("正在钩选，请稍候…");
    case Undone::Build:
      return QStringLiteral("正在统计，请稍候…");
    case Undone::Open:
      return QStringLiteral("正在打开单据，请稍候…");
    case Undone::Export:
      return QStringLiteral("正在导出Excel，请稍候…");
    case Undone::Backup:
      return QStringLiteral("正在备份数据，请稍候…");
    case Undone::Click:
      return QStringLiteral("正在“%1”，请稍候…").arg(action->Caption());
    default:
      return QStringLiteral("正在读取数据，请稍候…");
  }
}

// The part of the wait under way: another program's lock, not our work.
void SayBehindOthers() {
  wait.window->StageLabel->setText(QStringLiteral("数据库正被另一个程序使用，正在等它放开…"));
  wait.window->StageLabel->show();
}

// Called through the UI thread's statements and waits.
void LookAtWait() {
  if (!OnUiThread() || looking || PaintBreak::Now()) return;
  looking = true;
  if (eventDepth == 0 && wait.lastCall.isValid() && wait.lastCall.elapsed() > kSameWaitGapMs)
    EndWait();
  if (!wait.since.isValid()) {
    wait.since.start();
    // What the wait showed goes once the event loop runs again.
    if (eventDepth == 0) PaintBreak::Post(qApp, [] { EndWait(); });
  }
  wait.lastCall.start();
  if (Connection::WaitsForOthersNow() && !std::exchange(wait.behindOthers, true) && wait.window)
    SayBehindOthers();
  const qint64 ms = wait.since.elapsed();
  if (ms >= kCursorAfterMs && !wait.cursor) {
    wait.cursor = std::make_unique<WaitCursor>();
    PaintPending();
    wait.lastPaint.start();
  }
  // A read a paint asked for shows the cursor alone: no paint within a paint.
  if (paintDepth > 0) {
    looking = false;
    return;
  }
  // A run whose own bar moves (a window's, a progress window's) says what it does.
  if (ms >= kWindowAfterMs && !wait.window && ProgressWindow::ShownNow() == 0 &&
      ProgressBarSink::Live() == 0) {
    wait.window = std::make_unique<ProgressWindow>(WaitText());
    wait.window->ProgressBar1->setRange(0, 0);  // no count: a busy bar
    if (wait.behindOthers) SayBehindOthers();
    ShowPainted(*wait.window);
    wait.lastPaint.start();
  }
  if (ms >= kPaintAfterMs && wait.lastPaint.elapsed() >= kPaintEveryMs) {
    // A busy bar moves by timers, which wait: the bars shown are moved here.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* shown = qobject_cast<ProgressWindow*>(top);
          shown && shown->isVisible() && shown->ProgressBar1->maximum() == 0)
        shown->ProgressBar1->update();
    PaintPending();
    wait.lastPaint.start();
  }
  looking = false;
}

}  // namespace

void PaintPending() {
  if (!OnUiThread() || paintDepth > 0) return;
  // Until the event loop runs again input given meanwhile may wait in its queue.
  if (!std::exchange(waited, true)) PaintBreak::Post(qApp, [] { waited = false; });
  const PaintBreak paintOnly;
  // The user's input is taken too, held in the order given (OnlyPaints).
  const OnlyPaints filter;
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers |
                                  QEventLoop::X11ExcludeTimers);
  // The paints the events asked for.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void ShowPainted(QWidget& window) {
  window.show();
  const QDeadlineTimer deadline(kShowLimitMs);
  while (!deadline.hasExpired()) {
    PaintPending();
    QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed()) break;
    QThread::msleep(5);
  }
  window.repaint();
  PaintPending();
}

void KeepWindowsPainted() {
  Connection::WhileWaiting = [] { LookAtWait(); };
  Connection::RunRollback = [](const std::function<void()>& rollback) {
    if (!OnUiThread() || PaintBreak::Now() || paintDepth > 0 || looking) return rollback();
    // The connection is the worker's alone meanwhile: the breaks start no statement.
    std::atomic_bool done = false;
    std::thread worker([&] {
      rollback();
      done = true;
    });
    // The rollback ends whatever the wait's paints meet: it runs within a
    // transaction's end, often while an exception leaves.
    const auto join = qScopeGuard([&] { worker.join(); });
    while (!done) {
      try {
        LookAtWait();
      } catch (...) {  // a paint's failure is no reason to leave the rollback
      }
      QThread::msleep(5);
    }
  };
}

BusyEvent::BusyEvent(bool painting) : painting_(painting) {
  // Those the wait's own window is sent as it comes up belong to the wait.
  counted_ = OnUiThread() && !PaintBreak::Now() && !looking;
  if (!counted_) return;
  if (painting_) ++paintDepth;
  ++eventDepth;
  // An event of a loop begun since (a box's, a dialog's) is a wait of its
  // own; one sent within a handler belongs to the handler's.
  const int level = QThread::currentThread()->loopLevel();
  if (!actionLevels.empty() && actionLevels.back() == level) return;
  actionLevels.push_back(level);
  actionDepths.push_back(eventDepth);
  begins_ = true;
  EndWait();
  wait.since.start();
}

BusyEvent::~BusyEvent() {
  if (!counted_) return;
  if (painting_) --paintDepth;
  --eventDepth;
  if (!begins_) return;
  actionLevels.pop_back();
  actionDepths.pop_back();
  EndWait();
  // What the user gave during its waits.
  PostHandOver();
}

InputHeldWhileAsking::InputHeldWhileAsking() {
  if (!OnUiThread() || PaintBreak::Now() || paintDepth > 0 || looking) return;
  if (!waited && held.empty()) return;
  PaintPending();
}

InputHeldWhileAsking::~InputHeldWhileAsking() {
  // Back in the loop the input came in.
  PostHandOver();
}
