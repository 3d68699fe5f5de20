// Outbound returns: the save and delete that keep the returned note's
// figures and its order's shipped amount derived from the stored returns,
// the one-return rule, the editor's source pick, print and browsing, and the
// return list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "OutboundFixture.h"
#include "app/WindowCatalogue.h"
#include "documents/DocDelete.h"
#include "documents/DocPrint.h"
#include "documents/DocReturns.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocPickForm.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "outbound/ui/OutboundLists.h"
#include "outbound/ui/ckthgl.h"
#include "outbound/ui/xzckth.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"

namespace {

// Must equal the default number of Header in the fixture: SetUp adds lines under kNote but saves
// them with a plain Header().
const QString kNote = QStringLiteral("CK2401150001");
const QString kReturn = QStringLiteral("CT2401150001");

// Starts from one stored note that delivers order O in full, leaving 5 of A and 2 of B in stock
// and 82 shipped. A test fills the return scratch lines, through Pick or by SQL, saves them with
// SaveReturn and reads the effect through Stock, NoteFigures and Shipped.
class OutboundReturnTest : public OutboundFixture {
 protected:
  void SetUp() override {
    OutboundFixture::SetUp();
    AppGlobal->str_savedy = "否";
    // The note N of the acceptance list: A 5 @ 10 and B 8 @ 4 from order O.
    AddScratch(kNote, "A", 5, 10);
    AddScratch(kNote, "B", 8, 4);
    OutboundFixture::Save(Header());
  }
  // Works on the return scratch lines, the dd_ckmxblsth rows that the tests also edit by SQL.
  ScratchLines Returned() { return ScratchLines(OutboundReturnKind(), Db()); }
  // The note's lines, all ticked, as the picker hands them over.
  DocHeader Pick(const QString& note = kNote, const QString& number = kReturn) {
    // The tick is set in the stored lines first, then they are read in iid order so the scratch
    // lines keep the order of entry. TakeReturnedLines fills the scratch table and returns the
    // header; a note that already has a return throws a Refusal.
    Db().Execute("update dd_ckmxb set sfxz=1 where xsdh=:n", {{"n", note}});
    Query lines(&Db());
    lines.SetSQL("select * from dd_ckmxb where xsdh=:n order by iid");
    lines.SetParam("n", note);
    lines.Open();
    return TakeReturnedLines(Db(), OutboundReturnKind(), lines, note, number);
  }
  bool SaveReturn(const DocHeader& h) {
    // Saves whatever the return scratch table holds at that moment; a broken rule arrives as a
    // thrown Refusal, not as false.
    PrintContext printed;
    return DocSave(OutboundReturnKind(), Db(), *AppGlobal).Save(h, OperatorName, printed);
  }
  DocHeader ReturnHeader(const QString& note = kNote, const QString& number = kReturn) {
    // For a return the source is the number of the outbound note, where for an outbound note it is
    // the order.
    DocHeader h = Header(number, note);
    return h;
  }
  // thsl/thje of the note's lines of the goods and of its header, thllje.
  QString NoteFigures(const QString& note = kNote) {
    // Reads for example "A:2.0/20.0,B:0.0/0.0|2.0/20.0/8.0": the lines in iid order, then the
    // header's quantity, amount and profit. A null in a line would drop that line from the text,
    // so the zeros expected below must really be stored.
    return At("select group_concat(spbh||':'||thsl||'/'||thje) from "
              "(select * from dd_ckmxb where xsdh=:n order by iid)",
              {{"n", note}})
               .toString() +
           "|" +
           At("select thsl||'/'||thje||'/'||thllje from dd_ckhzb where xsdh=:n", {{"n", note}})
               .toString();
  }
  double Shipped(const QString& order = "O") {
    // A null amount reads as 0 here.
    return At("select fhje from dd_hzb where ddbh=:o", {{"o", order}}).toDouble();
  }
  void SetReturned(const QString& goods, double qty) {
    // Changes the quantity and leaves je as it was picked. The save has to figure the amount
    // again: A is picked with 50, and 2 x 10 = 20 is what reaches the note.
    Db().Execute("update dd_ckmxblsth set sl=:q where spbh=:c", {{"q", qty}, {"c", goods}});
  }
  // The acceptance's first save: A back 2 of 5, B dropped.
  void SaveFirstReturn() {
    // Pick fills the scratch table with both lines, so it has to come before they are changed.
    Pick();
    SetReturned("A", 2);
    Db().Execute("delete from dd_ckmxblsth where spbh='B'");
    ASSERT_TRUE(SaveReturn(ReturnHeader()));
  }
};

TEST_F(OutboundReturnTest, ThePickTakesTheTickedLinesAsTheyWereDelivered) {
  // Marks the note's lines as printed to show that a new return does not inherit that status; its
  // lines start as 未打印.
  Db().Execute("update dd_ckmxb set ddzt='已打印' where xsdh=:n", {{"n", kNote}});
  const DocHeader h = Pick();
  EXPECT_EQ(h.number, kReturn);
  EXPECT_EQ(h.source, kNote);
  EXPECT_EQ(h.date, DateText(QDate::currentDate()));
  EXPECT_EQ(h.partyCode, "80001");
  EXPECT_EQ(h.contract, "HT-9");
  // On a scratch line of a return, ddbh holds the note and xsdh the return's own number. Quantity,
  // price and amount are those delivered.
  EXPECT_EQ(At("select group_concat(spbh||':'||sl||'@'||dj||'='||je||' '||ddbh||' '||xsdh||' '||"
               "ddzt||' '||czy) from dd_ckmxblsth")
                .toString(),
            "A:5.0@10.0=50.0 " + kNote + " " + kReturn + " 未打印 李四,B:8.0@4.0=32.0 " + kNote +
                " " + kReturn + " 未打印 李四");
}

TEST_F(OutboundReturnTest, SaveBringsStockBackAndRecordsTheReturnOnTheNoteAndTheOrder) {
  SaveFirstReturn();
  // 5 + 2 = 7 for A; B was dropped from the return and stays at 2.
  EXPECT_EQ(Stock("A"), 7);
  EXPECT_EQ(Stock("B"), 2);
  // Profit at the goods' purchase price of today: 2 x (10 - 6).
  EXPECT_EQ(NoteFigures(), "A:2.0/20.0,B:0.0/0.0|2.0/20.0/8.0");
  // 82 less the returned 2 x 10.
  EXPECT_EQ(Shipped(), 62);
  EXPECT_EQ(At("select ddbh||' '||sl||' '||je||' '||llje from dd_ckhzbth").toString(),
            kNote + " 2.0 20.0 0.0");
  // The return lowers the order's shipped amount but not its delivered quantity, which stays 5.
  EXPECT_EQ(At("select yjsl from dd_mxb where spbh='A'").toDouble(), 5);

  // Picking the note again, from any return, changes nothing.
  Returned().Clear();
  const QString before = NoteFigures();
  try {
    Pick(kNote, "CT2401150002");
    ADD_FAILURE() << "picked twice";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message(), "此出库单存在退货单，请直接在以前退货单里修改！");
  }
  EXPECT_EQ(Returned().Count(), 0);
  EXPECT_EQ(NoteFigures(), before);
}

