// The document windows behind another program's lock (a database browser
// left open on the file): a list opened behind it has its dates, says in the
// window what it did not read and names it in one box, and reads whole again
// on 查询; a delete, a tick of every row or of one, a preview, a status
// change, opening a document and browsing say that it was this action of the
// user that was not done, and what became of it, in one box; an editor whose
// lines could not be shown says so in itself and reads them on its own button.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <chrono>
#include <memory>

#include "platform/grid/DBGridEh.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "salesorders/ui/dcddxx.h"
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
  // No box comes after the ones shown so far.
  static void NoBoxFollows() {
    WaitUntil([] { return false; }, 300);
  }
};

using Hold = OtherProgram::Hold;

// 新增 and 修改 behind another program's read or exclusive lock: one box says
// the document was not opened, no editor shows, and the list stays as it
// was, its current row too. The same 修改 opens the order once the lock is gone.
TEST_F(OtherProgramWindowsTest, OpeningADocumentBehindTheLockSaysItWasNotOpened) {
  TFormxsddgl list;
  list.FormShow();
  list.List().MoveTo(1);
  const QString current = list.CurrentNumber();
  const int lines = list.Lines().RecordCount();
  ASSERT_FALSE(current.isEmpty());
  struct Case {
    Hold hold;
    QPushButton* button;
  } cases[] = {{Hold::Exclusive, list.spSkinButton6},
               {Hold::Read, list.spSkinButton6},
               {Hold::Exclusive, list.spSkinButton2},
               {Hold::Read, list.spSkinButton2}};
  for (const Case& c : cases) {
    const QString what = c.button->text() + (c.hold == Hold::Read ? " read" : " exclusive");
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), c.hold, seconds(30));
      c.button->click();  // no editor may show: the scripted dialogs fail an unexpected one
    }
    NoBoxFollows();
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Open)}) << what.toStdString();
    EXPECT_EQ(list.List().RecordCount(), 2) << what.toStdString();
    EXPECT_EQ(list.CurrentNumber(), current) << what.toStdString();
    EXPECT_EQ(list.Lines().RecordCount(), lines) << what.toStdString();
    EXPECT_TRUE(UnreadLine(list)->isHidden()) << what.toStdString();
  }
  dialogs_.ClearBoxes();
  QString opened;
  dialogs_.OnExec([&](QDialog* d) {
    opened = static_cast<TDocEditForm*>(d)->Edit2->text();
    return 0;
  });
  list.spSkinButton6->click();
  EXPECT_EQ(opened, current);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
}

class OtherProgramEditorTest : public OtherProgramWindowsTest {
 protected:
  void SetUp() override {
    OtherProgramWindowsTest::SetUp();
    AddOrder({number_, Today(), "80003", "广州", "gz", "020", "", "", "未打印", "", 4});
    editor_ = std::make_unique<TFormxzdd>();
    editor_->FormShow();
    editor_->LoadStoredOrder(number_);
  }
  const QString number_ = TodaysNumber("DD", "0002");  // today's second: it browses both ways
  std::unique_ptr<TFormxzdd> editor_;
};

// 前一张 and 后一张 behind another program's lock: the box names the click the
// user made, and the editor still shows its order, every line of it.
TEST_F(OtherProgramEditorTest, BrowsingBehindTheLockNamesTheClickAndKeepsTheOrder) {
  for (const Hold hold : {Hold::Exclusive, Hold::Read}) {
    for (QPushButton* button : {editor_->BitBtn16, editor_->BitBtn17}) {
      dialogs_.ClearBoxes();
      {
        const OtherProgram holder(Db().Path(), hold, seconds(30));
        Guarded([&] { button->click(); });
      }
      NoBoxFollows();
      EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Click, button->text())});
      EXPECT_EQ(editor_->Edit2->text(), number_);
      EXPECT_EQ(editor_->Edit3->text(), "广州");
      EXPECT_EQ(editor_->GridData().RecordCount(), 4);
      EXPECT_EQ(editor_->sb1->PanelText(1), "10");
    }
  }
}

// The party and goods searches (">>>") and the browse-all pickers behind
// another program's lock: one box says the search was not done, no picker
// shows, and the editor keeps its party and an empty entry row. Under a read
// the goods searches fail too: they clear the goods ticks first.
TEST_F(OtherProgramEditorTest, ASearchBehindTheLockSaysTheSearchWasNotDone) {
  struct Case {
    Hold hold;
    QPushButton* button;
  } cases[] = {{Hold::Exclusive, editor_->BitBtn10}, {Hold::Exclusive, editor_->BitBtn7},
               {Hold::Exclusive, editor_->BitBtn11}, {Hold::Exclusive, editor_->BitBtn15},
               {Hold::Read, editor_->BitBtn11},      {Hold::Read, editor_->BitBtn15}};
  editor_->Edit21->setText("8000");
  editor_->Edit6->setText("0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->text().toStdString() + (c.hold == Hold::Read ? " read" : " excl"));
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), c.hold, seconds(30));
      Guarded([&] { c.button->click(); });
    }
    NoBoxFollows();
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Search)});
    EXPECT_EQ(editor_->Edit3->text(), "广州");
    EXPECT_TRUE(editor_->Edit7->text().isEmpty());
    EXPECT_EQ(editor_->GridData().RecordCount(), 4);
  }
}

