#include "platform/db/PaintBreak.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <deque>
#include <utility>

namespace {

thread_local int depth = 0;

struct Held {
  QPointer<QObject> receiver;
  std::function<void()> call;
};
// Those that arrived during a break of this thread, and those that arrived
// after them before they were called: they are called in the order posted.
thread_local std::deque<Held> held;
thread_local bool runQueued = false;

void RunHeld() {
  runQueued = false;
  // A call that runs a statement may take a break: the rest wait for its end.
  while (depth == 0 && !held.empty()) {
    Held h = std::move(held.front());
    held.pop_front();
    if (h.receiver) h.call();
  }
}

void Deliver(QObject* receiver, std::function<void()> call) {
  QMetaObject::invokeMethod(
      receiver,
      [receiver = QPointer<QObject>(receiver), call = std::move(call)] {
        if (!receiver) return;
        // Behind those held: a call queued during a break and one queued
        // after its end keep their order.
        if (depth > 0 || !held.empty()) {
          held.push_back({receiver, call});
          return;
        }
        call();
      },
      Qt::QueuedConnection);
}

}  // namespace

PaintBreak::PaintBreak() { ++depth; }

PaintBreak::~PaintBreak() {
  if (--depth > 0 || held.empty() || runQueued || !QCoreApplication::instance()) return;
  // From the event loop, after the statement.
  runQueued = true;
  QMetaObject::invokeMethod(QCoreApplication::instance(), RunHeld, Qt::QueuedConnection);
}

bool PaintBreak::Now() { return depth > 0; }

void PaintBreak::Post(QObject* receiver, std::function<void()> call) {
  Deliver(receiver, std::move(call));
}
