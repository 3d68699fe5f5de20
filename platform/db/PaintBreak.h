// A moment the UI thread gives its windows to paint while it runs a statement
// or waits for one, and to nothing else: no statement may start on the thread
// meanwhile (SQLite forbids one inside another's step; a read a paint asks
// for is refused and the cell shows empty until the next paint), and what a
// worker hands to the UI thread waits until the break has ended.
#pragma once

#include <QObject>
#include <functional>

class PaintBreak {
 public:
  PaintBreak();
  ~PaintBreak();
  PaintBreak(const PaintBreak&) = delete;
  PaintBreak& operator=(const PaintBreak&) = delete;

  // Whether the calling thread is within one.
  static bool Now();

  // Calls call on receiver's thread from its event loop, never within a
  // break: one that arrives during a break is called after it, in order.
  // Nothing is called once receiver is gone.
  static void Post(QObject* receiver, std::function<void()> call);
};