TEST_F(OutboundReturnTest, AReSaveReplacesTheFiguresAndAMoveClearsTheOldNote) {
  SaveFirstReturn();
  // Brings the stored lines back into the scratch table, as a new save of the same number starts
  // from them.
  Returned().Reload(kReturn);
  SetReturned("A", 1);
  ASSERT_TRUE(SaveReturn(ReturnHeader()));
  // The old 2 are taken out before the new 1 goes in: 7 - 2 + 1 = 6. Figures and shipped amount
  // likewise follow the new quantity, 10 returned and 82 - 10 = 72.
  EXPECT_EQ(Stock("A"), 6);
  EXPECT_EQ(NoteFigures(), "A:1.0/10.0,B:0.0/0.0|1.0/10.0/4.0");
  EXPECT_EQ(Shipped(), 72);

  // The same return moved to a note of another order.
  AddOrder("O2", {{"B", 3, 5}});
  const QString other = "CK2401150002";
  ScratchLines(OutboundKind(), Db()).Clear();
  AddScratch(other, "B", 3, 5, "O2");
  OutboundFixture::Save(Header(other, "O2"));
  Pick(other, kReturn);
  SetReturned("B", 1);
  ASSERT_TRUE(SaveReturn(ReturnHeader(other)));
  // The note left behind falls back to zero, and order O to its full 82.
  EXPECT_EQ(NoteFigures(), "A:0.0/0.0,B:0.0/0.0|0.0/0.0/0.0");
  // 1 of B at 5 against a cost of 3 gives a profit of 2; O2 goes from 15 to 10.
  EXPECT_EQ(NoteFigures(other), "B:1.0/5.0|1.0/5.0/2.0");
  EXPECT_EQ(Shipped(), 82);
  EXPECT_EQ(Shipped("O2"), 10);
  // The 1 of A that the moved return had brought in is taken out again, 6 - 1 = 5.
  EXPECT_EQ(Stock("A"), 5);
  EXPECT_EQ(Stock("B"), 0);  // 10 - 8 - 3 + 1
}

