#include "platform/ui/OffThread.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <exception>
#include <thread>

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

 private:
  template <typename F>
  void Post(F call) {
    QMetaObject::invokeMethod(&context_, std::move(call), Qt::QueuedConnection);
  }

  QObject& context_;
  ProgressSink& shown_;
  QElapsedTimer sinceStep_;
};

}  // namespace

void RunOffThread(const std::function<void(ProgressSink&)>& work, ProgressSink& shown) {
  // Declared first, so it goes last: calls still queued for it are dropped.
  QObject context;
  QEventLoop loop;
  Relay relay(context, shown);
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work(relay);
    } catch (...) {
      failure = std::current_exception();
    }
    // Queued after every report of the work, so the loop ends once they are shown.
    QMetaObject::invokeMethod(
        &context, [&loop] { loop.quit(); }, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  if (failure) std::rethrow_exception(failure);
}
