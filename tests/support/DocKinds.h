// Every document kind of the editor family with its list, picker and batch
// window, for tests that run over all of them:
//   INSTANTIATE_TEST_SUITE_P(Kinds, Foo, ::testing::ValuesIn(EveryKind()), KindName);
//   INSTANTIATE_TEST_SUITE_P(Kinds, Bar, ::testing::ValuesIn(KindsWith(&KindCase::batch)),
//   KindName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "documents/DocEditKind.h"
#include "documents/ui/DocWindowKinds.h"
#include "support/DocFixture.h"

struct KindCase {
  const char* name;
  const DocEditKind& (*kind)();
  const DocListKind& (*list)();
  const DocPickKind& (*pick)() = nullptr;    // the picker of its lines (nullptr: none)
  const DocBatchKind& (*batch)() = nullptr;  // the batch window (nullptr: none)
  bool returns = false;                      // a return kind (its source is a note of another kind)
};

// Sales order, quotation, contract, purchase order, outbound note, outbound
// return, inbound note, inbound return.
const std::vector<KindCase>& EveryKind();
// The kinds that have what member points at.
template <typename Member>
std::vector<KindCase> KindsWith(Member KindCase::*member) {
  std::vector<KindCase> kinds;
  for (const KindCase& c : EveryKind())
    if (c.*member) kinds.push_back(c);
  return kinds;
}

inline void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
inline std::string KindName(const ::testing::TestParamInfo<KindCase>& info) {
  return info.param.name;
}

// DocFixture over the kind of the test's parameter; No(n) is its number
// prefix + n in four digits ("DD0001").
class KindFixture : public DocFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  const DocEditKind& Kind() const override { return GetParam().kind(); }
  QString No(int n) const { return Kind().prefix + QString::number(n).rightJustified(4, '0'); }
  // An attachment row of the document where its list offers attachments.
  void AddAttachment(const QString& number);
};
