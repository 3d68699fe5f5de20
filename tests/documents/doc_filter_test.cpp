// The two filter switches over a real table: a party condition kept for an
// empty party text, and an empty field that is a value of its own.
#include <gtest/gtest.h>

#include "documents/DocFilter.h"
#include "support/ProgramFixture.h"

namespace {

class DocFilterTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Db().Execute("create table t_filter(no text, khbh text, khmc text, ddzt text)");
    // Rows with a party, one whose party is only a name, one without any party.
    const char* rows[][4] = {{"1", "K01", "北京", "执行中"},
                             {"2", nullptr, "上海", ""},
                             {"3", nullptr, nullptr, ""},
                             {"4", "K02", nullptr, nullptr}};
    for (const auto& r : rows) {
      Params p;
      const char* names[] = {"no", "khbh", "khmc", "ddzt"};
      for (int i = 0; i < 4; ++i)
        p.emplace_back(names[i], r[i] ? QVariant(QString::fromUtf8(r[i])) : QVariant());
      Db().Execute("insert into t_filter values(:no,:khbh,:khmc,:ddzt)", p);
    }
  }

  QStringList Listed(const DocFilterSpec& spec, const FilterValues& values) {
    const DocConditions c = ConditionsOf(spec, values);
    Query q(&Db());
    q.SetSQL(ListSql("t_filter", c, "no"));
    for (const auto& [name, value] : c.params) q.SetParam(name, value);
    q.Open();
    QStringList numbers;
    for (q.First(); !q.Eof(); q.Next()) numbers << q.AsString("no");
    return numbers;
  }

  static DocFilterSpec Spec(bool partyAlways, bool emptyIsValue) {
    DocFilterSpec spec;
    spec.party = {{"khbh", Match::Prefix}, {"khmc", Match::Substring}};
    spec.partyAlways = partyAlways;
    FilterField status = filters::Status();
    status.emptyIsValue = emptyIsValue;
    spec.fields = {status, filters::Text("Edit5", "备注", "khmc")};
    return spec;
  }
};

TEST_F(DocFilterTest, SwitchesOffLeaveEmptyFieldsOutOfTheCondition) {
  EXPECT_EQ(ConditionsOf(Spec(false, false), {{"Edit4", ""}, {"ComboBox1", ""}}).where, "1=1");
  EXPECT_EQ(Listed(Spec(false, false), {{"ComboBox1", ""}}), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(DocFilterTest, PartyAlwaysLeavesOutRowsWithoutAnyParty) {
  struct Case {
    QString party;
    QStringList expected;
  } cases[] = {
      {"", {"1", "2", "4"}},  // row 3 has neither a code nor a name
      {"K0", {"1", "4"}},     // a typed text matches as before
      {"海", {"2"}},
      {"%", {"1", "2", "4"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Listed(Spec(true, false), {{"Edit4", c.party}}), c.expected) << c.party.toStdString();
}

TEST_F(DocFilterTest, EmptyIsValueListsRowsWithAnEmptyColumnAndAllStillListsEvery) {
  struct Case {
    FilterValues values;
    QStringList expected;
  } cases[] = {
      {{{"ComboBox1", ""}}, {"2", "3"}},  // an unknown status is not an empty one
      {{{"ComboBox1", "所有"}}, {"1", "2", "3", "4"}},
      {{{"ComboBox1", "执行中"}}, {"1"}},
      // The switch belongs to its field: an empty text field adds nothing.
      {{{"ComboBox1", "所有"}, {"Edit5", ""}}, {"1", "2", "3", "4"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Listed(Spec(false, true), c.values), c.expected);
}

}  // namespace
