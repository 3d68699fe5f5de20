#include "platform/db/PaintBreak.h"

#include <QMetaObject>
#include <QPointer>
#include <utility>
#include <vector>

namespace {

thread_local int depth = 0;

struct Held {
  QPointer<QObject> receiver;
  std::function<void()> call;
};
// Those that arrived during a break of this thread.
thread_local std::vector<Held> held;

void Deliver(QObject* receiver, std::function<void()> call) {
  QMetaObject::invokeMethod(
      receiver,
      [receiver = QPointer<QObject>(receiver), call = std::move(call)] {
        if (!receiver) return;
        if (depth > 0) {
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
  if (--depth > 0) return;
  // Queued again, so they run from the event loop, after the statement.
  for (Held& h : std::exchange(held, {}))
    if (h.receiver) Deliver(h.receiver, std::move(h.call));
}

bool PaintBreak::Now() { return depth > 0; }

void PaintBreak::Post(QObject* receiver, std::function<void()> call) {
  Deliver(receiver, std::move(call));
}
