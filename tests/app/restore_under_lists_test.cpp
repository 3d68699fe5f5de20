// A restore while a long list stands open beside the restore window, read
// and marked for its far pages: no window shows a row of the file replaced
// as one of the restored file.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include "app/WindowCatalogue.h"
#include "inbound/ui/rkgl.h"
#include "platform/db/OrderMarks.h"
#include "platform/grid/DBGridEh.h"
#include "shell/ShellFixture.h"
#include "shell/common/ui/ts.h"
#include "shell/ui/xtbf.h"

namespace {

class RestoreUnderListsTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    RegisterWindows();
    // A list of a thousand rows is marked, a mark every ten rows.
    OrderMarks::SetSpacing(10, 0, 33);
  }
  void TearDown() override {
    WatchWaitBox(nullptr);
    OrderMarks::SetSpacing(256, 50'000);
    ShellFixture::TearDown();
  }

  // The inbound list, opened beside the open windows and asked (查询), its
  // far pages marked.
  DataSet* OpenInboundList() {
    Main().spSkinButton5->click();
    TFormrkgl* list = TFormrkgl::Instance();
    if (!list) return nullptr;
    list->spSkinButton5Click();
    DataSet* rows = list->dbgrid3->GetDataSet();
    return WaitUntil([&] { return rows->FarRowsMarked(); }) ? rows : nullptr;
  }
};

// The restore closes every other window before it puts the file in place
// (as its failure's words ask: no data table open), so none reads during it
// nor shows the replaced file's rows after it; the list opened again reads
// the restored file, its far rows from marks of that file.
TEST_F(RestoreUnderListsTest, AMarkedListIsClosedByTheRestoreAndReadAgainShowsTheRestoredFile) {
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
      "insert into dd_rkhzb (ddbh, khbh, khmc, sl, je, drq) select printf('RK%05d', i), "
      "'G1', '北京', 1, i, :today from n",
      {{"today", QDate::currentDate().toString("yyyy-MM-dd")}});
  const QString saved = Folder() + "saved.mdb";
  ASSERT_TRUE(QFile::copy(Db().Path(), saved));
  Db().Execute("delete from dd_rkhzb where ddbh<'RK00201'");

  Login(QStringLiteral("admin"), QStringLiteral("1"));
  Main().N51->trigger();  // 数据备份与恢复
  TFormxtbf* restore = TFormxtbf::Instance();
  ASSERT_NE(restore, nullptr);
  DataSet* before = OpenInboundList();
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(before->CountRows(), 800);
  EXPECT_EQ(OpenFrames(), 2);

  // What stood open as the restore began.
  struct Watcher : ProgressSink {
    bool started = false;
    bool listOpen = false;
    void Stage(const QString&) override { Start(0); }
    void Start(int) override {
      if (!started) listOpen = TFormrkgl::Instance() != nullptr;
      started = true;
    }
    void Step(int) override {}
    void Finish() override {}
  } watcher;
  WatchWaitBox(&watcher);
  restore->rb3->click();
  restore->Edit2->setText(saved);
  dialogs_.AnswerQuestion(true);
  restore->BitBtn2Click();
  WatchWaitBox(nullptr);
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("数据已经恢复!"));
  ASSERT_TRUE(watcher.started);
  EXPECT_FALSE(watcher.listOpen);
  FlushDeletes();
  EXPECT_EQ(OpenFrames(), 0);

  DataSet* after = OpenInboundList();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->CountRows(), 1000);
  Query plain(&Db());
  plain.SetSQL(after->OrderedSql());
  plain.SetParams(after->ParamValues());
  plain.Open();
  for (const int row : {700, 850, 990})
    for (const char* field : {"iid", "ddbh"})
      EXPECT_EQ(after->ValueAt(row, field), plain.ValueAt(row, field)) << row << field;
}

}  // namespace
