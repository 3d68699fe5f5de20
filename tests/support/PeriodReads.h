// A typed period read one way or the other in tests, whatever the fixture's
// size: through the date index, or in the list's own order as the cleared
// dates are (documents/DocPeriod.h).
#pragma once

#include <climits>

#include "documents/DocPeriod.h"

// While it lives, a period is read through its date index (throughDateIndex)
// or, leaving out fewer rows than any fixture holds, in the list's own order.
class PeriodReadAs {
 public:
  explicit PeriodReadAs(bool throughDateIndex) : saved_(FewOutsidePeriod()) {
    SetFewOutsidePeriod(throughDateIndex ? 0 : INT_MAX / 4);
  }
  ~PeriodReadAs() { SetFewOutsidePeriod(saved_); }
  PeriodReadAs(const PeriodReadAs&) = delete;
  PeriodReadAs& operator=(const PeriodReadAs&) = delete;

 private:
  int saved_;
};
