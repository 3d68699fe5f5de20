/*
 * Implements a sink whose calls do nothing and a pair that forwards each call to its sinks in
 * turn.
 */
#include "platform/db/Progress.h"

namespace {
class SilentProgress final : public ProgressSink {
 public:
  void Start(int) override {}
  void Step(int) override {}
  void Finish() override {}
};
}  // namespace

ProgressSink& NoProgress() {
  // Built at the first call and stateless, so one object serves every caller and the reference
  // outlives the call.
  static SilentProgress silent;
  return silent;
}

void BothSinks::Start(int total) {
  first_.Start(total);
  if (second_) second_->Start(total);
}

void BothSinks::Step(int done) {
  // If the first sink throws to stop the run, the second never hears of this step.
  first_.Step(done);
  if (second_) second_->Step(done);
}

void BothSinks::Finish() {
  first_.Finish();
  if (second_) second_->Finish();
}

void BothSinks::Stage(const QString& name) {
  first_.Stage(name);
  if (second_) second_->Stage(name);
}
