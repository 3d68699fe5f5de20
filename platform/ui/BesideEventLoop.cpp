#include "platform/ui/BesideEventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <exception>
#include <optional>
#include <thread>

#include "platform/db/Progress.h"

namespace {

// The worker's sink: each call is posted to shown's thread, so the calls
// arrive there in the order they were made.
class Forwarded final : public ProgressSink {
 public:
  Forwarded(QObject* context, ProgressSink& shown) : context_(context), shown_(shown) {}
  void Start(int total) override {
    Post([this, total] { shown_.Start(total); });
  }
  void Step(int done) override {
    Post([this, done] { shown_.Step(done); });
  }
  void Finish() override {
    Post([this] { shown_.Finish(); });
  }

  template <typename F>
  void Post(F call) {
    QMetaObject::invokeMethod(context_, std::move(call), Qt::QueuedConnection);
  }

 private:
  QObject* context_;
  ProgressSink& shown_;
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

void RunBesideEventLoop(const std::function<void(ProgressSink&)>& work, ProgressSink& shown,
                        bool timers) {
  QObject context;  // of this thread: what is posted to it runs here
  Forwarded forwarded(&context, shown);
  bool ended = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work(forwarded);
    } catch (...) {
      failure = std::current_exception();
    }
    // Posted last: the steps before it have all been told when it arrives.
    forwarded.Post([&ended] { ended = true; });
  });
  std::optional<TimersWait> wait;
  if (!timers) wait.emplace();
  while (!ended)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  worker.join();
  if (failure) std::rethrow_exception(failure);
}
