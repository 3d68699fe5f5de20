// A typed period read one way or another in tests, whatever the fixture's
// size: through the date index, in the list's own order as the cleared dates
// are, or in that order from the period's first key (documents/DocPeriod.h).
#pragma once

#include <climits>

#include "documents/DocPeriod.h"

enum class PeriodWay { ThroughDateIndex, AsCleared, FromFirstKey };
inline constexpr PeriodWay kPeriodWays[] = {PeriodWay::ThroughDateIndex, PeriodWay::AsCleared,
                                            PeriodWay::FromFirstKey};

inline const char* WayName(PeriodWay way) {
  switch (way) {
    case PeriodWay::ThroughDateIndex:
      return "through the date index";
    case PeriodWay::AsCleared:
      return "as cleared dates";
    case PeriodWay::FromFirstKey:
      return "from the first key";
  }
  return "";
}

// While it lives, a period is read the way given: FromFirstKey where the
// date index carries the order's first column and the period holds a row,
// else through the date index.
class PeriodReadAs {
 public:
  explicit PeriodReadAs(PeriodWay way) : few_(FewOutsidePeriod()), many_(ManyInPeriod()) {
    SetFewOutsidePeriod(way == PeriodWay::AsCleared ? INT_MAX / 4 : 0);
    SetManyInPeriod(way == PeriodWay::FromFirstKey ? 0 : INT_MAX);
  }
  ~PeriodReadAs() {
    SetFewOutsidePeriod(few_);
    SetManyInPeriod(many_);
  }
  PeriodReadAs(const PeriodReadAs&) = delete;
  PeriodReadAs& operator=(const PeriodReadAs&) = delete;

 private:
  int few_, many_;
};
