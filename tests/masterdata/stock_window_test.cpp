/*
 * Runs the stock window and the dialogs it opens, for opening stock, limits, goods search and
 * stocktaking, against a small stock whose totals and statuses can be worked out by hand. Each
 * test queues scripts for the dialogs first and then clicks the button that opens them; scripts
 * nest where one dialog opens another. Afterwards it compares the message texts, the table dd_kcb
 * and the window's list, which is queried again when a dialog has changed stock. Several tests let
 * another program hold the database, to check that a failed write is reported and leaves the typed
 * input and the stored rows alone.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QLineEdit>
#include <QPushButton>

#include "masterdata/StockFixture.h"
#include "masterdata/ui/ckpdgl.h"
#include "masterdata/ui/dcsp.h"
#include "masterdata/ui/dcspvqj.h"
#include "masterdata/ui/kccxr.h"
#include "masterdata/ui/kjts.h"
#include "masterdata/ui/kjxx.h"
#include "masterdata/ui/qckcgl.h"
#include "masterdata/ui/xzpd.h"
#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "shell/data/dbware.h"
#include "support/OtherProgram.h"

namespace {

// Fixture with four goods whose quantities sit around the limits 10 and 50, so that each status
// occurs and a quantity equal to the lower limit is covered. The derived fixtures add helpers for
// the dialogs behind the window's buttons.
class StockWindowTest : public StockFixture {
 protected:
  void SetUp() override {
    StockFixture::SetUp();
    AddGoods("A1", "螺丝", 0, 2.5);   // 不足: at or below the lower limit 10
    AddGoods("A2", "螺母", 10, 1);    // 不足: equal to the lower limit
    AddGoods("B1", "垫片", 30, 0.1);  // 正常
    AddGoods("C1", "弹簧", 51, 3);    // 过量
    // Gives one item a model that no code starts with, so a hit on XB can only come from the model
    // column.
    Db().Execute("update dd_spmcb set xhgg='XB' where spbh='C1'");
    // Shared state outside the window: the stocktaking record is expected to carry this name in
    // czy.
    OperatorName = QStringLiteral("张三");
    window_ = std::make_unique<TFormkccxr>();
    // Runs the first query, so the goods must be stored before it.
    window_->FormShow();
  }
  void TearDown() override {
    window_.reset();
    StockFixture::TearDown();
  }

  Query& List() { return window_->List(); }
  QStringList Codes() {
    QStringList out;
    for (int r = 0; r < List().RecordCount(); ++r) out << List().ValueAt(r, "spbh").toString();
    return out;
  }
  // Asks the grid's model for the text colour of a row. A row without a colour of its own yields
  // an empty variant, which turns into an invalid QColor; that is what QColor() stands for in the
  // comparison for 正常.
  QColor RowColor(int row) {
    return window_->dbgrid1->Model()
        ->data(window_->dbgrid1->Model()->index(row, 0), Qt::ForegroundRole)
        .value<QColor>();
  }
  // Gives -1 when the code is not listed, for instance while a filter hides it.
  int RowOf(const QString& code) { return static_cast<int>(Codes().indexOf(code)); }

  std::unique_ptr<TFormkccxr> window_;
};

TEST_F(StockWindowTest, TotalsEqualTheListedRowsAndFollowTheFilter) {
  // Adds up the listed rows and compares the sums with the status panels, so the same check holds
  // under any filter. expr1001 is the row's quantity times its price.
  auto expectTotals = [&] {
    double quantity = 0, value = 0;
    for (int r = 0; r < List().RecordCount(); ++r) {
      quantity += List().ValueAt(r, "kcsl").toDouble();
      value += List().ValueAt(r, "expr1001").toDouble();
    }
    EXPECT_EQ(window_->sb1->PanelText(0), "总数量");
    EXPECT_EQ(window_->sb1->PanelText(1), PlainNumberText(quantity));
    EXPECT_EQ(window_->sb1->PanelText(2), "总金额");
    EXPECT_EQ(window_->sb1->PanelText(3), PlainNumberText(value));
  };
  EXPECT_EQ(Codes().join(' '), "A1 A2 B1 C1");
  // The quantities 0, 10, 30 and 51 add up to 91.
  EXPECT_EQ(window_->sb1->PanelText(1), "91");
  EXPECT_EQ(window_->sb1->PanelText(3), "166");  // 10*1 + 30*0.1 + 51*3
  expectTotals();

  window_->Edit41->setText("a");  // code prefix, ignoring case
  window_->BitBtn38Click();
  EXPECT_EQ(Codes().join(' '), "A1 A2");
  expectTotals();
  window_->Edit41->setText("XB");  // model prefix
  window_->BitBtn38Click();
  EXPECT_EQ(Codes().join(' '), "C1");
  expectTotals();
  window_->Edit41->setText("1");  // contained, not a prefix: nothing
  window_->BitBtn38Click();
  EXPECT_TRUE(List().IsEmpty());
  // With no rows the panels show 0 and do not keep the totals of the filter before.
  EXPECT_EQ(window_->sb1->PanelText(1), "0");
  EXPECT_EQ(window_->sb1->PanelText(3), "0");
}

// kczt2 is worked out from the current quantity and limits, kczt is the stored word. A1 has
// quantity 0 and so shows 不足 in the first while the second still says 正常; the row colour follows
// the first.
TEST_F(StockWindowTest, RowsShowTheLiveStatusInItsColour) {
  EXPECT_EQ(List().ValueAt(RowOf("A1"), "kczt2").toString(), "不足");
  EXPECT_EQ(List().ValueAt(RowOf("A1"), "kczt").toString(), "正常");  // stored at creation
  EXPECT_EQ(List().ValueAt(RowOf("A2"), "kczt2").toString(), "不足");
  EXPECT_EQ(List().ValueAt(RowOf("B1"), "kczt2").toString(), "正常");
  EXPECT_EQ(List().ValueAt(RowOf("C1"), "kczt2").toString(), "过量");
  EXPECT_EQ(RowColor(RowOf("A1")), QColor(255, 0, 0));
  EXPECT_EQ(RowColor(RowOf("B1")), QColor());
  EXPECT_EQ(RowColor(RowOf("C1")), QColor(0, 128, 0));
  // Grid cells carry two decimals, unlike the totals in the status bar, which are plain numbers
  // such as 91.
  EXPECT_EQ(window_->dbgrid1->Model()->CellText(RowOf("A2"), 4), "10.00");
}

// ">>>": a single hit is in the filter already while the picker shows it;
// several wait for the picker's choice; nothing found leaves the text.
TEST_F(StockWindowTest, TheSearchWritesASingleHitBeforeThePickerShows) {
  window_->Edit41->setText("c");
  QString shown;
  dialogs_.OnExec([&](QDialog* d) {
    EXPECT_NE(dynamic_cast<TFormdcspvqj*>(d), nullptr);
    // Read while the picker is open, the only moment that tells text written before it from text
    // written by its choice.
    shown = window_->Edit41->text();
    return 7;  // 返回
  });
  window_->BitBtn1Click();
  EXPECT_EQ(shown, "C1");
  // Leaving by 返回 does not take the single hit back out of the filter.
  EXPECT_EQ(window_->Edit41->text(), "C1");

  window_->Edit41->setText("A");
  dialogs_.OnExec([&](QDialog* d) {
    shown = window_->Edit41->text();
    auto* picker = dynamic_cast<TTreePickForm*>(d);
    EXPECT_TRUE(picker && picker->List().Locate("spbh", "A2"));
    return kPickChosen;
  });
  window_->BitBtn1Click();
  // With A1 and A2 found, the typed text is still there while the picker runs; only the chosen row
  // replaces it.
  EXPECT_EQ(shown, "A");
  EXPECT_EQ(window_->Edit41->text(), "A2");

  window_->Edit41->setText("Z");
  window_->BitBtn1Click();  // no picker
  EXPECT_EQ(window_->Edit41->text(), "Z");
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(StockWindowTest, OpeningStockWithAnEmptyQuantityTakesTheOpeningQuantity) {
  List().MoveTo(RowOf("B1"));
  // The cell click publishes the current row's code in SelectedKey, and the dialog then opens with
  // B1 filled in.
  window_->dbgrid1CellClick();
  EXPECT_EQ(SelectedKey, "B1");
  dialogs_.OnExec([](QDialog* d) {
    auto* f = static_cast<TFormqckcgl*>(d);
    EXPECT_EQ(f->Edit1->text(), "B1");
    EXPECT_EQ(f->Edit2->text(), "垫片");
    EXPECT_EQ(f->Edit5->text(), "30");
    EXPECT_EQ(f->Edit9->text(), "0");
    f->Edit9->setText("25");
    // Emptied after the opening quantity was typed, so the save has to fill it in: both columns
    // end up at 25.
    f->Edit5->clear();
    f->BitBtn1Click();
    return f->result();
  });
  window_->BitBtn2Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"保存成功"});
  EXPECT_DOUBLE_EQ(Stock("B1").toDouble(), 25);
  EXPECT_DOUBLE_EQ(Stock("B1", "qcsl").toDouble(), 25);
  EXPECT_EQ(List().AsString("spbh"), "B1");     // the chosen row again
  // 91 less the old 30 plus the new 25.
  EXPECT_EQ(window_->sb1->PanelText(1), "86");  // totals follow the new quantity
}

// Behind another program's read the opening stock's commit fails: the
// dialog says so in the program's words, stays open as typed and stores
// nothing; the same click saves it once the other program lets go.
TEST_F(StockWindowTest, OpeningStockWhoseCommitFailsStaysAsTypedForTheSameClick) {
  List().MoveTo(RowOf("B1"));
  window_->dbgrid1CellClick();
  const QString before = Dump("dd_kcb");
  dialogs_.OnExec([&](QDialog* d) {
    auto* f = static_cast<TFormqckcgl*>(d);
    f->Edit9->setText("25");
    f->Edit5->setText("26");
    // The click runs while another program is reading; the lock is gone again when this call
    // returns, so the second click below can succeed.
    BehindOtherProgramsRead(Db().Path(), [&] { f->BitBtn1Click(); });
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
    EXPECT_EQ(Dump("dd_kcb"), before);
    EXPECT_EQ(f->result(), 0);  // still open
    EXPECT_EQ(QStringList({f->Edit1->text(), f->Edit9->text(), f->Edit5->text()}),
              QStringList({"B1", "25", "26"}));
    f->BitBtn1Click();
    return f->result();
  });
  window_->BitBtn2Click();
  EXPECT_EQ(dialogs_.Texts(), (QStringList{LockedText(Undone::Save), "保存成功"}));
  // 26 and 25 differ on purpose, so a save that mixed up the two columns would be noticed.
  EXPECT_DOUBLE_EQ(Stock("B1").toDouble(), 26);
  EXPECT_DOUBLE_EQ(Stock("B1", "qcsl").toDouble(), 25);
}

// Four refused saves in one dialog, each with a message of its own and none changing the table.
// The remains of earlier steps also show the order of the checks.
TEST_F(StockWindowTest, OpeningStockRefusesACodeWithoutStockRowAndANonNumber) {
  const QString before = Dump("dd_kcb");
  dialogs_.OnExec([](QDialog* d) {
    auto* f = static_cast<TFormqckcgl*>(d);
    f->Edit5Enter();  // "0"-or-empty takes the opening quantity
    f->Edit1->setText("NOPE");
    f->Edit9->setText("5");
    f->Edit5->setText("5");
    f->BitBtn1Click();
    f->Edit1->setText("A1");
    f->Edit5->setText("x5");
    f->BitBtn1Click();
    // Edit5 still holds x5, yet the message is about the empty opening quantity: that check comes
    // before the one for numbers.
    f->Edit9->clear();
    f->BitBtn1Click();
    // Now both the code and the opening quantity are empty, and the code is reported: it is
    // checked first.
    f->Edit1->clear();
    f->BitBtn1Click();
    return 0;
  });
  window_->BitBtn2Click();
  const QStringList texts = dialogs_.Texts();
  // Asserted because the lines below index into the list.
  ASSERT_EQ(texts.size(), 4);
  EXPECT_TRUE(texts[0].contains("NOPE")) << texts[0].toStdString();
  EXPECT_NE(texts[0], "保存成功");
  EXPECT_TRUE(texts[1].contains("x5")) << texts[1].toStdString();
  EXPECT_EQ(texts[2], "期初库存数量不能为空！");
  EXPECT_EQ(texts[3], "商品编号不能为空！");
  EXPECT_EQ(Dump("dd_kcb"), before);
}

// The limits dialog: the ticks are set as the grid posts them.
class LimitsTest : public StockWindowTest {
 protected:
  TFormkjxx* limits_ = nullptr;  // the limits dialog while it runs
  // Usable only inside a RunLimits script, which sets limits_ before the test's own steps run.
  Query& Limits() { return limits_->List(); }
  // Ticks through the dialog's list: finds the row, changes the field and posts it, so the tick is
  // stored before the next button click. A failed ASSERT leaves this helper only, not the calling
  // test.
  void Tick(const QString& code) {
    ASSERT_TRUE(Limits().Locate("spbh", code));
    Limits().SetValue("sfxz", true);
    Limits().Post();
  }
  // Queues the prompt: answers with the two limits, or cancels.
  void AnswerPrompt(const QString& sx, const QString& xx, bool ok = true) {
    // The values are captured by copy because the script runs later, when a button opens the
    // prompt. The boxes are filled even for a cancel, so the test shows that typed limits are then
    // ignored.
    dialogs_.OnExec([sx, xx, ok](QDialog* d) {
      auto* p = static_cast<TFormkjts*>(d);
      p->Edit1->setText(sx);
      p->Edit2->setText(xx);
      return ok ? int(TFormDialog::mrOk) : int(TFormDialog::mrCancel);
    });
  }
  // Queues the script and then clicks the button that opens the dialog, so the whole script has
  // run when this returns. The dialog is closed by reject() after it.
  void RunLimits(std::function<void(TFormkjxx*)> script) {
    dialogs_.OnExec([this, script](QDialog* d) {
      auto* f = static_cast<TFormkjxx*>(d);
      limits_ = f;
      f->FormShow();
      script(f);
      f->reject();
      return 0;
    });
    window_->BitBtn73Click();
  }
};

// Three clicks on the single setting: without a tick it gives a message, with a cancelled prompt
// it does nothing, and with limits 20 and 5 it stores them for B1. Its quantity 30 is above 20, so
// the status becomes 过量; A1 keeps its upper limit 50.
TEST_F(LimitsTest, SingleSettingNeedsATickAndStoresTheStatus) {
  RunLimits([&](TFormkjxx* f) {
    EXPECT_EQ(Limits().RecordCount(), 4);
    f->BitBtn2Click();  // nothing ticked
    Tick("B1");
    // Two prompts are queued one after the other, each just before the click that uses it.
    AnswerPrompt("20", "5", false);
    f->BitBtn2Click();  // cancelled: nothing written
    AnswerPrompt("20", "5");
    f->BitBtn2Click();
  });
  EXPECT_EQ(dialogs_.Texts(), QStringList{"请先钩选一条记录！"});
  EXPECT_DOUBLE_EQ(Stock("B1", "sx").toDouble(), 20);
  EXPECT_DOUBLE_EQ(Stock("B1", "xx").toDouble(), 5);
  EXPECT_EQ(Stock("B1", "kczt").toString(), "过量");
  EXPECT_DOUBLE_EQ(Stock("A1", "sx").toDouble(), 50);
  // The stock window was queried again and shows the new live status.
  EXPECT_EQ(List().ValueAt(RowOf("B1"), "kczt2").toString(), "过量");
}

TEST_F(LimitsTest, SelectAllTicksTheWholeTableButABatchSetsOnlyTheListedRows) {
  RunLimits([&](TFormkjxx* f) {
    f->BitBtn3Click();  // nothing ticked anywhere
    f->Edit1->setText("A");
    f->BitBtn1Click();
    EXPECT_EQ(Limits().RecordCount(), 2);
    // Here changing the box is enough to set the ticks, with no call of a click handler. All four
    // rows of the table are ticked although the list shows two.
    f->cb1->setChecked(true);
    EXPECT_EQ(Scalar("select count(*) from dd_kcb where sfxz=1").toInt(), 4);
    AnswerPrompt("8", "x");
    f->BitBtn3Click();  // a limit that is no number: nothing written
    // The ticks survived the refused attempt, so the batch can be repeated with a proper number.
    AnswerPrompt("8", "1");
    f->BitBtn3Click();
    EXPECT_TRUE(Limits().ValueAt(0, "sfxz").toBool());  // the ticks stay
  });
  ASSERT_EQ(dialogs_.Texts().size(), 2);
  EXPECT_EQ(dialogs_.Texts()[0], "至少要钩选一条记录！");
  EXPECT_TRUE(dialogs_.Texts()[1].contains("x"));
  EXPECT_DOUBLE_EQ(Stock("A1", "sx").toDouble(), 8);
  // With limits 8 and 1, A1's quantity 0 is 不足 and A2's 10 is 过量. B1 and C1 were ticked as well
  // but not listed, so they keep 50.
  EXPECT_EQ(Stock("A1", "kczt").toString(), "不足");
  EXPECT_EQ(Stock("A2", "kczt").toString(), "过量");
  EXPECT_DOUBLE_EQ(Stock("B1", "sx").toDouble(), 50);
  EXPECT_DOUBLE_EQ(Stock("C1", "sx").toDouble(), 50);
}

// Behind another program's read neither 全选 nor a tick not stored yet is
// lost without a word: each is said, 全选 and the row show the ticks stored,
// and the setting that needed the tick does not run.
TEST_F(LimitsTest, TicksThatCannotBeStoredAreSaidAndShownAsStored) {
  RunLimits([&](TFormkjxx* f) {
    // Holds its read lock until the script ends, so both writes below run into it.
    const OtherProgram reader(Db().Path(), OtherProgram::Hold::Read, std::chrono::seconds(30));
    const UserAction oneWait;  // the second write fails at once
    f->cb1->setChecked(true);
    // The box goes back by itself, because no tick was stored.
    EXPECT_FALSE(f->cb1->isChecked());
    // Left in edit without a post: the button has to store this tick first, and when that fails it
    // must not go on to the limits. No prompt script is queued, as none may open.
    Limits().Edit();
    Limits().SetValue("sfxz", true);
    f->BitBtn2Click();  // no prompt for the limits
    // The unsaved tick is dropped, so the row shows what the table holds.
    EXPECT_FALSE(Limits().Value("sfxz").toBool());
  });
  ASSERT_EQ(dialogs_.Texts().size(), 2);
  for (const QString& text : dialogs_.Texts())
    EXPECT_TRUE(text.contains("另一个程序")) << text.toStdString();
  EXPECT_EQ(Scalar("select count(*) from dd_kcb where sfxz=1").toInt(), 0);
}

TEST_F(LimitsTest, QueryClearsEveryTick) {
  RunLimits([&](TFormkjxx* f) {
    f->cb1->setChecked(true);
    // A query clears the ticks of the whole table along with the box, so none is left on a row
    // that a new filter would hide.
    f->BitBtn1Click();
    EXPECT_FALSE(f->cb1->isChecked());
  });
  EXPECT_EQ(Scalar("select count(*) from dd_kcb where sfxz=1").toInt(), 0);
}

// Stocktaking through the stock window's "仓库盘点".
class StocktakingWindowTest : public StockWindowTest {
 protected:
  // Queues the stocktaking list: shown, then the script, then closed.
  void RunList(std::function<void(TFormckpdgl*)> script) {
    // Only queues the script: unlike RunLimits, the test must click BitBtn51 itself afterwards.
    // FormShow fills the list before the script sees it.
    dialogs_.OnExec([script](QDialog* d) {
      auto* f = static_cast<TFormckpdgl*>(d);
      f->FormShow();
      script(f);
      f->reject();
      return 0;
    });
  }
  void RunEntry(std::function<void(TFormxzpd*)> script) {
    // Queued from within a list script, right before the click on the list's BitBtn2 that opens
    // the entry dialog.
    dialogs_.OnExec([script](QDialog* d) {
      script(static_cast<TFormxzpd*>(d));
      return 0;
    });
  }
};

// Behind another program's exclusive lock: 修改期初库存 names its click and
// opens nothing; the opening stock's and the stocktaking entry's 保存 say the
// save, the entry's 选择 the search. What was typed stays; nothing is stored.
TEST_F(StocktakingWindowTest, ItsActionsBehindAnExclusiveLockSayWhatWasNotDone) {
  const QString before = Dump("dd_kcb");
  // Clicks one button while another program holds the exclusive lock and expects exactly one
  // message. Earlier messages are cleared first so that only this click's are compared, and the
  // inner block releases the lock before the comparison.
  const auto behindTheLock = [&](QAbstractButton* button, const QString& shown) {
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      Guarded([&] { button->click(); });
    }
    EXPECT_EQ(dialogs_.Texts(), QStringList{shown}) << button->text().toStdString();
  };
  List().MoveTo(RowOf("B1"));
  window_->dbgrid1CellClick();
  // No script is queued for this click: the dialog must not open. The same button opens it further
  // down, once the lock is gone.
  behindTheLock(window_->BitBtn2, LockedText(Undone::Click, window_->BitBtn2->text()));
  dialogs_.OnExec([&](QDialog* d) {
    auto* f = static_cast<TFormqckcgl*>(d);
    f->Edit9->setText("25");
    behindTheLock(f->BitBtn1, LockedText(Undone::Save));
    EXPECT_EQ(f->Edit9->text(), "25");
    return 0;
  });
  window_->BitBtn2Click();
  RunList([&](TFormckpdgl* list) {
    // Three levels deep: the window's click opens the list, whose script queues the entry's script
    // and then opens the entry.
    RunEntry([&](TFormxzpd* entry) {
      entry->Edit1->setText("C1");
      entry->Edit10->setText("3");
      behindTheLock(entry->BitBtn1, LockedText(Undone::Save));
      behindTheLock(entry->BitBtn3, LockedText(Undone::Search));
      EXPECT_EQ(entry->Edit10->text(), "3");
    });
    list->BitBtn2Click();
  });
  window_->BitBtn51Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(Dump("dd_kcb"), before);
  // Neither the stock nor the stocktaking table took anything from the attempts.
  EXPECT_EQ(Count("dd_ckpdb"), 0);
}

// Follows one count from entry to removal: stock 10, counted 7, so the record holds a difference
// of -3 and the stock becomes 7. Deleting the record, once confirmed, brings the stock back to 10.
TEST_F(StocktakingWindowTest, CountChosenThenDeletedBringsTheStockBack) {
  Db().Execute("update dd_kcb set kcsl=10 where spbh='B1'");
  // The quantity was changed in the table directly, so the window has to query again to list it.
  window_->BitBtn38Click();
  RunList([&](TFormckpdgl* list) {
    EXPECT_EQ(list->Edit2->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    RunEntry([&](TFormxzpd* entry) {
      entry->Edit1->setText("b");
      // Queued inside the entry's script, just before the click on 选择 that opens this picker.
      dialogs_.OnExec([](QDialog* d) {
        auto* picker = static_cast<TFormdcsp*>(d);
        EXPECT_EQ(picker->Goods().RecordCount(), 1);  // one hit still shows the picker
        picker->BitBtn1Click();
        return picker->result();
      });
      entry->BitBtn3Click();
      EXPECT_EQ(entry->Edit1->text(), "B1");
      EXPECT_EQ(entry->Edit2->text(), "垫片");
      // The choice also fills in the quantity in stock, against which the count is compared.
      EXPECT_EQ(entry->Edit9->text(), "10");
      entry->Edit10->setText("7");
      entry->Edit11->setText("少了三个");
      entry->BitBtn1Click();
      EXPECT_TRUE(entry->Edit1->text().isEmpty());  // ready for the next goods item
    });
    list->BitBtn2Click();
    // A reference to the list's own query, so it follows each refresh, the one after the delete
    // included.
    Query& records = list->List();
    ASSERT_EQ(records.RecordCount(), 1);  // the list was refreshed by the save
    EXPECT_DOUBLE_EQ(records.AsFloat("kcsl"), 10);
    EXPECT_DOUBLE_EQ(records.AsFloat("pdsl"), 7);
    EXPECT_DOUBLE_EQ(records.AsFloat("yksl"), -3);
    EXPECT_EQ(records.AsString("czy"), "张三");
    EXPECT_DOUBLE_EQ(Stock("B1").toDouble(), 7);

    // Declined first: the record and the stock of 7 must both survive, and the same row is then
    // asked about again.
    dialogs_.AnswerQuestion(false);
    list->BitBtn3Click();
    EXPECT_DOUBLE_EQ(Stock("B1").toDouble(), 7);
    dialogs_.AnswerQuestion(true);
    list->BitBtn3Click();
    EXPECT_TRUE(records.IsEmpty());
  });
  window_->BitBtn51Click();
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"新增成功！", "您确定删除此条盘点记录吗？",
                                           "您确定删除此条盘点记录吗？"}));
  // Index 0 is the message about the saved record, so index 1 is the first question.
  EXPECT_EQ(dialogs_.Boxes()[1].caption, "询问");
  EXPECT_DOUBLE_EQ(Stock("B1").toDouble(), 10);
  EXPECT_DOUBLE_EQ(List().ValueAt(RowOf("B1"), "kcsl").toDouble(), 10);  // queried again
}

// Walks through the refusals in one entry dialog: no code, no count, a count that is no number and
// a code without a stock row. Each gives one message and leaves the typed text, so the next step
// changes only what it needs.
TEST_F(StocktakingWindowTest, ATypedCodeTakesTheStockRowsQuantityAndAnUnknownOneIsRefused) {
  RunList([&](TFormckpdgl* list) {
    RunEntry([&](TFormxzpd* entry) {
      entry->BitBtn1Click();  // nothing typed
      entry->Edit1->setText("C1");
      entry->BitBtn1Click();  // no count
      entry->Edit10->setText("abc");
      entry->BitBtn1Click();  // no number
      entry->Edit1->setText("ZZ");
      entry->Edit10->setText("3");
      entry->BitBtn1Click();  // no stock row
      EXPECT_EQ(entry->Edit1->text(), "ZZ");
      // The count 3 is still there from the refused attempt, so correcting the code is enough to
      // save.
      entry->Edit1->setText("C1");
      entry->BitBtn1Click();
      entry->Edit1->setText("NOTHING");
      entry->BitBtn3Click();  // no hit: no picker, no message
    });
    list->BitBtn2Click();
    EXPECT_EQ(list->List().RecordCount(), 1);
  });
  window_->BitBtn51Click();
  const QStringList texts = dialogs_.Texts();
  // Four refusals and one save; the search for NOTHING added no message.
  ASSERT_EQ(texts.size(), 5);
  EXPECT_EQ(texts[0], "编号名称不能为空！");
  EXPECT_EQ(texts[1], "盘点库存数量不能为空！");
  EXPECT_TRUE(texts[2].contains("abc"));
  EXPECT_TRUE(texts[3].contains("ZZ"));
  EXPECT_EQ(texts[4], "新增成功！");
  EXPECT_EQ(Count("dd_ckpdb"), 1);
  EXPECT_DOUBLE_EQ(Scalar("select kcsl from dd_ckpdb").toDouble(), 51);
  // The typed code alone brought in the name and the quantity 51 from stock, so a count of 3 gives
  // 3 - 51 = -48.
  EXPECT_DOUBLE_EQ(Scalar("select yksl from dd_ckpdb").toDouble(), -48);
  EXPECT_EQ(Scalar("select spmc from dd_ckpdb").toString(), "弹簧");
  EXPECT_DOUBLE_EQ(Stock("C1").toDouble(), 3);
}

TEST_F(StocktakingWindowTest, TheListOpensWithTodayAndRefusesABadDate) {
  // Dated in the past, so the list, which opens with today's date, does not show it at first.
  Db().Execute(
      "insert into dd_ckpdb(spbh,spmc,kcsl,pdsl,yksl,drq) values('A1','螺丝',0,1,1,'2020-01-02')");
  RunList([&](TFormckpdgl* list) {
    EXPECT_TRUE(list->List().IsEmpty());
    // Moving the start date back to the day before the record brings it into the range.
    list->Edit2->setText("2020-01-01");
    list->BitBtn1Click();
    EXPECT_EQ(list->List().RecordCount(), 1);
    // There is no month 13: the query is refused with a message naming the text, and the row found
    // before stays listed.
    list->Edit3->setText("2020-13-01");
    list->BitBtn1Click();
    EXPECT_EQ(list->List().RecordCount(), 1);  // the list stays as it was
  });
  window_->BitBtn51Click();
  ASSERT_EQ(dialogs_.Texts().size(), 1);
  EXPECT_TRUE(dialogs_.Texts()[0].contains("2020-13-01"));
}

}  // namespace
