// The inbound note editor headless: numbers, line entry, searches, the grid,
// the source pick from a purchase order, printing and the line import.
#include "inbound/ui/xzrk.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "InboundFixture.h"
#include "documents/ui/DocPickForm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/XlsWriter.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/EditorFixture.h"

namespace {

// Drives the inbound note editor by calling its handlers directly and reading back its fields,
// status panels and tables. Lines typed, picked or imported collect in the scratch table
// dd_rkmxbls; a save moves them to the stored note, raises stock and starts a fresh note with a
// new number. A test that needs the saved note must therefore keep its number before saving and
// load it again afterwards. Dialog answers are queued ahead of the call that opens the dialog, and
// AllUsed confirms that none was left over.
QString Today(const char* serial) { return TodaysNumber("RK", serial); }

class XzrkTest : public EditorFixture<TFormxzrk, InboundFixture> {
 protected:
  void BeforeOpening() override {
    Db().Execute("insert into dd_ywyb(xm) values('赵六')");
    AppGlobal->str_savedy = "否";
  }
  // The supplier is all that needs typing, because a new note already carries its number and
  // today's date.
  void TypeHeader() { TypeParty("20001"); }
};

TEST_F(XzrkTest, NewNoteTakesTheNextNumberOfToday) {
  EXPECT_EQ(form_->Edit2->text(), Today("0001"));
  EXPECT_EQ(form_->windowTitle(), "编辑入库单(点保存后，库存自动增加)");
  // Leaves a gap between 0007 and 0012: the next number is the highest of the day plus one, 0013,
  // and gaps are not filled.
  for (const char* serial : {"0007", "0012"})
    Db().Execute("insert into dd_rkhzb(ddbh) values(:n)", {{"n", Today(serial)}});
  form_->BitBtn4Click();
  EXPECT_EQ(form_->Edit2->text(), Today("0013"));
  EXPECT_EQ(form_->Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(Panel(1), "0");
}

TEST_F(XzrkTest, NoNumberLeftTodayLeavesTheEditorEmptyAndTakingNothing) {
  // Typed beforehand so that the check below shows the field being cleared, not merely never
  // filled.
  form_->Edit21->setText("G1");
  // Uses up the four-digit serial, so there is no next number to give out for the day.
  Db().Execute("insert into dd_rkhzb(ddbh) values(:n)", {{"n", Today("9999")}});
  form_->BitBtn4Click();
  EXPECT_EQ(dialogs_.LastText(),
            "今天的单据编号已经用完（最大为" + Today("9999") + "），不能再生成新单号！");
  EXPECT_EQ(form_->Edit2->text(), "");
  EXPECT_EQ(form_->Edit21->text(), "");
  EXPECT_FALSE(form_->BitBtn6->isEnabled());
  EXPECT_FALSE(form_->BitBtn1->isEnabled());
  EXPECT_FALSE(form_->Edit6->isEnabled());
  // Closing stays possible, so the user is not locked into an editor that takes no input.
  EXPECT_TRUE(form_->BitBtn9->isEnabled());
  EXPECT_EQ(Count("dd_rkmxbls"), 0);
}

TEST_F(XzrkTest, ClosingWithUnsavedLinesAsksFirst) {
  // Each run of the editor is a window of its own, as the lists make them.
  auto reopen = [this](const QString& stored) {
    // The new editor is built before the assignment destroys the old one, so both exist for a
    // moment.
    form_ = std::make_unique<TFormxzrk>();
    if (stored.isEmpty())
      form_->ini->click();
    else
      form_->LoadStored(stored);
    // The close checks read isVisible, which tells nothing about a window that was never shown.
    form_->show();
  };
  form_->show();
  form_->BitBtn9Click();  // untouched: closes at once
  EXPECT_FALSE(form_->isVisible());

  reopen("");
  TypeHeader();
  AddLine("A", "2", "1");
  dialogs_.AnswerQuestion(false);
  form_->BitBtn9Click();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(dialogs_.LastText(), "单据尚未保存，确定要关闭吗？");
  EXPECT_FALSE(dialogs_.Boxes().back().yesByDefault);
  // Declining the question keeps the typed line as well as the window.
  EXPECT_EQ(Count("dd_rkmxbls"), 1);
  dialogs_.AnswerQuestion(true);
  form_->BitBtn9Click();
  EXPECT_FALSE(form_->isVisible());

  // Saved, or loaded and left alone: no question; a changed line asks again.
  reopen("");
  TypeHeader();
  AddLine("A", "2", "1");
  // Read before the save, which replaces the number with that of the next note.
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  ASSERT_EQ(Count("dd_rkhzb"), 1);
  form_->BitBtn9Click();
  EXPECT_FALSE(form_->isVisible());
  reopen(no);
  form_->BitBtn9Click();
  EXPECT_FALSE(form_->isVisible());
  reopen(no);
  // The change goes straight into the table, past the form's handlers, so the question can only
  // come from looking at the scratch lines themselves; a flag set while typing would miss it.
  Db().Execute("update dd_rkmxbls set sl=5");
  dialogs_.AnswerQuestion(false);
  form_->BitBtn9Click();
  EXPECT_TRUE(form_->isVisible());
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(XzrkTest, AddingALineChecksFiveFieldsThenInsertsAsTyped) {
  ExpectEntryChecksInOrder({"日期不能为空！", "供货商编号不能为空！", "供货商名称不能为空！",
                            "商品编号不能为空！", "商品名称不能为空！"});
  EXPECT_EQ(Count("dd_rkmxbls"), 0);

  // Empty quantity and price insert zeros; the purchase price comes from the goods.
  form_->Edit9->setText("CG9");
  form_->Edit6->setText("A");
  form_->Edit7->setText("螺丝");
  form_->BitBtn1Click();
  // Goods that are not on file are accepted all the same; the line gets purchase price 0, and its
  // initials come from the typed code.
  form_->Edit6->setText("Z9");  // not on file
  form_->Edit7->setText("样品");
  form_->BitBtn1Click();
  form_->Edit6->setText("A");
  form_->Edit7->setText("螺丝");
  form_->Edit12->setText("2");
  form_->Edit13->setText("3");
  form_->BitBtn1Click();  // the same goods again: a second line
  ASSERT_EQ(Count("dd_rkmxbls"), 3);
  Query q(&Db());
  q.SetSQL("select * from dd_rkmxbls order by iid");
  q.Open();
  EXPECT_EQ(q.AsFloat("sl"), 0);
  EXPECT_EQ(q.AsFloat("dj"), 0);
  EXPECT_EQ(q.AsFloat("je"), 0);
  // Taken from the goods record and kept apart from the line's own price, which is 0 here.
  EXPECT_EQ(q.AsFloat("jhdj"), 2.5);
  EXPECT_EQ(q.AsString("sppyzjh"), "A");  // the initials of the code
  EXPECT_EQ(q.AsString("cgdh"), "CG9");
  q.Next();
  EXPECT_EQ(q.AsFloat("jhdj"), 0);
  EXPECT_EQ(q.AsString("sppyzjh"), "Z9");
  q.Next();
  EXPECT_EQ(q.AsFloat("je"), 6);
  // The panel adds up quantities, 0 + 0 + 2, and does not count the three lines.
  EXPECT_EQ(Panel(1), "2");
}

TEST_F(XzrkTest, SearchesMatchByPrefixAndOneGoodsHitFillsTheEntryRow) {
  form_->Edit21->setText("强");
  // One character is enough for a prefix match; the single hit replaces it with the supplier's
  // code and fills the name and contact fields.
  form_->BitBtn10Click();
  EXPECT_EQ(form_->Edit21->text(), "20001");
  EXPECT_EQ(form_->Edit3->text(), "强力五金");
  EXPECT_EQ(form_->Edit4->text(), "王五");

  form_->Edit6->setText("B");
  form_->BitBtn11Click();
  EXPECT_EQ(form_->Edit7->text(), "螺母");
  EXPECT_EQ(form_->Edit13->text(), "10");
  // A hit proposes quantity 1, so the amount shown is 1 x 10 = 10.
  EXPECT_EQ(form_->Edit12->text(), "1");
  EXPECT_EQ(form_->Edit14->text(), "10");
  // The search only fills the entry row; a line is stored when the add button is pressed.
  EXPECT_EQ(Count("dd_rkmxbls"), 0);
}

TEST_F(XzrkTest, GridPostsTheRoundedAmountAndTheSaveStoresTheProduct) {
  TypeHeader();
  AddLine("A", "3", "1.333");
  // Leaving this column posts the amount rounded to cents: 3 x 1.333 = 3.999 becomes 4.
  form_->DBGrid1ColExit(4);
  EXPECT_EQ(Scalar("select je from dd_rkmxbls").toDouble(), 4);
  EXPECT_EQ(Panel(3), "4");
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  // The save works the amount out again from quantity and price, so the 4 that the grid posted is
  // not what the stored note holds.
  EXPECT_DOUBLE_EQ(Scalar("select je from dd_rkmxb where ddbh=:n", {{"n", no}}).toDouble(), 3.999);
  EXPECT_EQ(Stock("A"), 13);
  EXPECT_NE(form_->Edit2->text(), no);  // a fresh note
  EXPECT_EQ(Count("dd_rkmxbls"), 0);
}

TEST_F(XzrkTest, SourcePickTakesTheOutstandingLinesOfThePurchaseOrder) {
  // Outstanding are 1 of A, 1 of B and 0 of C. The prices of A and B give exact half cents, which
  // round to the even cent: 0.125 to 0.12 and 0.375 to 0.38.
  AddPurchaseOrder("CG1", {{"A", 1, 0.125, 0}, {"B", 1, 0.375, 0}, {"C", 4, 0.5, 4}});
  AddPurchaseOrder("CG2", {{"A", 7, 1, 0}});
  TypeHeader();
  AddLine("B", "9", "1");  // replaced by the pick
  const QString no = form_->Edit2->text();
  // An old date, so that the check below shows the pick setting the note back to today.
  form_->Edit1->setText("2024-01-02");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TDocPickForm*>(d);
    EXPECT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "采购记录查询");
    EXPECT_EQ(picker->ChosenNumber(), "CG1");  // the first purchase order by number
    EXPECT_EQ(picker->Lines().RecordCount(), 3);
    return int(TDocPickForm::mrChoose);
  });
  form_->BitBtn14Click();
  ASSERT_EQ(Count("dd_rkmxbls"), 3);
  const Params a{{"c", "A"}}, b{{"c", "B"}}, c{{"c", "C"}};
  const QString line = "select %1 from dd_rkmxbls where spbh=:c";
  EXPECT_EQ(Scalar(line.arg("sl"), a).toDouble(), 1);
  EXPECT_EQ(Scalar(line.arg("je"), a).toDouble(), 0.12);
  EXPECT_EQ(Scalar(line.arg("je"), b).toDouble(), 0.38);
  // A line already received in full is not dropped; it comes over with quantity and amount 0.
  EXPECT_EQ(Scalar(line.arg("sl"), c).toDouble(), 0);
  EXPECT_EQ(Scalar(line.arg("je"), c).toDouble(), 0);
  EXPECT_EQ(Scalar(line.arg("cgdh"), c).toString(), "CG1");
  // The pick replaces the lines but leaves the note its own number.
  EXPECT_EQ(Scalar(line.arg("ddbh"), c).toString(), no);
  EXPECT_EQ(form_->Edit2->text(), no);
  EXPECT_EQ(form_->Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(form_->Edit9->text(), "CG1");
  EXPECT_EQ(form_->Edit21->text(), "20001");
  EXPECT_EQ(form_->Edit3->text(), "强力五金");
  EXPECT_EQ(form_->Edit16->text(), "010-1234");
  EXPECT_EQ(form_->Edit19->text(), "HT-CG");
  EXPECT_EQ(form_->Edit20->text(), "采购备注");
  EXPECT_EQ(form_->ComboBox4->currentText(), "赵六");
  EXPECT_EQ(Panel(1), "2");

  // Cancelled, or chosen on a picker that lists nothing: nothing changes.
  dialogs_.OnExec([](QDialog*) { return int(TDocPickForm::mrCancel); });
  form_->BitBtn14Click();
  // With no purchase order headers left, the picker has nothing to choose, and accepting it must
  // change as little as cancelling does.
  Db().Execute("delete from dd_cghzb");
  dialogs_.OnExec([](QDialog*) { return int(TDocPickForm::mrChoose); });
  form_->BitBtn14Click();
  EXPECT_EQ(Count("dd_rkmxbls"), 3);
  EXPECT_EQ(form_->Edit9->text(), "CG1");
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(XzrkTest, PrintChecksGroupsTheLinesAndMarksAConfirmedPrint) {
  TypeHeader();
  AddLine("A", "1", "1");
  const char* messages[] = {"日期不能为空！", "入库单号不能为空！", "供商商编号不能为空！",
                            "供商商名称不能为空！"};
  // Same order as the messages, since both are read with one index. The date field is a compound
  // widget, so its inner line edit is used.
  QLineEdit* fields[] = {form_->Edit1->Edit(), form_->Edit2, form_->Edit21, form_->Edit3};
  for (int i = 0; i < 4; ++i) {
    const QString kept = fields[i]->text();
    fields[i]->clear();
    // Drops the boxes of the previous pass, so the comparison below proves that one missing field
    // brings up exactly one message.
    dialogs_.ClearBoxes();
    form_->BitBtn5Click();
    EXPECT_EQ(dialogs_.Texts(), QStringList({messages[i]}));
    // Put back so that the next pass again has a single empty field.
    fields[i]->setText(kept);
  }

  // Five lines to a group, so the 12 lines split into 5, 5 and 2.
  AppGlobal->strdyhs = "5";
  AppGlobal->strdyspbh = "是";
  AppGlobal->strdyxz = "3";
  form_->Edit9->setText("CG1");
  // Eleven lines at 0.125 after the one at 1 make 2.375, printed as 2.38. Adding up amounts
  // already rounded to 0.12 would give 2.32 instead.
  for (int i = 1; i < 12; ++i) AddLine("A", "1", "0.125");
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<ReportPreview*>(d), nullptr);
    return 0;
  });
  form_->BitBtn5Click();
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdgrk.rmf"));
  const QString no = form_->Edit2->text();
  EXPECT_EQ(Count("tb_mxb"), 12);
  ASSERT_EQ(Count("tb_khb"), 3);
  for (int g = 1; g <= 3; ++g) {
    const QString key = no + "_" + QString::number(g);
    EXPECT_EQ(Scalar("select count(*) from tb_mxb where zdjh=:k", {{"k", key}}).toInt(),
              g < 3 ? 5 : 2);
    // Every group header repeats the totals of the whole note, not those of its own 5 or 2 lines.
    EXPECT_EQ(Scalar("select ddsl from tb_khb where zdjh=:k", {{"k", key}}).toString(), "12.00");
    EXPECT_EQ(Scalar("select ddje from tb_khb where zdjh=:k", {{"k", key}}).toString(), "2.38");
    EXPECT_EQ(Scalar("select jedx from tb_khb where zdjh=:k", {{"k", key}}).toString(),
              "贰元叁角捌分");
  }
  // Line numbers run on through the groups, so 12 is the last line. In this print table ddbh holds
  // the purchase order, while the note's number is in zdjh.
  EXPECT_EQ(Scalar("select ddbh from tb_mxb where ixh=12").toString(), "CG1");
  EXPECT_EQ(PrintDocKind, dkInbound);

  // These two settings choose the report template: 是 with 3 gave sdgrk.rmf, 否 with 2 gives
  // sdgrk2w.rmf.
  AppGlobal->strdyspbh = "否";
  AppGlobal->strdyxz = "2";
  dialogs_.OnExec([](QDialog*) { return 0; });
  form_->BitBtn5Click();
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdgrk2w.rmf"));

  // A confirmed print of the stored note marks scratch lines, lines and header.
  form_->BitBtn6Click();
  // The save moved the editor on to a fresh note, so the stored one has to be loaded before its
  // print can mark it.
  form_->LoadStored(no);
  AnswerPrintDialog();
  form_->prt->click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(Scalar("select ddzt from dd_rkhzb where ddbh=:n", {{"n", no}}).toString(), "已打印");
  EXPECT_EQ(Scalar("select count(*) from dd_rkmxb where ddzt='已打印'").toInt(), 12);
  EXPECT_EQ(Scalar("select count(*) from dd_rkmxbls where ddzt='已打印'").toInt(), 12);
}

