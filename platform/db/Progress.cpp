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
  static SilentProgress silent;
  return silent;
}
