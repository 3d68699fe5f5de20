#include "platform/ui/KeepPainted.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <memory>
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

// Input that only says where the pointer is, or asks a widget whether it
// takes a key as a shortcut: nothing to keep for later.
bool PassingInput(QEvent::Type type) {
  return type == QEvent::MouseMove || type == QEvent::ShortcutOverride;
}

// Holds back what is no paint while it lives: a timer's event, swallowed,
// comes again after the break (a timer stops only once its event is
// delivered); user input reaches inputTo alone, and what the user meant for
// another window (a key pressed in the list whose count is awaited) reaches
// it after the break, in order.
class OnlyPaints final : public QObject {
 public:
  explicit OnlyPaints(QWidget* inputTo) : inputTo_(inputTo) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~OnlyPaints() override { QCoreApplication::instance()->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) return true;
    if (!IsUserInput(event->type())) return false;
    if (ForInputTo(watched)) return false;
    if (!PassingInput(event->type())) {
      std::shared_ptr<QEvent> later(event->clone());
      PaintBreak::Post(watched,
                       [watched, later] { QCoreApplication::sendEvent(watched, later.get()); });
    }
    return true;
  }

 private:
  // The window system's input comes to a window's handle first, then to its widgets.
  bool ForInputTo(QObject* watched) const {
    if (!inputTo_) return false;
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == inputTo_;
    return watched == inputTo_->windowHandle();
  }

  QPointer<QWidget> inputTo_;
};

bool OnUiThread() { return qApp && QThread::currentThread() == qApp->thread(); }

// The wait under way on the UI thread.
struct Wait {
  QElapsedTimer since;     // its start
  QElapsedTimer lastCall;  // the last look at it
  QElapsedTimer lastPaint;
  std::unique_ptr<WaitCursor> cursor;
  std::unique_ptr<ProgressWindow> window;
};
// Never destroyed: a window left at exit must not go after the application.
Wait& wait = *new Wait;
int eventDepth = 0;
std::vector<int> actionLevels;  // the loop levels of the actions under way
int paintDepth = 0;             // within a paint: no break there
bool looking = false;

void EndWait() {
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
    wait.window->ProgressBar1->setRange(0, 0);  // no count: the bar moves by itself
    ShowPainted(*wait.window);
    wait.lastPaint.start();
  }
  if (ms >= kPaintAfterMs && wait.lastPaint.elapsed() >= kPaintEveryMs) {
    if (wait.window) {
      // A busy bar moves by timers, which wait: it is moved here.
      QProgressBar* bar = wait.window->ProgressBar1;
      bar->setRange(0, 100);
      bar->setValue(static_cast<int>((ms / kPaintEveryMs) % 101));
    }
    PaintPending();
    wait.lastPaint.start();
  }
  looking = false;
}

}  // namespace

void PaintPending(QWidget* inputTo) {
  if (!OnUiThread() || paintDepth > 0) return;
  const PaintBreak paintOnly;
  const OnlyPaints filter(inputTo);
  QEventLoop::ProcessEventsFlags flags =
      QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers;
  if (!inputTo) flags |= QEventLoop::ExcludeUserInputEvents;
  QCoreApplication::processEvents(flags);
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
  EndWait();
}
