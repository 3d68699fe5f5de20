/*
 * Works the outbound note editor through its widgets and button handlers and compares the screen
 * with the database. Typed or picked lines gather in dd_ckmxbls; BitBtn6Click stores them in
 * dd_ckhzb and dd_ckmxb and starts a fresh note, so a test that goes on with the saved note calls
 * LoadStored first. Handlers for dialogs are queued with dialogs_ before the click that opens
 * them. Further tests cover the choice of print template, the way from the order list into the
 * editor, and a save made while another window is still counting.
 */
#include "outbound/ui/xzgk.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "OutboundFixture.h"
#include "app/WindowCatalogue.h"
#include "documents/DocPrint.h"
#include "documents/ui/DocPickForm.h"
#include "masterdata/ui/TreePickForm.h"
#include "outbound/OutboundKind.h"
#include "platform/grid/DBGridEh.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/NumberText.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/StatusPanels.h"
#include "queries/ui/khsphz.h"
#include "salesorders/ui/xsddgl.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DeferredCounts.h"
#include "support/EditorFixture.h"
#include "support/SlowReads.h"

namespace {

// The editor numbers notes by the current day, so expected numbers are built at run time.
QString Today(const char* serial) { return TodaysNumber("CK", serial); }

class XzckTest : public EditorFixture<TFormxzck, OutboundFixture> {
 protected:
  // The window registry has to be filled for FindWindowKind, which the order list test uses to
  // create its window.
  void BeforeOpening() override {
    RegisterWindows();
    AppGlobal->str_savedy = "否";
  }
  void TypeHeader() { TypeParty("80001"); }
};

TEST_F(XzckTest, ANewNoteTakesTheNextNumberOfTheDayAndTheOutboundCaptions) {
  EXPECT_EQ(form_->Edit2->text(), Today("0001"));
  EXPECT_EQ(form_->windowTitle(), "编辑销售出库单(出库单保存后自动减库存)");
  // The global Formxzck has to point at the form the fixture opened.
  EXPECT_EQ(Formxzck, form_.get());
  EXPECT_FALSE(form_->ComboBox5->isVisibleTo(form_.get()));
  EXPECT_TRUE(form_->Edit9->isReadOnly());
  // Two serials with gaps around them: the next number is 0013, the highest plus one, neither the
  // first free one nor a count of the notes.
  for (const char* serial : {"0007", "0012"})
    Db().Execute("insert into dd_ckhzb(xsdh) values(:n)", {{"n", Today(serial)}});
  form_->Edit9->setText("O");
  form_->BitBtn4Click();  // "重填出库单"
  EXPECT_EQ(form_->Edit2->text(), Today("0013"));
  EXPECT_EQ(form_->Edit9->text(), "");
}

TEST_F(XzckTest, AddingALineChecksFiveFieldsInOrderAndEveryAddIsANewLine) {
  ExpectEntryChecksInOrder({"日期不能为空！", "客户编号不能为空！", "客户名称不能为空！",
                            "商品编号不能为空！", "商品名称不能为空！"});
  EXPECT_EQ(Count("dd_ckmxbls"), 0);
  // Starts the note over, so that nothing typed during the checks reaches the lines below.
  form_->BitBtn4Click();

  TypeHeader();
  AddLine("A", "2", "12", "轻放");
  AddLine("A", "3", "12");
  EXPECT_EQ(Count("dd_ckmxbls"), 2);
  // 2 + 3 pieces: the second A neither replaced the first nor was merged into it.
  EXPECT_EQ(Panel(1), "5");
  // At yields a single value, and ordering by iid makes it the line typed first, the one with the
  // remark.
  EXPECT_EQ(At("select bzsm from dd_ckmxbls order by iid").toString(), "轻放");
  form_->BitBtn6Click();
  EXPECT_EQ(Count("dd_ckmxb"), 2);
  EXPECT_EQ(Stock("A"), 5);
  EXPECT_EQ(At("select bzsm from dd_ckmxb order by iid").toString(), "轻放");
}

TEST_F(XzckTest, TheGridPostsRoundedAmountsAndTheSaveStoresTheProduct) {
  TypeHeader();
  AddLine("A", "3", "0.125");
  AddLine("B", "1", "2.345");
  // The column exit handler works on the grid's current row, so each row is located before its
  // handler is called. Columns 4 and 5 are both tried, one on each row.
  ASSERT_TRUE(form_->GridData().Locate("spbh", "A"));
  form_->DBGrid1ColExit(4);
  ASSERT_TRUE(form_->GridData().Locate("spbh", "B"));
  form_->DBGrid1ColExit(5);
  EXPECT_EQ(At("select je from dd_ckmxbls where spbh='A'").toDouble(), 0.38);
  // Checked against the helper and against the literal 2.35, so a change in the helper's rounding
  // cannot move both sides unnoticed.
  EXPECT_EQ(At("select je from dd_ckmxbls where spbh='B'").toDouble(), RoundToDecimals(2.345, 2));
  EXPECT_EQ(At("select je from dd_ckmxbls where spbh='B'").toDouble(), 2.35);
  // Read before the save, because the editor moves on to a new note afterwards.
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  // The grid showed 0.38, but the stored amount is 3 * 0.125 unrounded. The header adds up to
  // 2.72, where the rounded amounts would give 2.73.
  EXPECT_EQ(At("select je from dd_ckmxb where spbh='A'").toDouble(), 0.375);
  EXPECT_EQ(At("select je from dd_ckhzb where xsdh=:n", {{"n", no}}).toDouble(), 0.375 + 2.345);
  EXPECT_EQ(Count("dd_ckmxbls"), 0);  // a fresh note after the save
  // The print target stays on the note just saved although the editor already shows a fresh one.
  EXPECT_EQ(PrintDocKind, dkOutbound);
  EXPECT_EQ(PrintDocNo, no);
}

TEST_F(XzckTest, TheGoodsPickerStartsWithoutTicks) {
  // If the old ticks survived the opening of the picker, confirming it would add those goods as
  // lines.
  Db().Execute("update dd_spmcb set sfxz=1");  // left from an earlier pick
  TypeHeader();
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<TTreePickForm*>(d), nullptr);
    return 6;  // chosen with nothing ticked
  });
  form_->BitBtn15Click();
  EXPECT_EQ(Count("dd_ckmxbls"), 0);
}