TEST_F(OutboundReturnTest, AnotherReturnOfTheSameNoteIsRefusedAtSave) {
  SaveFirstReturn();
  const QString before = NoteFigures();
  Returned().Clear();
  // Writes the line directly, because Pick would already refuse; the save has to check the rule on
  // its own.
  Db().Execute(
      "insert into dd_ckmxblsth(ddbh,xsdh,spbh,spmc,sl,dj,je) "
      "values(:n,'CT2401150002','A','名',1,10,10)",
      {{"n", kNote}});
  try {
    SaveReturn(ReturnHeader(kNote, "CT2401150002"));
    ADD_FAILURE() << "saved";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message(), "此出库单存在退货单，请直接在以前退货单里修改！");
  }
  // Stock, the single stored return and the note's figures are all as the first return left them.
  EXPECT_EQ(Stock("A"), 7);
  EXPECT_EQ(Count("dd_ckhzbth"), 1);
  EXPECT_EQ(NoteFigures(), before);
}

TEST_F(OutboundReturnTest, AReturnOfHandAddedLinesOnlyMovesTheStock) {
  // The line carries no ddbh and the header below no source, so there is no note or order to
  // update: C goes from 10 to 14 and all else stays.
  Db().Execute("insert into dd_ckmxblsth(xsdh,spbh,spmc,sl,dj,je) values(:n,'C','垫片',4,1,4)",
               {{"n", kReturn}});
  const QString before = NoteFigures();
  ASSERT_TRUE(SaveReturn(ReturnHeader(QString())));
  EXPECT_EQ(Stock("C"), 14);
  EXPECT_EQ(NoteFigures(), before);
  EXPECT_EQ(Shipped(), 82);
  EXPECT_EQ(At("select ifnull(ddbh,'') from dd_ckmxbth").toString(), "");
}

TEST_F(OutboundReturnTest, OneGoodsOnSeveralLinesIsSummedAndSpreadInEntryOrder) {
  const QString note = "CK2401150003";
  ScratchLines(OutboundKind(), Db()).Clear();
  // Two lines of the same goods, 3 and 4, on a note without an order.
  AddScratch(note, "A", 3, 10, "");
  AddScratch(note, "A", 4, 10, "");
  OutboundFixture::Save(Header(note, ""));
  // The expected text adds the header's profit at cost 6: 56 - 5 x 6 = 26 and 100 - 9 x 6 = 46.
  struct Case {
    double first, second;
    const char* figures;
  } cases[] = {
      // 5 at the average price (2 x 10 + 3 x 12) / 5 = 11.2: 3 on the first line, 2 on the next.
      {2, 3, "A:3.0/33.6,A:2.0/22.4|5.0/56.0/26.0"},
      // More than was delivered: the rest lands on the last line.
      {4, 5, "A:3.0/33.3333333333333,A:6.0/66.6666666666667|9.0/100.0/46.0"},
  };
  // Both cases save under the same return number, so the second also has to replace the figures of
  // the first.
  for (const Case& c : cases) {
    Returned().Clear();
    // je is entered as 0, so the amounts expected can only come from quantity times price.
    Db().Execute(
        "insert into dd_ckmxblsth(xsdh,ddbh,spbh,spmc,sl,dj,je) values(:n,:o,'A','名',:q,10,0)",
        {{"n", kReturn}, {"o", note}, {"q", c.first}});
    Db().Execute(
        "insert into dd_ckmxblsth(xsdh,ddbh,spbh,spmc,sl,dj,je) values(:n,:o,'A','名',:q,12,0)",
        {{"n", kReturn}, {"o", note}, {"q", c.second}});
    ASSERT_TRUE(SaveReturn(ReturnHeader(note)));
    EXPECT_EQ(NoteFigures(note), c.figures);
  }
}