// A quantity typed into the editor's grid behind another program's read: the
// box says the typed value was not stored (no save was asked for), and the
// line keeps its stored quantity.
TEST_F(OtherProgramEditorTest, AValueTypedIntoTheGridBehindAReadSaysItWasNotStored) {
  const std::vector<GridColumn>& columns = editor_->Kind().columns;
  int quantity = -1;
  for (size_t c = 0; c < columns.size(); ++c)
    if (columns[c].field == "ddsl") quantity = static_cast<int>(c);
  ASSERT_GE(quantity, 0);
  QAbstractItemModel* model = editor_->DBGrid1->model();
  const QModelIndex cell = model->index(0, quantity);
  const QString before = cell.data(Qt::EditRole).toString();
  {
    const OtherProgram reader(Db().Path(), Hold::Read, seconds(30));
    const UserAction typing;
    EXPECT_FALSE(model->setData(cell, "99", Qt::EditRole));
  }
  NoBoxFollows();
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Entry)});
  EXPECT_EQ(cell.data(Qt::EditRole).toString(), before);
  EXPECT_EQ(Scalar("select sum(ddsl) from dd_mxbls").toDouble(), 10);
}

// Closing the editor behind an exclusive lock: whether its lines are saved
// cannot be read, so it asks, as for unsaved lines, and "否" keeps it open.
TEST_F(OtherProgramEditorTest, ClosingBehindTheLockAsksWhetherToLeaveTheLines) {
  dialogs_.AnswerQuestion(false);
  bool closed = true;
  {
    const OtherProgram holder(Db().Path(), Hold::Exclusive, seconds(30));
    const UserAction click;
    closed = editor_->close();
  }
  NoBoxFollows();
  EXPECT_FALSE(closed);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"单据尚未保存，确定要关闭吗？"});
}

// Lines the editor could not read behind an exclusive lock: it says so above
// them, one box names the button that reads them, and that button does.
TEST_F(OtherProgramEditorTest, LinesNotReadAreSaidInTheEditorUntilItsButtonReadsThem) {
  WindowReads* reads = WindowReads::Find(editor_.get());
  ASSERT_TRUE(reads);
  QPushButton* again = reads->ReadAgainButton();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isHidden());
  {
    const OtherProgram holder(Db().Path(), Hold::Exclusive, seconds(30));
    Guarded([&] { editor_->BitBtn2->click(); });  // 重填一行 shows the lines again
  }
  WaitForTheBox();
  const QString unread = LockedReadsText({Undone::Lines}, QStringLiteral("请点击“重新读取”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  EXPECT_FALSE(UnreadLine(*editor_)->isHidden());
  EXPECT_EQ(UnreadLine(*editor_)->text(), unread);
  EXPECT_FALSE(again->isHidden());
  EXPECT_EQ(again->text(), "重新读取");

  dialogs_.ClearBoxes();
  again->click();
  NoBoxFollows();
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
  EXPECT_TRUE(UnreadLine(*editor_)->isHidden());
  EXPECT_TRUE(again->isHidden());
  EXPECT_EQ(editor_->GridData().RecordCount(), 4);
  EXPECT_EQ(editor_->sb1->PanelText(1), "10");
}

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

// The picker moved to another order behind an exclusive lock: the lines are
// not read (nor ticked), the window says so and one box names them, never a
// save; 确定 then chooses nothing rather than hand over the other order's
// lines, and once the lock is gone it chooses the order with its own lines.
TEST_F(OtherProgramWindowsTest, APickerWhoseLinesAreKeptOutChoosesNothing) {
  TFormdcddxx picker;
  picker.FormShow();
  ASSERT_EQ(picker.Lines().RecordCount(), 12);
  {
    const OtherProgram holder(Db().Path(), Hold::Exclusive, seconds(30));
    const UserAction keyAndClick;
    picker.Headers().MoveTo(1);
    picker.BitBtn4Click();
  }
  WaitForTheBox();
  const QString unread = LockedReadsText({Undone::Lines}, QStringLiteral("请点击“查询”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  EXPECT_NE(picker.result(), TDocPickForm::mrChoose);
  EXPECT_EQ(UnreadLine(picker)->text(), unread);
  EXPECT_FALSE(UnreadLine(picker)->isHidden());

  dialogs_.ClearBoxes();
  picker.BitBtn4Click();
  EXPECT_EQ(picker.result(), TDocPickForm::mrChoose);
  EXPECT_EQ(picker.ChosenNumber(), "DD0002");
  EXPECT_EQ(picker.Lines().AsString("ddbh"), "DD0002");
  EXPECT_TRUE(UnreadLine(picker)->isHidden());
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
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

// A tick on one row behind another program's read or exclusive lock, as the
// user sets it in the grid: the box names the tick, and the row and the
// database keep the stored tick.
TEST_F(OtherProgramBatchTest, ATickOfOneRowBehindTheLockSaysTheTickWasNotStored) {
  QAbstractItemModel* model = batch_->dbgrid3->model();
  int tick = -1;
  for (int c = 0; c < model->columnCount(); ++c)
    if (model->flags(model->index(0, c)) & Qt::ItemIsUserCheckable) tick = c;
  ASSERT_GE(tick, 0);
  const QModelIndex cell = model->index(0, tick);
  for (const Hold hold : {Hold::Read, Hold::Exclusive}) {
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), hold, seconds(30));
      const UserAction click;
      EXPECT_FALSE(model->setData(cell, Qt::Checked, Qt::CheckStateRole));
    }
    NoBoxFollows();
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Tick)});
    EXPECT_EQ(TickedRows(), 0);
    EXPECT_NE(cell.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  }
}