TEST_F(XzckTest, TheSourcePickTakesTheOrdersTickedLinesAndHeader) {
  TypeHeader();
  // A line typed before the pick; it must be gone afterwards, which the count of 2 shows.
  AddLine("C", "1", "1");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TDocPickForm*>(d);
    EXPECT_NE(picker, nullptr);
    if (!picker) return 7;
    // The handler stands in for the dialog's own run, so it shows, searches and confirms the
    // picker itself and hands back its result.
    picker->FormShow();
    picker->Edit2->Edit()->setText("2024-01-01");
    picker->BitBtn1Click();
    EXPECT_EQ(picker->ChosenNumber(), "O");
    picker->BitBtn4Click();
    return picker->result();
  });
  const QString no = form_->Edit2->text();
  form_->BitBtn14Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // The pick fills the header from the order but keeps the number the note already had.
  EXPECT_EQ(form_->Edit2->text(), no);
  EXPECT_EQ(form_->Edit9->text(), "O");
  EXPECT_EQ(form_->Edit19->text(), "HT-9");
  EXPECT_EQ(form_->ComboBox4->currentText(), "赵六");
  EXPECT_EQ(Count("dd_ckmxbls"), 2);
  // 5 of A and 8 of B, worth 5 * 10 + 8 * 4 = 82.
  EXPECT_EQ(Panel(1), "13");
  EXPECT_EQ(Panel(3), "82");

  // Cancelled, or chosen on an empty list: nothing changes.
  dialogs_.OnExec([](QDialog*) { return 7; });
  form_->BitBtn14Click();
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TDocPickForm*>(d);
    picker->FormShow();
    // A search text that matches no order, so BitBtn4 confirms an empty list.
    picker->Edit4->setText("nobody");
    picker->BitBtn1Click();
    picker->BitBtn4Click();
    return picker->result();
  });
  form_->BitBtn14Click();
  EXPECT_EQ(Count("dd_ckmxbls"), 2);
  EXPECT_EQ(form_->Edit9->text(), "O");
}