TEST_F(XzrkTest, DeletesLogOnlyLinesOfAStoredNoteAndDeleteAllRewritesTheTotals) {
  TypeHeader();
  AddLine("A", "2", "1");
  AddLine("B", "1", "3");
  dialogs_.AnswerQuestion(true);
  form_->BitBtn13Click();  // a note never saved: nothing logged
  EXPECT_EQ(Count("dd_rkmxblsdel"), 0);
  EXPECT_EQ(Count("dd_rkmxbls"), 1);

  // Joins the line that survived the delete, so the note is stored with two lines.
  AddLine("C", "4", "1");
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  form_->LoadStored(no);
  dialogs_.AnswerQuestion(true);
  // The same button as before, but the line now belongs to a stored note, so its removal is
  // logged.
  form_->BitBtn13Click();
  EXPECT_EQ(Count("dd_rkmxblsdel"), 1);
  dialogs_.AnswerQuestion(true);
  form_->N4Click();
  EXPECT_EQ(Count("dd_rkmxbls"), 0);
  EXPECT_EQ(Count("dd_rkmxblsdel"), 1);  // "全部删除" logs nothing
  // The panels have to fall back to 0 along with the lines, for quantity and for amount.
  EXPECT_EQ(Panel(1), "0");
  EXPECT_EQ(Panel(3), "0");
}

