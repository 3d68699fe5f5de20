#include "platform/ui/OffThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <exception>
#include <optional>
#include <thread>

#include "platform/db/PaintBreak.h"
#include "platform/ui/ProgressBarSink.h"

namespace {

// The work's sink: each call goes to the UI thread as a queued call on
// context, so it reaches shown there in the order it was made.
class Relay final : public ProgressSink {
 public:
  Relay(QObject& context, ProgressSink& shown) : context_(context), shown_(shown) {}

  void Stage(const QString& name) override {
    Post([&shown = shown_, name] { shown.Stage(name); });
  }
  void Start(int total) override {
    sinceStep_.invalidate();
    Post([&shown = shown_, total] { shown.Start(total); });
  }
  void Step(int done) override {
    // Many quick steps would flood the UI thread: it sees one per repaint.
    if (sinceStep_.isValid() && sinceStep_.elapsed() < ProgressBarSink::kRepaintMs) return;
    sinceStep_.start();
    Post([&shown = shown_, done] { shown.Step(done); });
  }
  void Finish() override {
    Post([&shown = shown_] { shown.Finish(); });
  }

  template <typename F>
  void Post(F call) {
    // Held while a bar paints its window: the reports keep their order.
    PaintBreak::Post(&context_, std::move(call));
  }

 private:
  QObject& context_;
  ProgressSink& shown_;
  QElapsedTimer sinceStep_;
};

// Holds every timer of the thread back: a timer's event, swallowed, comes
// again (a single-shot timer stops only once its event is delivered), so the
// timers that came due meanwhile fire after the run.
class TimersWait final : public QObject {
 public:
  TimersWait() { QCoreApplication::instance()->installEventFilter(this); }
  ~TimersWait() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

}  // namespace

void RunOffThread(const std::function<void(ProgressSink&)>& work, ProgressSink& shown,
                  TimersDuringRun timers) {
  // Declared first, so it goes last: calls still queued for it are dropped.
  QObject context;
  Relay relay(context, shown);
  bool ended = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work(relay);
    } catch (...) {
      failure = std::current_exception();
    }
    // Posted last: the reports before it have all been told when it arrives.
    relay.Post([&ended] { ended = true; });
  });
  std::optional<TimersWait> wait;
  if (timers == TimersDuringRun::Wait) wait.emplace();
  while (!ended)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}
