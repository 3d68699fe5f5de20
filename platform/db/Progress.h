// Where a long run (a statement build, a report rebuild) says how far it got.
// Builders take one and know nothing of windows; a window passes an adapter
// over its progress bar, tests and batch callers pass NoProgress().
#pragma once

#include <QString>

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // total: the number of steps the run will make (0 when not known).
  virtual void Start(int total) = 0;
  // done: the steps made so far (0..total).
  virtual void Step(int done) = 0;
  virtual void Finish() = 0;
  // A run of several parts names each before its Start ("正在检查所选文件"),
  // so the window says which part the bar counts; a run of one part names none.
  virtual void Stage(const QString& name) { (void)name; }
};

// A sink that shows nothing.
ProgressSink& NoProgress();

// Tells two sinks the same, in order (a window's bar and a test watching it);
// the second may be none.
class BothSinks final : public ProgressSink {
 public:
  BothSinks(ProgressSink& first, ProgressSink* second) : first_(first), second_(second) {}
  void Start(int total) override;
  void Step(int done) override;
  void Finish() override;
  void Stage(const QString& name) override;

 private:
  ProgressSink& first_;
  ProgressSink* second_;
};
