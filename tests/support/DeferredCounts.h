// Counts that follow a window's first rows, in tests: every count sent off
// the UI thread however small the data, and waiting for what the event loop
// brings back, with a limit so that a fault fails instead of hanging.
#pragma once

#include <functional>

#include "platform/db/DeferredSums.h"

// While it lives, no count is made at once: each goes to its own connection.
class EveryCountDeferred {
 public:
  EveryCountDeferred() : saved_(DeferredSums::InlineSteps()) { DeferredSums::SetInlineSteps(0); }
  ~EveryCountDeferred() { DeferredSums::SetInlineSteps(saved_); }
  EveryCountDeferred(const EveryCountDeferred&) = delete;
  EveryCountDeferred& operator=(const EveryCountDeferred&) = delete;

 private:
  long saved_;
};

// Handles events until done() holds or timeoutMs passed, then the posted
// events; returns whether it held (a condition met once is not asked again).
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);