TEST_F(XzckTest, DeletingALineOfAStoredNoteLogsItUntilTheEditorIsShownAgain) {
  TypeHeader();
  AddLine("A", "1", "1");
  AddLine("B", "1", "1");
  form_->BitBtn6Click();
  // The editor has already left the saved note, so its number comes from the table.
  const QString no = At("select xsdh from dd_ckhzb").toString();
  form_->LoadStored(no);
  // Answers the question that the delete asks; only then is the line removed and logged.
  dialogs_.AnswerQuestion(true);
  form_->BitBtn13Click();
  EXPECT_EQ(Count("dd_ckmxblsdel"), 1);
  EXPECT_EQ(Count("dd_ckmxbls"), 1);
  // Showing the editor again empties the deletion log, so entries of an abandoned edit cannot
  // reach a later save.
  form_->FormShow();
  EXPECT_EQ(Count("dd_ckmxblsdel"), 0);
}

TEST_F(XzckTest, EnterMovesFromTheDateToTheCodeAndFromTheAddressToTheContract) {
  form_->show();
  // Qt gives keyboard focus only within an active window, so the form is shown and activated
  // before any key is sent.
  QApplication::setActiveWindow(form_.get());
  const std::pair<QWidget*, QWidget*> hops[] = {
      {form_->Edit1->Edit(), form_->Edit21},
      {form_->Edit5, form_->Edit19},
      {form_->Edit14, form_->Edit15},
  };
  for (const auto& [from, to] : hops) {
    from->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Sent to whichever widget really has the focus, so the date field is tested through its inner
    // line edit.
    QApplication::sendEvent(QApplication::focusWidget(), &key);
    EXPECT_EQ(QApplication::focusWidget(), to) << from->metaObject()->className();
  }
}

TEST_F(XzckTest, TwelveLinesPrintAsThreeGroupsAndAConfirmedPrintMarksThisNoteOnly) {
  // Five lines to a group: 12 lines split into 5, 5 and 2, which gives the suffixes _1 to _3.
  AppGlobal->strdyhs = "5";
  AppGlobal->strdyspbh = "是";
  AppGlobal->s_qydj = "否";
  AppGlobal->strdyxz = "2";
  // Another note, printed or not, stays as it is.
  Db().Execute("insert into dd_ckhzb(xsdh,ddzt) values('CK0','未打印')");
  Db().Execute("insert into dd_ckmxb(xsdh,spbh,ddzt) values('CK0','A','未打印')");
  TypeHeader();
  form_->Edit9->setText("O");
  for (int i = 0; i < 12; ++i) AddLine(i % 2 ? "A" : "B", "1", "2.5");
  EXPECT_TRUE(Preview());
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdgck2wdj.rmf"));
  const QString no = form_->Edit2->text();
  Query khb(&Db());
  khb.SetSQL("select * from tb_khb order by zdjh");
  khb.Open();
  QStringList groups;
  for (khb.First(); !khb.Eof(); khb.Next()) {
    groups << khb.AsString("zdjh");
    // Each group carries the totals of the whole note, 12 pieces and 12 * 2.5 = 30, not those of
    // its own lines.
    EXPECT_EQ(khb.AsString("ddsl"), "12.00");
    EXPECT_EQ(khb.AsString("ddje"), "30.00");
    EXPECT_EQ(khb.AsString("ddbh"), no);
  }
  EXPECT_EQ(groups, QStringList({no + "_1", no + "_2", no + "_3"}));
  EXPECT_EQ(At("select count(*) from tb_mxb where ddbh=:n", {{"n", no}}).toInt(), 12);
  EXPECT_EQ(At("select max(ixh) from tb_mxb").toInt(), 12);
  EXPECT_EQ(At("select count(*) from dd_ckmxbls where ddbh='O'").toInt(), 12);  // header copied

  // The preview ran on an unsaved note. Marking needs stored rows, so the note is saved and loaded
  // back before it is printed.
  form_->BitBtn6Click();
  form_->LoadStored(no);
  AnswerPrintDialog();
  form_->prt->click();
  // The mark goes to the header, the stored lines and the scratch lines alike, each found by this
  // note's number.
  EXPECT_EQ(At("select ddzt from dd_ckhzb where xsdh=:n", {{"n", no}}).toString(), "已打印");
  EXPECT_EQ(At("select count(*) from dd_ckmxb where ddzt='已打印'").toInt(), 12);
  EXPECT_EQ(At("select count(*) from dd_ckmxbls where ddzt='已打印'").toInt(), 12);
  EXPECT_EQ(At("select ddzt from dd_ckhzb where xsdh='CK0'").toString(), "未打印");
  EXPECT_EQ(At("select ddzt from dd_ckmxb where xsdh='CK0'").toString(), "未打印");
}

