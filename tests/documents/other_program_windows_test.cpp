// The document windows behind another program's lock (a database browser
// left open on the file): a list opened behind it has its dates, says in the
// window what it did not read and names it in one box, and reads whole again
// on 查询; a delete, a tick of every row, a preview and a status change say
// that it was this action of the user that was not done, and what became of it.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <memory>

#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xsddgl.h"
#include "salesorders/ui/xzdd.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DeferredCounts.h"
#include "support/DocFixture.h"
#include "support/OtherProgram.h"

namespace {

using std::chrono::seconds;

QString Day(int daysBack) { return QDate::currentDate().addDays(-daysBack).toString("yyyy-MM-dd"); }

class OtherProgramWindowsTest : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 12});
    AddOrder(
        {"DD0002", Today().addDays(-2), "80002", "上海", "sh", "021", "", "", "未打印", "", 3});
  }
  // The box a window's reads bring, once they have all ended; none after it.
  void WaitForTheBox() {
    ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
    WaitUntil([] { return false; }, 300);
  }
  static QLabel* UnreadLine(QWidget& window) { return window.findChild<QLabel*>("UnreadLine"); }
};

TEST_F(OtherProgramWindowsTest, AListOpenedBehindTheLockSaysWhatItDidNotReadUntilItsQuery) {
  TFormxsddgl list;
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, seconds(30));
    const UserAction menuClick;
    list.FormShow();
  }
  WaitForTheBox();
  const QString unread =
      LockedReadsText({Undone::Choices, Undone::List}, QStringLiteral("请点击“查询”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  QLabel* line = UnreadLine(list);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), unread);
  // The dates need no database; the totals of no list read are blank.
  EXPECT_EQ(list.Edit2->text(), Day(15));
  EXPECT_EQ(list.Edit3->text(), Day(0));
  EXPECT_TRUE(list.sb1->PanelText(1).isEmpty());
  EXPECT_TRUE(list.sb1->PanelText(3).isEmpty());

  dialogs_.ClearBoxes();
  list.spSkinButton5Click();  // 查询, the other program gone
  WaitUntil([] { return false; }, 200);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(list.Combo("ComboBox1")->currentText(), "所有");
  EXPECT_GT(list.Combo("ComboBox1")->count(), 0);
  EXPECT_EQ(list.List().RecordCount(), 2);
  EXPECT_EQ(list.sb1->PanelText(1), "84");
  EXPECT_EQ(list.Lines().RecordCount(), 12);
}

// A list read again behind the lock still says so; the line names only what
// is still unread once part of it was read.
TEST_F(OtherProgramWindowsTest, TheLineStaysUntilTheListIsRead) {
  TFormxsddgl list;
  list.FormShow();
  QLabel* line = UnreadLine(list);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->isHidden());
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, seconds(30));
    const UserAction click;
    list.spSkinButton5Click();
  }
  WaitForTheBox();
  const QString unread = LockedReadsText({Undone::List}, QStringLiteral("请点击“查询”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  EXPECT_EQ(line->text(), unread);
  EXPECT_EQ(list.List().RecordCount(), 0);
  list.spSkinButton5Click();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(list.List().RecordCount(), 2);
}

// Behind another program's read a delete's commit fails: the box names the
// delete, not a save, and the order is still there.
TEST_F(OtherProgramWindowsTest, ADeleteBehindAReadSaysTheDeleteWasNotDone) {
  TFormxsddgl list;
  list.FormShow();
  dialogs_.AnswerQuestion(true);
  BehindOtherProgramsRead(Db().Path(), [&] { list.spSkinButton1Click(); });
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"您确定要删除你选择的这条记录吗？", LockedText(Undone::Delete)}));
  EXPECT_EQ(CountWhere("dd_hzb", "ddbh", "DD0001"), 1);
  EXPECT_EQ(CountWhere("dd_mxb", "ddbh", "DD0001"), 12);
}

class OtherProgramBatchTest : public OtherProgramWindowsTest {
 protected:
  void SetUp() override {
    OtherProgramWindowsTest::SetUp();
    WriteMissingTemplates(Folder() + "report");
    batch_ = std::make_unique<TFormddztcx>();
    batch_->FormShow();
  }
  int TickedRows() { return Scalar("select count(*) from dd_hzb where sfxz=1").toInt(); }
  std::unique_ptr<TFormddztcx> batch_;
};

// 全选 behind another program's read: the box names the tick, and no row is
// ticked in the database.
TEST_F(OtherProgramBatchTest, ATickOfEveryRowBehindAReadSaysTheTickWasNotStored) {
  BehindOtherProgramsRead(Db().Path(), [&] {
    batch_->cb1->setChecked(true);
    batch_->cb1Click();
  });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Tick)});
  EXPECT_EQ(TickedRows(), 0);
}

// The batch print's preview behind another program's write, and the editor's:
// the box names the preview, and no preview opens.
TEST_F(OtherProgramBatchTest, APreviewBehindAWriteSaysThePreviewWasNotMade) {
  TickRow(batch_->List(), 0);
  TFormxzdd editor;
  editor.FormShow();
  editor.LoadStoredOrder("DD0001");
  {
    const OtherProgram writer(Db().Path(), OtherProgram::Hold::Write, seconds(30));
    Guarded([&] { batch_->spSkinButton1Click(); });  // a preview now would fail the test
    Guarded([&] { editor.BitBtn5Click(); });
  }
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{LockedText(Undone::Preview), LockedText(Undone::Preview)}));
  EXPECT_EQ(Count("tb_khb"), 0);
}

}  // namespace