// A click on the tick box of a row that is not the current one, behind an
// exclusive lock, as the mouse gives it: the press and the release wait once
// together, one box names the tick, and the row shows the stored tick. The
// row clicked is the current one, and the window says its lines are unread.
TEST_F(OtherProgramBatchTest, ATickOnAnotherRowBehindTheLockNamesTheTickAlone) {
  batch_->resize(900, 600);
  batch_->show();
  QApplication::processEvents();
  DBGridEh* grid = batch_->dbgrid3;
  int tick = -1;
  for (int c = 0; c < grid->ColumnCount(); ++c)
    if (grid->Column(c).tick) tick = c;
  ASSERT_GE(tick, 0);
  ASSERT_EQ(batch_->List().RecNo(), 0);
  const QModelIndex cell = grid->Model()->index(1, tick);
  const QPointF at = grid->visualRect(cell).center();
  QElapsedTimer clock;
  {
    const OtherProgram holder(Db().Path(), Hold::Exclusive, seconds(30));
    clock.start();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const UserAction event;
      QMouseEvent e(type, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(grid->viewport(), &e);
    }
    EXPECT_LT(clock.elapsed(), 2 * Connection::BusyLimitMs());  // not two waits
  }
  NoBoxFollows();
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Tick)});
  EXPECT_EQ(TickedRows(), 0);
  EXPECT_NE(cell.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(batch_->List().RecNo(), 1);
  EXPECT_FALSE(UnreadLine(*batch_)->isHidden());
  EXPECT_EQ(UnreadLine(*batch_)->text(),
            LockedReadsText({Undone::Lines}, QStringLiteral("请点击“查询”")));
}

// 批量打印 behind another program's write names the print the user clicked,
// the editor's 打印预览 the preview, and no preview opens.
TEST_F(OtherProgramBatchTest, APrintOrPreviewBehindAWriteSaysItWasNotMade) {
  TickRow(batch_->List(), 0);
  TFormxzdd editor;
  editor.FormShow();
  editor.LoadStoredOrder("DD0001");
  {
    const OtherProgram writer(Db().Path(), OtherProgram::Hold::Write, seconds(30));
    Guarded([&] { batch_->spSkinButton1Click(); });  // a preview now would fail the test
    Guarded([&] { editor.BitBtn5Click(); });
  }
  EXPECT_EQ(dialogs_.Texts(), (QStringList{LockedText(Undone::Click, batch_->spSkinButton1->text()),
                                           LockedText(Undone::Preview)}));
  EXPECT_EQ(Count("tb_khb"), 0);
}

// 批量变更状态 and 删除 behind another program's exclusive lock: the look for a
// ticked row is the action's first step, so its box names the change or the
// delete, and no status prompt opens.
TEST_F(OtherProgramBatchTest, AStatusChangeOrDeleteBehindTheLockNamesItself) {
  TickRow(batch_->List(), 0);
  struct Case {
    QPushButton* button;
    Undone undone;
  } cases[] = {{batch_->spSkinButton2, Undone::StatusChange},
               {batch_->spSkinButton6, Undone::Delete}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->text().toStdString());
    dialogs_.ClearBoxes();
    if (c.undone == Undone::Delete) dialogs_.AnswerQuestion(true);
    {
      const OtherProgram holder(Db().Path(), Hold::Exclusive, seconds(30));
      c.button->click();
    }
    NoBoxFollows();
    EXPECT_EQ(dialogs_.Boxes().back().text, LockedText(c.undone))
        << dialogs_.Texts().join("|").toStdString();
    EXPECT_TRUE(dialogs_.AllUsed());
  }
  EXPECT_EQ(Count("dd_hzb"), 2);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where ddzt='未打印'").toInt(), 2);
}

}  // namespace