TEST_F(XzckTest, TemplatesFollowGoodsCodesPricesAndPaper) {
  // Only an exact 是 counts as yes: 是 with a trailing blank falls among the templates without
  // codes, and an empty setting acts like 否. Paper 3 adds no digit to the name, and a paper
  // outside 1 to 3 yields no name at all.
  struct Case {
    const char *codes, *prices, *paper, *file;
  } cases[] = {
      {"是", "是", "3", "sdgck.rmf"},
      {"是", "是", "2", "sdgck2.rmf"},
      {"是", "是", "1", "sdgck1.rmf"},
      {"是", "否", "3", "sdgckwdj.rmf"},
      {"是", "否", "2", "sdgck2wdj.rmf"},
      {"是", "", "1", "sdgck1wdj.rmf"},
      {"否", "是", "3", "sdgckw.rmf"},
      {"否", "是", "2", "sdgck2w.rmf"},
      {"是 ", "是", "1", "sdgck1w.rmf"},
      {"否", "否", "3", "sdgckw_dj.rmf"},
      {"否", "否", "2", "sdgck2w_dj.rmf"},
      {"", "", "1", "sdgck1w_dj.rmf"},
      {"是", "是", "4", ""},
  };
  // A name put together correctly is of no use without its file, so each one is also looked up
  // among the shipped templates.
  const QStringList shipped = DefaultTemplateNames();
  for (const Case& c : cases) {
    AppGlobal->strdyspbh = c.codes;
    AppGlobal->s_qydj = c.prices;
    AppGlobal->strdyxz = c.paper;
    const QString file = DocPrint(OutboundKind(), Db(), *AppGlobal).TemplateFile();
    EXPECT_EQ(file, QString(c.file)) << c.codes << c.prices << c.paper;
    if (!file.isEmpty()) {
      EXPECT_TRUE(shipped.contains(file)) << c.file;
    }
  }
}

TEST_F(XzckTest, TheOrderListConvertsAnOrderIntoAnOutboundNote) {
  AddOrder("DD2", {{"A", 3, 0.125}, {"B", 2, 4}});
  Db().Execute("update dd_hzb set drq=:d", {{"d", QDate::currentDate()}});
  // B is now partly delivered: 1 of 2 is outstanding, and the note must take that 1.
  Db().Execute("update dd_mxb set wjsl=1 where ddbh='DD2' and spbh='B'");
  std::unique_ptr<QWidget> window(FindWindowKind("s_ddgl")->create());
  auto* list = qobject_cast<TFormxsddgl*>(window.get());
  ASSERT_NE(list, nullptr);
  list->FormShow();
  ASSERT_TRUE(list->List().Locate("ddbh", "DD2"));
  // Converting only fills the editor; the order's delivered and outstanding quantities must not
  // move before a save.
  const QString orderBefore =
      At("select group_concat(spbh||yjsl||wjsl) from dd_mxb where ddbh='DD2'").toString();
  dialogs_.AnswerQuestion(true);
  // The checks inside the handler run only if the editor opens, so the flag proves that it did.
  bool opened = false;
  dialogs_.OnExec([&](QDialog* d) {
    auto* editor = qobject_cast<TFormxzck*>(d);
    EXPECT_NE(editor, nullptr);
    if (!editor) return 0;
    opened = true;
    EXPECT_EQ(editor->Edit9->text(), "DD2");
    EXPECT_EQ(editor->Edit2->text(), Today("0001"));
    EXPECT_EQ(editor->Edit1->text(), DateText(QDate::currentDate()));
    EXPECT_EQ(editor->Edit3->text(), "北京销售");
    EXPECT_EQ(editor->Edit20->text(), "加急");
    // 3 of A and 1 of B make 4 pieces; 0.38 + 1 * 4 = 4.38.
    EXPECT_EQ(editor->sb1->PanelText(1), "4");
    EXPECT_EQ(editor->sb1->PanelText(3), "4.38");
    return 0;
  });
  auto* button = list->findChild<QPushButton*>("spSkinButton7");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "订单转入出库单");
  button->click();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(dialogs_.Texts().contains("您确定把订单号为:DD2 的记录生成出库单吗？"));
  EXPECT_EQ(At("select je from dd_ckmxbls where spbh='A'").toDouble(), 0.38);
  EXPECT_EQ(At("select sl from dd_ckmxbls where spbh='B'").toDouble(), 1);
  EXPECT_EQ(At("select count(*) from dd_ckmxbls where ddbh='DD2'").toInt(), 2);
  EXPECT_EQ(At("select group_concat(spbh||yjsl||wjsl) from dd_mxb where ddbh='DD2'").toString(),
            orderBefore);
  EXPECT_EQ(Count("dd_ckhzb"), 0);
}

