// Every document kind of the editor family, for tests that run over all of
// them: INSTANTIATE_TEST_SUITE_P(Kinds, Foo, ::testing::ValuesIn(EveryKind()), KindName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "documents/DocEditKind.h"

struct KindCase {
  const char* name;
  const DocEditKind& (*kind)();
  bool returns = false;  // a return kind (its source is a note of another kind)
};

// Sales order, quotation, contract, purchase order, outbound note, outbound
// return, inbound note, inbound return.
const std::vector<KindCase>& EveryKind();

inline void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
inline std::string KindName(const ::testing::TestParamInfo<KindCase>& info) {
  return info.param.name;
}