TEST_F(XzrkTest, ImportReadsTheSheetAsGiven) {
  const QString file = Folder() + "lines.xls";
  XlsWriter xls;
  ASSERT_TRUE(xls.Create(file));
  const char* titles[] = {"商品编号", "商品名称", "型号规格", "单位",
                          "数量",     "单价",     "金额",     "备注说明"};
  for (int c = 0; c < 8; ++c) xls.WriteLabel(0, c, titles[c]);
  // The code is written as a number cell and must arrive as the text 80001, without decimals.
  xls.WriteNumber(1, 0, 80001);
  xls.WriteLabel(1, 1, "样品");
  // Text in the quantity column is read as 0 and does not reject the row.
  xls.WriteLabel(1, 4, "abc");
  xls.WriteNumber(1, 5, 2);
  xls.WriteNumber(1, 6, 7.77);
  xls.WriteLabel(1, 7, "首行");
  xls.WriteLabel(2, 1, "没有编号");
  xls.WriteNumber(2, 4, 5);
  // Spaces around a code are trimmed, which also lets the line find its goods and their purchase
  // price of 2.5.
  xls.WriteLabel(3, 0, " A ");
  xls.WriteLabel(3, 1, "螺丝");
  xls.WriteNumber(3, 4, 3);
  xls.WriteNumber(3, 5, 2.5);
  // Deliberately not 3 x 2.5 = 7.5, to show that the amount is taken from the sheet.
  xls.WriteNumber(3, 6, 1);
  // A row with just a code and a quantity is enough for a line; the missing name does not stop it.
  xls.WriteLabel(4, 0, "A");
  xls.WriteNumber(4, 4, 1);
  // The workbook must be closed before the import opens it.
  ASSERT_TRUE(xls.Close());

  dialogs_.AnswerFile(file);
  form_->N1Click();
  ASSERT_EQ(Count("dd_rkmxbls"), 3);  // the title row and the row without a code skipped
  Query q(&Db());
  q.SetSQL("select * from dd_rkmxbls order by iid");
  q.Open();
  EXPECT_EQ(q.AsString("spbh"), "80001");
  EXPECT_EQ(q.AsFloat("sl"), 0);
  EXPECT_EQ(q.AsFloat("je"), 7.77);  // the sheet's amount, not recomputed
  EXPECT_EQ(q.AsString("bzsm"), "首行");
  EXPECT_EQ(q.AsFloat("jhdj"), 0);
  q.Next();
  EXPECT_EQ(q.AsString("spbh"), "A");
  EXPECT_EQ(q.AsFloat("je"), 1);
  EXPECT_EQ(q.AsFloat("jhdj"), 2.5);
  q.Next();
  EXPECT_EQ(q.AsString("spbh"), "A");  // the same goods again is a line of its own
}

}  // namespace