TEST_F(OutboundReturnTest, DeleteTakesTheStockAndEveryReturnedFigureBack) {
  SaveFirstReturn();
  // B is not on this return, so its 9 disappears only if the delete derives all of the note's
  // lines afresh instead of subtracting what was returned.
  Db().Execute("update dd_ckmxb set thsl=9 where spbh='B'");  // stale from elsewhere
  DeleteDocument(Db(), OutboundReturnDeletion(), kReturn);
  // The 2 that came back leave again, 7 - 2 = 5.
  EXPECT_EQ(Stock("A"), 5);
  EXPECT_EQ(NoteFigures(), "A:0.0/0.0,B:0.0/0.0|0.0/0.0/0.0");
  EXPECT_EQ(Shipped(), 82);
  EXPECT_EQ(Count("dd_ckhzbth"), 0);
  EXPECT_EQ(Count("dd_ckmxbth"), 0);

  // A return's stock may go below zero; a note that is gone changes nothing.
  Db().Execute("update dd_kcb set kcsl=0 where spbh='A'");
  // The note can be picked again because its return is deleted. This time both lines stay, 5 of A
  // and 8 of B.
  Pick();
  ASSERT_TRUE(SaveReturn(ReturnHeader()));
  // Removes the note while its return is still stored; deleting that return must cope with a
  // source that no longer exists.
  Db().Execute("delete from dd_ckhzb");
  Db().Execute("delete from dd_ckmxb");
  Db().Execute("update dd_kcb set kcsl=0 where spbh='A'");
  DeleteDocument(Db(), OutboundReturnDeletion(), kReturn);
  // 0 - 5 = -5. Order O has no notes left, so its shipped amount is 0.
  EXPECT_EQ(Stock("A"), -5);
  EXPECT_EQ(Shipped(), 0);
}

// --- the windows --------------------------------------------------------------------

class OutboundReturnWindowTest : public OutboundReturnTest {
 protected:
  // Adds what the windows need on top of the stored note: registered window kinds, from which the
  // picker is opened, and templates to print with.
  void SetUp() override {
    OutboundReturnTest::SetUp();
    RegisterWindows();
    WriteMissingTemplates(Folder() + "report");
    // The note dated today, so that the picker lists it.
    Db().Execute("update dd_ckhzb set drq=:d", {{"d", QDate::currentDate()}});
  }
  void TearDown() override {
    // Emptied before the base class tears down, so that no registration reaches the next test.
    ClearWindowRegistry();
    OutboundReturnTest::TearDown();
  }
  // Chooses the first listed note in the picker the editor opens.
  void ChooseInPicker() { ChooseFirstInPicker<TDocPickForm>(dialogs_, "出库信息查询"); }
};

