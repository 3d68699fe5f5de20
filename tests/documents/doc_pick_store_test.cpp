/*
 * Checks how the tick column sfxz of the stored lines follows the line picker, once per document
 * kind that has one. Ticks are set through the picker's query and counted straight from the line
 * table, so a change that reached just the query would not pass.
 */
#include <gtest/gtest.h>

#include "documents/DocPickStore.h"
#include "documents/ScratchLines.h"
#include "support/DocKinds.h"

namespace {

// Every kind whose lines a picker shows.
class DocPickStoreTest : public KindFixture {
 protected:
  // The default condition "1" is true for each row, so without an argument the whole line table is
  // counted.
  int TickedLines(const QString& where = "1") {
    return Scalar(KindSql(Kind(), "select count(*) from {lines} where sfxz=1 and ") + where, {})
        .toInt();
  }
  QString OfNo(int n) { return QString("%1='%2'").arg(Kind().numberColumn, No(n)); }
};

TEST_P(DocPickStoreTest, ShownLinesAreAllTickedAgainAndTickTogether) {
  const DocEditKind& picked = *GetParam().pick().doc;
  AddOrder({No(1), Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 3});
  AddOrder({No(2), Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 2});
  // Starts from no ticks, so the three counted below come from ShowPickLines.
  Db().Execute(KindSql(Kind(), "update {lines} set sfxz=0"));
  Query lines(&Db());
  ShowPickLines(lines, picked, No(1));
  ASSERT_EQ(lines.RecordCount(), 3);
  EXPECT_EQ(lines.RecNo(), 0);
  EXPECT_EQ(TickedLines(), 3);

  lines.MoveTo(1);
  lines.Edit();
  lines.SetValue("sfxz", false);
  lines.Post();
  ShowPickLines(lines, picked, No(1));  // shown again: all ticked again
  EXPECT_EQ(TickedLines(OfNo(1)), 3);

  TickShownLines(lines, false);
  EXPECT_EQ(TickedLines(), 0);
  EXPECT_EQ(lines.RecNo(), 0);
  EXPECT_FALSE(lines.Value("sfxz").toBool());
  TickShownLines(lines, true);
  // Ticking the shown lines leaves the other order's two alone.
  EXPECT_EQ(TickedLines(OfNo(2)), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocPickStoreTest, ::testing::ValuesIn(KindsWith(&KindCase::pick)),
                         KindName);

}  // namespace
