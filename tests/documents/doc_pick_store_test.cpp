#include <gtest/gtest.h>

#include "documents/DocPickStore.h"
#include "salesorders/SalesOrderKind.h"
#include "support/DocFixture.h"

namespace {

class DocPickStoreTest : public DocFixture {};

TEST_F(DocPickStoreTest, ShownLinesAreAllTickedAgainAndTickTogether) {
  AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 3});
  AddOrder({"DD0002", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 2});
  Db().Execute("update dd_mxb set sfxz=0");
  Query lines(&Db());
  ShowPickLines(lines, SalesOrderKind(), "DD0001");
  ASSERT_EQ(lines.RecordCount(), 3);
  EXPECT_EQ(lines.RecNo(), 0);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where sfxz=1").toInt(), 3);

  lines.MoveTo(1);
  lines.Edit();
  lines.SetValue("sfxz", false);
  lines.Post();
  ShowPickLines(lines, SalesOrderKind(), "DD0001");  // shown again: all ticked again
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD0001' and sfxz=1").toInt(), 3);

  TickShownLines(lines, false);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where sfxz=1").toInt(), 0);
  EXPECT_EQ(lines.RecNo(), 0);
  EXPECT_FALSE(lines.Value("sfxz").toBool());
  TickShownLines(lines, true);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD0002' and sfxz=1").toInt(), 0);
}

}  // namespace
