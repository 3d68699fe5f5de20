#include "support/DeferredCounts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // Met once is met: a condition that holds for a while only (a read under
  // way) is not asked again after the events that follow.
  bool met = done();
  while (!met && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    met = done();
    if (!met) QThread::msleep(1);
  }
  QCoreApplication::sendPostedEvents();
  return met || done();
}