// The sales summary counts its totals over every date in another window, its
// read slowed past the busy limit, while the note is saved: the save is done
// at once, and the summary's figures, counted again after it, hold the note.
TEST_F(XzckTest, ASaveGoesBeforeTheTotalsASummaryCountsInAnotherWindow) {
  // 6000 lines on 3000 different days, two a day, so the count over every date has plenty to read.
  Db().Execute(
      "insert into dd_ckmxb(xsdh,khbh,khmc,spbh,spmc,sl,dj,je,jhdj,drq) "
      "select 'CK'||x, '80001', '北京销售', 'A', '螺丝', 1, 2, 2, 1, date('now', -(x % 3000) || "
      "' days') from (with recursive c(x) as (select 1 union all select x+1 from c where x<6000) "
      "select x from c)");
  TypeHeader();
  AddLine("A", "2", "12");
  // Created before the summary, so that the summary's count is deferred from its first search on.
  const EveryCountDeferred deferred;
  TFormkhsphz summary;
  summary.FormShow();
  // Both dates are emptied so that the summary is not limited to a period and takes in the new
  // note.
  summary.Edit2->setText("");
  summary.Edit3->setText("");
  // Runs the statement the summary itself used last, with its parameters, so both sides apply the
  // same conditions.
  const auto figures = [&] {
    Query q(&Db());
    q.SetSQL(summary.Totals().LastStatement().sql);
    q.SetParams(summary.Totals().LastStatement().params);
    q.Open();
    return PlainNumberText(q.AsFloat("expr1002")) + " " + PlainNumberText(q.AsFloat("expr1003"));
  };
  SlowReads slow(std::chrono::milliseconds(100));
  summary.BitBtn1Click();
  const QString before = figures();
  // The save must meet a count that is under way; started earlier, it could finish before the
  // first read and prove nothing.
  ASSERT_TRUE(WaitUntil([] { return SlowReads::Reading(3); }));
  QElapsedTimer timer;
  timer.start();
  form_->BitBtn6Click();
  // The count alone would take more than 5 s: a bound well below it holds on a
  // loaded machine.
  EXPECT_LT(timer.elapsed(), 2500);
  EXPECT_EQ(Count("dd_ckhzb"), 1);
  // The count is still running after the save, so the save did not simply wait for it to end.
  EXPECT_TRUE(summary.Totals().Counting());
  EXPECT_EQ(summary.sb1->PanelText(1), FollowingTotals::kCountingText);
  // The slowdown has done its work; lifting it lets the new count finish within the wait.
  slow.Stop();
  ASSERT_TRUE(WaitUntil([&] { return !summary.Totals().Counting(); }));
  EXPECT_NE(figures(), before);
  EXPECT_EQ(summary.sb1->PanelText(1) + " " + summary.sb1->PanelText(3), figures());
}

}  // namespace