TEST_F(OutboundReturnWindowTest, TheEditorPicksANoteOnceAndSavesTheReturn) {
  TFormxzckth editor;
  // Opens the editor on a new return and gives it its number, which starts with CT and today's
  // date.
  editor.ini->click();
  EXPECT_EQ(editor.windowTitle(), "出库退货管理");
  EXPECT_EQ(Formxzckth, &editor);
  const QString number = editor.Edit2->text();
  EXPECT_TRUE(number.startsWith("CT" + QDate::currentDate().toString("yyMMdd")));
  EXPECT_EQ(editor.BitBtn14->text(), "直接选择出库单");
  // The editor is not shown here, so isVisible would be false for all its children; isVisibleTo
  // tells whether the button itself is hidden.
  for (QWidget* hidden :
       {static_cast<QWidget*>(editor.BitBtn7), static_cast<QWidget*>(editor.BitBtn15)})
    EXPECT_FALSE(hidden->isVisibleTo(&editor));
  for (QAction* entry : {editor.N1, editor.Excel1, editor.N4}) EXPECT_FALSE(entry->isVisible());

  // The answer is queued first because BitBtn14Click runs the picker and returns only when it is
  // closed.
  ChooseInPicker();
  editor.BitBtn14Click();
  EXPECT_EQ(editor.Edit9->text(), kNote);
  // Picking fills in the source and the lines but must keep the number the editor already had.
  EXPECT_EQ(editor.Edit2->text(), number);
  EXPECT_EQ(editor.Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(editor.GridData().RecordCount(), 2);
  EXPECT_EQ(editor.sb1->PanelText(3), "82");
  SetReturned("A", 2);
  Db().Execute("delete from dd_ckmxblsth where spbh='B'");
  // The scratch rows were changed by SQL, so the editor has to read them again before it saves.
  editor.ShowLines();
  editor.BitBtn6Click();
  EXPECT_EQ(NoteFigures(), "A:2.0/20.0,B:0.0/0.0|2.0/20.0/8.0");
  EXPECT_NE(editor.Edit2->text(), number);  // a fresh return

  // The picker still offers the note; the refusal comes when its lines are taken, and the fresh
  // return stays empty.
  ChooseInPicker();
  editor.BitBtn14Click();
  EXPECT_EQ(dialogs_.LastText(), "此出库单存在退货单，请直接在以前退货单里修改！");
  EXPECT_EQ(editor.GridData().RecordCount(), 0);
  EXPECT_EQ(editor.Edit9->text(), "");
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(OutboundReturnWindowTest, ThePrintChoosesOneOfSixTemplatesAndMarksNothing) {
  // strdyspbh picks between the two families of names and strdyxz the variant within each; a value
  // outside 1 to 3, such as "4", gives no template.
  struct Case {
    const char *codes, *paper, *file;
  } cases[] = {{"是", "3", "sdgckt.rmf"},
               {"是", "2", "sdgck2t.rmf"},
               {"是", "1", "sdgck1t.rmf"},
               {"否", "3", "sdgckwt.rmf"},
               {"否", "2", "sdgck2wt.rmf"},
               {"否", "1", "sdgck1wt.rmf"},
               {"是", "4", ""}};
  const QStringList shipped = DefaultTemplateNames();
  for (const Case& c : cases) {
    AppGlobal->strdyspbh = c.codes;
    AppGlobal->strdyxz = c.paper;
    const QString file = DocPrint(OutboundReturnKind(), Db(), *AppGlobal).TemplateFile();
    EXPECT_EQ(file, QString(c.file)) << c.codes << c.paper;
    if (!file.isEmpty()) {
      // A name that is not among the default templates would have no file to print from.
      EXPECT_TRUE(shipped.contains(file)) << c.file;
    }
  }

  // The loop ends on "4", which has no template, so a valid pair is set again before printing.
  AppGlobal->strdyspbh = "否";
  AppGlobal->strdyxz = "1";
  AppGlobal->strgsmc = "本公司";
  SaveFirstReturn();
  TFormxzckth editor;
  editor.LoadStored(kReturn);
  const QString pdf = Folder() + "print.pdf";
  // Has to be queued before the click, which opens the print dialog.
  dialogs_.AnswerPrintDialog(pdf);
  editor.prt->click();
  EXPECT_TRUE(editor.rmkdst.FileName().endsWith("report/sdgck1wt.rmf"));
  EXPECT_EQ(PrintDocKind, dkReturn);
  // jedx is the amount in words, here for the 2 x 10 = 20 of the first return.
  EXPECT_EQ(At("select gsmc||' '||ddbh||' '||jedx from tb_khb").toString(),
            "本公司 " + kReturn + " 贰拾元整");
  EXPECT_EQ(At("select ddbh from tb_mxb").toString(), kReturn);
  // Printing a return leaves the status of its header and lines alone.
  EXPECT_EQ(At("select count(*) from dd_ckhzbth where ddzt='已打印'").toInt(), 0);
  EXPECT_EQ(At("select count(*) from dd_ckmxbth where ddzt='已打印'").toInt(), 0);
}

TEST_F(OutboundReturnWindowTest, TheEditorKeepsTheOutboundEnterStepsAndNumericFields) {
  TFormxzckth editor;
  editor.ini->click();
  editor.show();
  // Keyboard focus is given only inside the active window; without this, focusWidget would not
  // follow setFocus.
  QApplication::setActiveWindow(&editor);
  // Each pair is the field Enter is pressed in and the field it must lead to. Edit1 is a
  // composite, so its inner edit is the one that takes the focus.
  for (const auto& [from, to] : {std::pair<QWidget*, QWidget*>{editor.Edit1->Edit(), editor.Edit21},
                                 {editor.Edit5, editor.Edit19},
                                 {editor.Edit12, editor.Edit13}}) {
    from->setFocus();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // Sent to the widget that really holds the focus, so a field that did not take it would show
    // up in the check.
    QApplication::sendEvent(QApplication::focusWidget(), &key);
    EXPECT_EQ(QApplication::focusWidget(), to) << from->metaObject()->className();
  }
  editor.Edit12->clear();
  editor.Edit12->setFocus();
  // The letter is swallowed while digits and the point pass, so 2, x, point, 5 leave "2.5".
  for (const auto& [key, text] :
       {std::pair{Qt::Key_2, "2"}, {Qt::Key_X, "x"}, {Qt::Key_Period, "."}, {Qt::Key_5, "5"}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor.Edit12, &press);
  }
  EXPECT_EQ(editor.Edit12->text(), "2.5");
}

TEST_F(OutboundReturnWindowTest, NextStopsAtTheFirstNumberOfTodayWithoutStoredLines) {
  const QString stem = "CT" + QDate::currentDate().toString("yyMMdd");
  // Leaves a gap at 0002 with a later return behind it.
  for (const char* serial : {"0001", "0003"}) {
    Db().Execute("insert into dd_ckhzbth(xsdh,khmc) values(:n,'北京销售')", {{"n", stem + serial}});
    Db().Execute("insert into dd_ckmxbth(xsdh,spbh,sl) values(:n,'A',1)", {{"n", stem + serial}});
  }
  TFormxzckth editor;
  editor.LoadStored(stem + "0001");
  // Next tries 0002, finds no lines and stops there without looking on to 0003. The editor then
  // starts a new return after the highest number, 0004, and does not fill the gap.
  editor.BitBtn17Click();  // 0002 is a gap
  EXPECT_EQ(dialogs_.LastText(), "已经是今天最后一张了！");
  EXPECT_EQ(editor.Edit2->text(), stem + "0004");
}

TEST_F(OutboundReturnWindowTest, TheListFindsOpensAndDeletesReturns) {
  SaveFirstReturn();
  // Dated today, so that it falls in the period the list opens on.
  Db().Execute("update dd_ckhzbth set drq=:d", {{"d", QDate::currentDate()}});
  std::unique_ptr<QWidget> window(FindWindowKind("N18")->create());
  auto* list = qobject_cast<TFormckthgl*>(window.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "出库退货管理");
  EXPECT_EQ(list->Combo("ComboBox1"), nullptr);  // no status filter
  list->FormShow();
  ASSERT_EQ(list->List().RecordCount(), 1);
  EXPECT_EQ(list->sb1->PanelText(1), "2");
  // The customer's phone begins with 010, so a search that included the phone would find this
  // return.
  list->Edit4->setText("010");  // the phone is not searched
  list->spSkinButton5Click();
  EXPECT_EQ(list->List().RecordCount(), 0);
  // Cleared because the filters apply together; part of the number is then enough to find the
  // return.
  list->Edit4->clear();
  list->Field("Edit1")->setText("0001");
  list->spSkinButton5Click();
  ASSERT_EQ(list->List().RecordCount(), 1);

  dialogs_.OnExec([](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzckth*>(d);
    EXPECT_NE(editor, nullptr);
    if (!editor) return 0;
    EXPECT_EQ(editor->Edit2->text(), kReturn);
    EXPECT_EQ(editor->Edit9->text(), kNote);
    // One line, as B was dropped before the save.
    EXPECT_EQ(editor->GridData().RecordCount(), 1);
    return 0;
  });
  list->spSkinButton6Click();
  // Closing the editor without a save leaves the list on the same return.
  EXPECT_EQ(list->CurrentNumber(), kReturn);

  dialogs_.AnswerQuestion(true);
  list->spSkinButton1Click();
  EXPECT_EQ(dialogs_.Boxes().back().text, "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(Count("dd_ckhzbth"), 0);
  // Deleting from the list has the same effect as the direct delete: stock back to 5, the note's
  // figures to zero and the order to 82.
  EXPECT_EQ(Stock("A"), 5);
  EXPECT_EQ(NoteFigures(), "A:0.0/0.0,B:0.0/0.0|0.0/0.0/0.0");
  EXPECT_EQ(Shipped(), 82);
  EXPECT_EQ(list->List().RecordCount(), 0);
  EXPECT_TRUE(dialogs_.AllUsed());
}

}  // namespace
