/*
 * Drives the sales order windows as a clerk would: the order list, the order editor, the batch
 * window and the line picker, by calling their button handlers and reading grids, fields and
 * tables. Modal dialogs are answered by handlers queued in dialogs_ before the click that opens
 * them, and questions by answers queued the same way. The windows share one database and some
 * globals, so the tests also check what one window's action leaves for another. A window must get
 * FormShow before its lists are read.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "app/WindowCatalogue.h"
#include "platform/grid/DBGridEh.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "salesorders/ui/dcddxx.h"
#include "salesorders/ui/ddztcx.h"
#include "salesorders/ui/xsddgl.h"
#include "salesorders/ui/xzdd.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/xzddwj.h"
#include "shell/common/ui/ztts.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DocFixture.h"
#include "support/OtherProgram.h"

namespace {

// Dates are counted back from today, so the period checks hold on whatever day the tests run.
QString Day(int daysBack) { return QDate::currentDate().addDays(-daysBack).toString("yyyy-MM-dd"); }

class DocWindowsTest : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    AppGlobal->str_savedy = "否";
    AppGlobal->strdyhs = "5";
    // Twelve lines today, three lines two days ago and one line sixteen days ago: the last falls
    // outside the list's fifteen days but inside the batch window's thirty.
    AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 12});
    AddOrder(
        {"DD0002", Today().addDays(-2), "80002", "上海", "sh", "021", "", "", "未打印", "", 3});
    AddOrder(
        {"DD0003", Today().addDays(-16), "80003", "广州", "gz", "020", "", "", "未打印", "", 1});
  }
};

TEST_F(DocWindowsTest, TheListOpensOnFifteenDaysWithTheirTotals) {
  // Fills the registry that FindWindowKind looks in, so it must come first; the registry is
  // emptied again at the end of the test.
  RegisterWindows();
  std::unique_ptr<QWidget> window(FindWindowKind("s_ddgl")->create());
  auto* list = qobject_cast<TFormxsddgl*>(window.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "销售订单管理");
  list->FormShow();
  EXPECT_EQ(list->Edit2->text(), Day(15));
  EXPECT_EQ(list->Edit3->text(), Day(0));
  EXPECT_EQ(list->Combo("ComboBox1")->currentText(), "所有");
  EXPECT_EQ(list->List().RecordCount(), 2);
  // 78 is the sum of 1 to 12 and 6 that of 1 to 3; the other panel is 1.5 times as much. The order
  // from sixteen days ago adds nothing.
  EXPECT_EQ(list->sb1->PanelText(1), "84");    // 78 + 6
  EXPECT_EQ(list->sb1->PanelText(3), "126");   // 117 + 9
  EXPECT_EQ(list->Lines().RecordCount(), 12);  // the first order's lines

  // Lines follow the current row however it moved.
  list->List().MoveTo(1);
  EXPECT_EQ(list->Lines().AsString("ddbh"), "DD0002");

  // A query without a match has to bring the totals back to 0, not leave the last ones standing.
  list->Field("Edit1")->setText("nothing");
  list->spSkinButton5Click();
  EXPECT_EQ(list->List().RecordCount(), 0);
  EXPECT_EQ(list->sb1->PanelText(1), "0");
  EXPECT_EQ(list->sb1->PanelText(3), "0");
  ClearWindowRegistry();
}

TEST_F(DocWindowsTest, PartyLookupPutsTheNameInTheListAndTheCodeInThePicker) {
  Db().Execute("insert into dd_khmcb(khbh,khmc,pyzjh) values('80002','上海','sh')");
  TFormxsddgl list;
  list.FormShow();
  // The same lookup button fills in different things: the list turns the short code into the
  // party's name, the picker turns the start of the name into the code. Without a match the typed
  // text stays and no box appears.
  list.Edit4->setText("sh");
  list.BitBtn4Click();
  EXPECT_EQ(list.Edit4->text(), "上海");
  list.spSkinButton5Click();
  EXPECT_EQ(list.List().RecordCount(), 1);

  TFormdcddxx picker;
  picker.FormShow();
  picker.Edit4->setText("上");
  picker.BitBtn6Click();
  EXPECT_EQ(picker.Edit4->text(), "80002");
  picker.Edit4->setText("nobody");
  picker.BitBtn6Click();
  EXPECT_EQ(picker.Edit4->text(), "nobody");
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(DocWindowsTest, EditSaveRequeriesAndRelocatesTheRow) {
  TFormxsddgl list;
  list.FormShow();
  list.List().MoveTo(1);
  list.dbgrid3CellClick();  // the row edit returns to is the one clicked
  dialogs_.OnExec([](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzdd*>(d);
    EXPECT_NE(editor, nullptr);
    // The global points at the editor while it is open and must be null again once it has closed,
    // as checked below.
    EXPECT_EQ(Formxzdd, editor);
    EXPECT_EQ(editor->Edit2->text(), "DD0002");
    EXPECT_EQ(editor->GridData().RecordCount(), 3);
    editor->Edit20->setText("改过");
    editor->BitBtn6Click();
    // 0 is the result of a rejected dialog, yet the list must still show the saved remark, so its
    // refresh cannot depend on the result.
    return 0;
  });
  list.spSkinButton6Click();
  // Without this check the test could pass with the editor never opened, as the expectations
  // inside the handler would not run.
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(Formxzdd, nullptr);
  EXPECT_EQ(list.CurrentNumber(), "DD0002");
  EXPECT_EQ(list.List().AsString("bzsm"), "改过");
}

// A list of thousands of orders within one move: Ctrl+End goes to the last
// order and shows its lines; edited there, the order is found again far down
// after the save, none of the orders before it read into the list.
TEST_F(DocWindowsTest, CtrlEndShowsTheLastOrderAndASaveFarDownFindsItAgain) {
  // 4000 headers without lines. Their numbers begin with DA and so come before the DD orders: rows
  // 0 to 3999, then DD0001, DD0002 and DD9999 at row 4002, counted from 0.
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
      "insert into dd_hzb (ddbh, drq, khbh, khmc, pyzjh, ddzt, ddsl, ddje) "
      "select printf('DA%05d', i), :d, '80009', '南京', 'nj', '未打印', 1, 2 from n",
      {{"d", Today().toString("yyyy-MM-dd")}});
  AddOrder({"DD9999", Today(), "80004", "杭州", "hz", "0571", "", "", "未打印", "", 4});
  const int last = 4002;  // DD0001 and DD0002 of the fortnight, then DD9999
  TFormxsddgl list;
  list.FormShow();
  // Shows that the list reads its rows as they are needed; the same limit is checked again after
  // the save.
  ASSERT_LT(list.List().FetchedCount(), 1000);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  // sendEvent delivers the key before it returns, so the row can be checked at once without an
  // event loop.
  QApplication::sendEvent(list.dbgrid3, &end);
  EXPECT_EQ(list.dbgrid3->currentIndex().row(), last);
  EXPECT_EQ(list.CurrentNumber(), "DD9999");
  EXPECT_EQ(list.Lines().RecordCount(), 4);
  EXPECT_EQ(list.Lines().AsString("ddbh"), "DD9999");
  QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
  QApplication::sendEvent(list.dbgrid3, &home);
  EXPECT_EQ(list.CurrentNumber(), "DA00001");
  // DA00001 has no lines, so those of DD9999 must have gone from the grid.
  EXPECT_EQ(list.Lines().RecordCount(), 0);

  list.List().Last();
  list.dbgrid3CellClick();
  dialogs_.OnExec([](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzdd*>(d);
    EXPECT_NE(editor, nullptr);
    // EXPECT does not stop the handler, so a failed cast has to return before the pointer is used.
    if (!editor) return 0;
    EXPECT_EQ(editor->Edit2->text(), "DD9999");
    editor->Edit20->setText("远处改过");
    editor->BitBtn6Click();
    return 0;
  });
  list.spSkinButton6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // The order is back at its far row, while the fetched count below shows that the rows before it
  // were not all read to get there.
  EXPECT_EQ(list.List().RecNo(), last);
  EXPECT_EQ(list.CurrentNumber(), "DD9999");
  EXPECT_EQ(list.List().AsString("bzsm"), "远处改过");
  EXPECT_EQ(list.Lines().RecordCount(), 4);
  EXPECT_LT(list.List().FetchedCount(), 1000);
}

TEST_F(DocWindowsTest, DeleteAsksAndRemovesTheOrdersRowsOnly) {
  AddMoneyEntry("DD0001", 50);
  AddMoneyEntry("DD0002", 20);
  AddAttachment("DD0001");
  TFormxsddgl list;
  list.FormShow();
  // Answering no first must leave the order in place; the second click, answered yes, deletes it.
  dialogs_.AnswerQuestion(false);
  list.spSkinButton1Click();
  EXPECT_EQ(CountWhere("dd_hzb", "ddbh", "DD0001"), 1);
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  ASSERT_EQ(dialogs_.Boxes().size(), 2u);
  EXPECT_EQ(dialogs_.Boxes()[1].text, "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(dialogs_.Boxes()[1].caption, "询问");
  // Header, lines, attachments and money entries all go. The money table names the order in qkdh,
  // the others in ddbh.
  for (auto [table, column] :
       {std::pair{"dd_hzb", "ddbh"}, {"dd_mxb", "ddbh"}, {"dd_wjb", "ddbh"}, {"dd_hkb", "qkdh"}})
    EXPECT_EQ(CountWhere(table, column, "DD0001"), 0) << table;
  EXPECT_EQ(CountWhere("dd_hkb", "qkdh", "DD0002"), 1);
  EXPECT_EQ(CountWhere("dd_mxb", "ddbh", "DD0002"), 3);
  // DD0002 is left; DD0003 still exists but lies outside the fifteen days.
  EXPECT_EQ(list.List().RecordCount(), 1);
}

TEST_F(DocWindowsTest, BrowsingTodaysOrdersStopsAtBothEnds) {
  // Today's numbers are DD, the date as yyMMdd and four digits. The fixture's DD0001 is dated
  // today too but lacks this stem, and browsing does not stop at it.
  const QString stem = "DD" + Today().toString("yyMMdd");
  AddOrder({stem + "0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 2});
  AddOrder({stem + "0002", Today(), "80002", "上海", "sh", "021", "", "", "未打印", "", 3});
  TFormxzdd editor;
  editor.ini->click();
  // A new order takes the number after the highest stored today, 0002 + 1.
  EXPECT_EQ(editor.Edit2->text(), stem + "0003");
  editor.BitBtn16Click();
  EXPECT_EQ(editor.Edit2->text(), stem + "0002");
  EXPECT_EQ(editor.Edit3->text(), "上海");
  EXPECT_EQ(editor.GridData().RecordCount(), 3);
  editor.BitBtn16Click();
  EXPECT_EQ(editor.Edit2->text(), stem + "0001");
  editor.BitBtn16Click();
  // At the first order the editor says so and keeps the order and its lines.
  EXPECT_EQ(dialogs_.LastText(), "已经是今天第一张了！");
  EXPECT_EQ(editor.Edit2->text(), stem + "0001");
  EXPECT_EQ(editor.GridData().RecordCount(), 2);
  editor.BitBtn17Click();
  EXPECT_EQ(editor.Edit2->text(), stem + "0002");
  editor.BitBtn17Click();
  EXPECT_EQ(dialogs_.LastText(), "已经是今天最后一张了！");
  // Going past the last one also ends in a message, but leaves an empty new order instead of
  // staying on 0002.
  EXPECT_EQ(editor.Edit2->text(), stem + "0003");  // a fresh number
  EXPECT_EQ(editor.GridData().RecordCount(), 0);
}

class BatchWindowTest : public DocWindowsTest {
 protected:
  void SetUp() override {
    DocWindowsTest::SetUp();
    // Report templates are written before the window exists, so a print finds its file.
    WriteMissingTemplates(Folder() + "report");
    batch_ = std::make_unique<TFormddztcx>();
    batch_->FormShow();
  }
  void Tick(int row) { TickRow(batch_->List(), row); }
  // A pointer, because the window must be created after SetUp has stored the orders and settings,
  // not together with the fixture.
  std::unique_ptr<TFormddztcx> batch_;
};

TEST_F(BatchWindowTest, QueryClearsTheTicksOfThePeriodAndActionsNeedOne) {
  EXPECT_EQ(batch_->Edit2->text(), Day(30));
  EXPECT_EQ(batch_->List().RecordCount(), 3);
  // Ticks all three headers behind the window's back; the query then lists one order but must
  // clear the ticks of all three.
  Db().Execute("update dd_hzb set sfxz=1");
  batch_->Field("Edit1")->setText("DD0002");
  batch_->BitBtn1Click();
  EXPECT_EQ(batch_->List().RecordCount(), 1);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where sfxz=1").toInt(), 0);  // listed or not

  batch_->spSkinButton2Click();
  batch_->spSkinButton1Click();
  // Delete asks its question before it looks for ticks, so it needs an answer here and still ends
  // in the message that nothing is ticked.
  dialogs_.AnswerQuestion(true);
  batch_->spSkinButton6Click();
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"至少要钩选一条记录！", "至少要钩选一条记录！",
                         "您确定要删除你钩选的所有记录吗？", "至少要钩选一条记录！"}));
  EXPECT_EQ(Count("dd_hzb"), 3);
}

TEST_F(BatchWindowTest, StatusChangeGoesThroughThePromptToHeaderAndLines) {
  Tick(0);
  dialogs_.OnExec([](QDialog* d) {
    auto* prompt = dynamic_cast<TFormztts*>(d);
    EXPECT_NE(prompt, nullptr);
    // The cast keeps both returns of the lambda an int, since its return type is deduced from
    // them.
    if (!prompt) return int(TFormztts::mrCancel);
    prompt->ComboBox1->setEditText("已发货");
    prompt->BitBtn1Click();
    return prompt->result();
  });
  batch_->spSkinButton2Click();
  EXPECT_EQ(dialogs_.LastText(), "变更成功！");
  EXPECT_EQ(Scalar("select ddzt from dd_hzb where ddbh='DD0001'").toString(), "已发货");
  // All twelve lines of DD0001 take the status along with the header.
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddzt='已发货'").toInt(), 12);
  EXPECT_EQ(batch_->List().AsString("ddzt"), "已发货");

  dialogs_.OnExec([](QDialog*) { return int(TFormztts::mrCancel); });
  batch_->spSkinButton2Click();
  // Still the one box from the first change: a cancelled prompt reports nothing.
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
}

// Behind another program's read a status change's commit fails: the window
// says so in the program's words, naming the status change, not "变更成功！",
// nothing changes, the prompt stays open with the status typed and the list
// shows the status stored; the same click changes it once the other program
// lets go.
TEST_F(BatchWindowTest, AStatusChangeWhoseCommitFailsChangesNothing) {
  Tick(0);
  bool keptOpen = false;
  // Queues an answer for one prompt, so it is called before each of the two clicks. When the
  // change fails, the prompt has no mrOk result yet: the handler notes whether the typed status is
  // still there and then cancels to let the click return.
  const auto answer = [this, &keptOpen] {
    dialogs_.OnExec([&keptOpen](QDialog* d) {
      auto* prompt = dynamic_cast<TFormztts*>(d);
      prompt->ComboBox1->setEditText("已发货");
      prompt->BitBtn1Click();
      if (prompt->result() == TFormztts::mrOk) return prompt->result();
      keptOpen = prompt->ComboBox1->currentText() == "已发货";
      prompt->BitBtn2Click();
      return prompt->result();
    });
  };
  // Joins the statuses of headers and lines in iid order, so one comparison covers both tables.
  const auto statuses = [this] {
    return Scalar("select group_concat(ddzt) from (select ddzt from dd_hzb order by iid)")
               .toString() +
           Scalar("select group_concat(ddzt) from (select ddzt from dd_mxb order by iid)")
               .toString();
  };
  const QString before = statuses();
  answer();
  BehindOtherProgramsRead(Db().Path(), [&] { batch_->spSkinButton2Click(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::StatusChange)});
  EXPECT_TRUE(keptOpen);
  EXPECT_EQ(statuses(), before);
  // The row must show what is stored, not the status that failed to be saved.
  EXPECT_EQ(batch_->List().AsString("ddzt"),
            Scalar("select ddzt from dd_hzb where ddbh='DD0001'").toString());

  dialogs_.ClearBoxes();
  // The other program has let go by now, so the same steps succeed and give the success message
  // alone.
  answer();
  batch_->spSkinButton2Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"变更成功！"});
  EXPECT_EQ(Scalar("select ddzt from dd_hzb where ddbh='DD0001'").toString(), "已发货");
}

// Behind another program's read a tick not stored yet is said, shown as
// stored, and the action that needed it stops rather than run on the other
// ticks; 全选 that could not be stored shows no tick either.
TEST_F(BatchWindowTest, ATickThatCannotBeStoredStopsTheActionAndShowsAsStored) {
  Tick(0);
  DataSet& list = batch_->List();
  // The second tick is set but not posted, so it is still pending when the status button is
  // clicked and has to be stored first.
  list.MoveTo(1);
  list.Edit();
  list.SetValue("sfxz", true);
  {
    // Holds its read until the end of this block, so both writes inside meet it and the checks
    // after it run freely.
    const OtherProgram reader(Db().Path(), OtherProgram::Hold::Read, std::chrono::seconds(30));
    const UserAction oneWait;                        // the second write fails at once
    Guarded([&] { batch_->spSkinButton2Click(); });  // no status prompt
    // setChecked does not count as a click, so the handler is called by hand.
    batch_->cb1->setChecked(true);
    Guarded([&] { batch_->cb1Click(); });
  }
  ASSERT_EQ(dialogs_.Texts().size(), 2);
  for (const QString& text : dialogs_.Texts())
    EXPECT_TRUE(text.contains("另一个程序")) << text.toStdString();
  // The pending tick is gone from the grid as well, and only the first order, ticked before the
  // other program came, is ticked in the table.
  EXPECT_FALSE(list.ValueAt(1, "sfxz").toBool());
  EXPECT_FALSE(batch_->cb1->isChecked());
  EXPECT_EQ(Scalar("select group_concat(ddbh) from dd_hzb where sfxz=1").toString(),
            list.ValueAt(0, "ddbh").toString());
}

TEST_F(BatchWindowTest, TwoTickedOrdersPrintAsFourSheetsAndMarkNothing) {
  Tick(0);
  Tick(1);
  // The globals name a third order on purpose: a batch print must not take it over as its own
  // context, or that order could be marked as printed.
  PrintDocKind = dkSalesOrder;
  PrintDocNo = "DD0003";
  dialogs_.OnExec([](QDialog*) { return 0; });  // the preview
  batch_->spSkinButton1Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // At five lines a sheet DD0001 with 12 lines takes 3 sheets and DD0002 with 3 lines takes 1.
  EXPECT_EQ(batch_->rmkdst.Prepared().pages.size(), 4u);
  EXPECT_FALSE(batch_->rmkdst.Prepared().context.IsSet());
  EXPECT_EQ(Count("tb_khb"), 4);
  // Line numbers start again with each order: the second one ends at 3, not at 15.
  EXPECT_EQ(Scalar("select max(ixh) from tb_mxb where ddbh='DD0002'").toInt(), 3);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where ddzt='已打印'").toInt(), 0);
}

TEST_F(BatchWindowTest, DeleteRemovesEveryTickedOrder) {
  Tick(0);
  // Rows 0 and 2 are ticked and the row between them is not, so the delete must follow the ticks
  // and not a range; the money entry of DD0003 goes with its order.
  Tick(2);
  AddMoneyEntry("DD0003", 5);
  dialogs_.AnswerQuestion(true);
  batch_->spSkinButton6Click();
  EXPECT_EQ(Count("dd_hzb"), 1);
  EXPECT_EQ(CountWhere("dd_hkb", "qkdh", "DD0003"), 0);
  EXPECT_EQ(batch_->List().RecordCount(), 1);
}

TEST_F(DocWindowsTest, ThePickerHandsOverTheLinesOfItsCurrentHeader) {
  TFormdcddxx picker;
  picker.FormShow();
  EXPECT_EQ(picker.Headers().RecordCount(), 2);
  EXPECT_EQ(picker.Lines().RecordCount(), 12);
  EXPECT_TRUE(picker.cb1->isChecked());
  // Showing the first header's lines ticks them in the table at once.
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where sfxz=1").toInt(), 12);

  picker.cb1->setChecked(false);
  picker.cb1Click();
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where sfxz=1").toInt(), 0);

  // Moving to another header shows its lines and ticks them again, although the box was unticked
  // just before, so all three are handed over.
  picker.Headers().MoveTo(1);  // keyboard or wheel, not a click
  EXPECT_EQ(picker.Lines().RecordCount(), 3);
  EXPECT_EQ(picker.Lines().AsString("ddbh"), "DD0002");
  picker.BitBtn4Click();
  EXPECT_EQ(picker.result(), TDocPickForm::mrChoose);
  EXPECT_EQ(picker.ChosenNumber(), "DD0002");
  EXPECT_EQ(picker.Headers().AsString("ddbh"), "DD0002");
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD0002' and sfxz=1").toInt(), 3);
}

TEST_F(DocWindowsTest, TheOrderListAndBatchWindowOpenTogetherKeepTheirOwnRows) {
  TFormxsddgl list;
  TFormddztcx batch;
  list.FormShow();
  batch.FormShow();
  // Both windows read the same tables but with their own periods, fifteen and thirty days, hence 2
  // and 3 rows.
  ASSERT_EQ(list.List().RecordCount(), 2);
  ASSERT_EQ(batch.List().RecordCount(), 3);
  EXPECT_NE(&list.List(), &batch.List());
  EXPECT_NE(&list.Lines(), &batch.Lines());

  // A query in one window must change neither the rows, the current order nor the lines of the
  // other; the second half checks the opposite direction.
  batch.Field("Edit1")->setText("DD0003");
  batch.BitBtn1Click();
  batch.List().MoveTo(0);
  EXPECT_EQ(batch.Lines().AsString("ddbh"), "DD0003");
  EXPECT_EQ(list.List().RecordCount(), 2);
  EXPECT_EQ(list.CurrentNumber(), "DD0001");
  EXPECT_EQ(list.Lines().RecordCount(), 12);

  list.Field("Edit1")->setText("DD0002");
  list.spSkinButton5Click();
  EXPECT_EQ(list.CurrentNumber(), "DD0002");
  EXPECT_EQ(batch.List().RecordCount(), 1);
  EXPECT_EQ(batch.List().AsString("ddbh"), "DD0003");
  EXPECT_EQ(batch.Lines().RecordCount(), 1);
}

TEST_F(DocWindowsTest, CopyAsNewOpensTheEditorOnTheNextNumberAndLeavesTheSourceAlone) {
  // Gives one source line delivery figures, a date and a printed status, to see which of them a
  // copy keeps: the date yjrq is carried over, the rest starts afresh.
  Db().Execute(
      "update dd_mxb set yjsl=2, wjsl=1, yjrq='2024-06-01', ddzt='已打印' where ddbh='DD0002' "
      "and spbh='G01'");
  Db().Execute("update dd_hzb set fkfs='现金', shfs='自提', htbh='HT-7' where ddbh='DD0002'");
  AddMoneyEntry("DD0002", 5);
  TFormxsddgl list;
  list.FormShow();
  list.List().MoveTo(1);
  SelectedKey = "DD0002";
  QPushButton* copy = list.Action("spSkinButton9");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text(), "复制新增订单");

  dialogs_.AnswerQuestion(false);
  copy->click();
  EXPECT_EQ(dialogs_.LastText(), "您确定复制订单号为:DD0002 的记录吗？");
  EXPECT_EQ(dialogs_.Boxes().back().caption, "询问");
  // Answering no leaves the editor's scratch table empty.
  EXPECT_EQ(Count("dd_mxbls"), 0);

  // No stored order carries today's date in its number, so the copy gets 0001.
  const QString fresh = "DD" + Today().toString("yyMMdd") + "0001";
  dialogs_.AnswerQuestion(true);
  dialogs_.OnExec([&](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzdd*>(d);
    EXPECT_NE(editor, nullptr);
    if (!editor) return 0;
    EXPECT_EQ(editor->Edit2->text(), fresh);
    EXPECT_EQ(editor->Edit1->text(), Day(0));
    EXPECT_EQ(editor->Edit3->text(), "上海");
    EXPECT_EQ(editor->Edit19->text(), "HT-7");
    EXPECT_EQ(editor->ComboBox5->currentText(), "现金");
    EXPECT_EQ(editor->Edit57->text(), "");
    EXPECT_EQ(editor->GridData().RecordCount(), 3);
    EXPECT_EQ(editor->sb1->PanelText(1), "6");
    return 0;
  });
  copy->click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // The handler closes the editor without saving: the copied lines stay in the scratch table, and
  // the header count below is still 3.
  EXPECT_EQ(Count("dd_mxbls"), 3);
  // All three copied lines carry the new number and today's date, with yjsl at 0, wjsl null and
  // the status back to not printed.
  EXPECT_EQ(Scalar("select count(*) from dd_mxbls where ddbh=:n and yjsl=0 and ddzt='未打印' and "
                   "drq=:d and wjsl is null",
                   {{"n", fresh}, {"d", Today()}})
                .toInt(),
            3);
  EXPECT_EQ(Scalar("select yjrq from dd_mxbls where spbh='G01'").toString(), "2024-06-01");
  EXPECT_TRUE(Scalar("select yjrq from dd_mxbls where spbh='G02'").isNull());
  // The source is as it was; the list was queried again but not moved back.
  EXPECT_EQ(Scalar("select yjsl from dd_mxb where ddbh='DD0002' and spbh='G01'").toDouble(), 2);
  EXPECT_EQ(Count("dd_hzb"), 3);
  // The list had stood on DD0002; after the new query it is on its first row.
  EXPECT_EQ(list.CurrentNumber(), "DD0001");
}

TEST_F(DocWindowsTest, AttachmentsAreAddedOpenedAndDeletedThroughTheList) {
  const QString source = Folder() + "合同.txt";
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("first");
  // Closed before it is attached, so the contents are on disk when the file is copied.
  f.close();
  TFormxsddgl list;
  list.FormShow();
  ASSERT_NE(list.spSkinButton10, nullptr);
  list.spSkinButton12Click();  // no file yet: nothing happens
  EXPECT_TRUE(dialogs_.Opened().isEmpty());

  // Stands in for the file chooser: it checks that the order number was passed in, fills the path,
  // name and note, and accepts.
  dialogs_.OnExec([&](QDialog* d) {
    auto* chooser = static_cast<TFormxzddwj*>(d);
    EXPECT_EQ(chooser->Label1->text(), "订单号");
    EXPECT_EQ(chooser->Edit1->text(), "DD0001");
    chooser->epath->setText(source);
    chooser->Edit2->setText("合同");
    chooser->Memo1->setPlainText("盖章版");
    return int(TFormxzddwj::mrOk);
  });
  list.spSkinButton10Click();
  // The attachment is copied into a folder named after the order, and the stored path is that of
  // the copy, not of the chosen file.
  const QString copy = Folder() + "path/DD0001/合同.txt";
  ASSERT_EQ(list.Files().RecordCount(), 1);
  EXPECT_EQ(list.Files().AsString("wjpath"), copy);
  EXPECT_EQ(list.Files().AsString("czy"), "张三");
  EXPECT_TRUE(QFileInfo(copy).isFile());

  list.spSkinButton12Click();
  list.spSkinButton13Click();
  // The first button opens the file itself, the second the folder it lies in.
  EXPECT_EQ(dialogs_.Opened(), (QStringList{copy, Folder() + "path/DD0001"}));

  dialogs_.AnswerQuestion(true);
  list.spSkinButton11Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(list.Files().RecordCount(), 0);
  // Deleting the entry removes the copied file too, not just its row.
  EXPECT_FALSE(QFileInfo::exists(copy));
}

}  // namespace
