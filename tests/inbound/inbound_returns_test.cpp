// Inbound returns: the save and delete that keep the returned inbound note's
// figures derived from its stored return, the one-return rule, the picker,
// the editor's source pick, print, and the return list.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "InboundFixture.h"
#include "app/WindowCatalogue.h"
#include "documents/DocDelete.h"
#include "documents/DocPrint.h"
#include "documents/DocReturns.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocPickForm.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "inbound/ui/InboundLists.h"
#include "inbound/ui/dcrkxx.h"
#include "inbound/ui/rkthgl.h"
#include "inbound/ui/xzrkth.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"

namespace {

const QString kNote = QStringLiteral("RK2401150001");
const QString kReturn = QStringLiteral("JT2401150001");

// Each test starts with one stored inbound note and no return. A return is made in steps: Pick
// fills the scratch table from the note, the test edits those scratch lines, and SaveReturn stores
// them. NoteFigures then shows what the save wrote back onto the note.
class InboundReturnTest : public InboundFixture {
 protected:
  void SetUp() override {
    InboundFixture::SetUp();
    AppGlobal->str_savedy = "否";
    // RK…1: A 10 @ 2 and B 1 @ 10 from purchase order CG1.
    AddPurchaseOrder("CG1", {{"A", 10, 2, 0}, {"B", 1, 10, 0}});
    // Receives the whole order, which leaves A at 20, B at 11 and C at its initial 10. The later
    // stock checks count from these.
    SaveNote(kNote, {{"A", 10, 2}, {"B", 1, 10}});
  }
  void SaveNote(const QString& number,
                const std::vector<std::tuple<QString, double, double>>& lines) {
    ScratchLines(InboundKind(), Db()).Clear();
    for (const auto& [code, qty, price] : lines) AddScratch(number, "CG1", code, qty, price);
    PrintContext printed;
    ASSERT_TRUE(
        DocSave(InboundKind(), Db(), *AppGlobal).Save(Header(number, "CG1"), "张三", printed));
  }
  // A handle on the return's scratch lines, which live in a table of their own, apart from those
  // of the inbound notes.
  ScratchLines Returned() { return ScratchLines(InboundReturnKind(), Db()); }
  // The note's lines, all ticked, as the picker hands them over.
  DocHeader Pick(const QString& note = kNote, const QString& number = kReturn) {
    // Ticks the lines directly in the table, as only ticked lines are taken. Nothing is stored as
    // a return yet; the result is the header, and the lines wait in the scratch table.
    Db().Execute("update dd_rkmxb set sfxz=1 where ddbh=:n", {{"n", note}});
    Query lines(&Db());
    lines.SetSQL("select * from dd_rkmxb where ddbh=:n order by iid");
    lines.SetParam("n", note);
    lines.Open();
    return TakeReturnedLines(Db(), InboundReturnKind(), lines, note, number);
  }
  // A refused save arrives as a Refusal exception and passes through to the caller. The document
  // kind is checked only when the save went through.
  bool SaveReturn(const DocHeader& h) {
    PrintContext printed;
    const bool saved = DocSave(InboundReturnKind(), Db(), *AppGlobal).Save(h, "张三", printed);
    if (saved) {
      EXPECT_EQ(printed.kind, dkReturn);
    }
    return saved;
  }
  // Changes the quantity alone and leaves the line's je at its old value. The figures expected
  // after a save, such as 3 @ 2 = 6, therefore show that the save works the amount out anew.
  void SetReturned(const QString& goods, double qty) {
    Db().Execute("update dd_rkmxblsth set sl=:q where spbh=:c", {{"q", qty}, {"c", goods}});
  }
  // thsl/thje of the note's lines, then of its header.
  QString NoteFigures(const QString& note = kNote) {
    // Gives text such as "A:3.0/6.0,B:0.0/0.0|3.0/6.0": quantity/amount per line, then the header
    // after the bar. The inner select puts the lines in iid order before they are joined. A null
    // reads as 0 and a stored real zero as 0.0, so the text tells a figure written back from one
    // never set.
    return Scalar(
               "select group_concat(spbh||':'||ifnull(thsl,0)||'/'||ifnull(thje,0)) from "
               "(select * from dd_rkmxb where ddbh=:n order by iid)",
               {{"n", note}})
               .toString() +
           "|" +
           Scalar("select ifnull(thsl,0)||'/'||ifnull(thje,0) from dd_rkhzb where ddbh=:n",
                  {{"n", note}})
               .toString();
  }
  // The acceptance's first save: A 3 @ 2 against RK…1, B dropped.
  void SaveFirstReturn() {
    Pick();
    SetReturned("A", 3);
    Db().Execute("update dd_rkmxblsth set bzsm='坏了' where spbh='A'");
    Db().Execute("delete from dd_rkmxblsth where spbh='B'");
    ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  }
};

TEST_F(InboundReturnTest, ThePickTakesTheTickedLinesAsTheyWereReceived) {
  // The comparison yields 1 for A and 0 for B. The query below still returns both lines, so
  // leaving B out is the work of TakeReturnedLines.
  Db().Execute("update dd_rkmxb set sfxz=(spbh='A')");
  Query lines(&Db());
  lines.SetSQL("select * from dd_rkmxb where ddbh=:n order by iid");
  lines.SetParam("n", kNote);
  lines.Open();
  const DocHeader h = TakeReturnedLines(Db(), InboundReturnKind(), lines, kNote, kReturn);
  EXPECT_EQ(h.number, kReturn);
  EXPECT_EQ(h.source, kNote);
  // The return is dated today, not with the note's own 2024-01-15, while supplier and contract are
  // taken over from the note.
  EXPECT_EQ(h.date, DateText(QDate::currentDate()));
  EXPECT_EQ(h.partyCode, "20001");
  EXPECT_EQ(h.contract, "HT-CG");
  // On a return line cgdh names the inbound note and ddbh the return itself. Quantity, price and
  // amount are those received, and the status starts as not printed.
  EXPECT_EQ(Scalar("select group_concat(spbh||':'||sl||'@'||dj||'='||je||' '||cgdh||' '||ddbh||' '"
                   "||ddzt) from dd_rkmxblsth")
                .toString(),
            "A:10.0@2.0=20.0 " + kNote + " " + kReturn + " 未打印");
}

TEST_F(InboundReturnTest, SaveTakesStockOutAndRecordsTheReturnOnTheNote) {
  // Kept for comparison further down: returning goods to the supplier must not reopen the purchase
  // order.
  const auto progress = Progress("CG1", "A");
  SaveFirstReturn();
  EXPECT_EQ(Stock("A"), 17);  // 10 + 10 received - 3
  EXPECT_EQ(NoteFigures(), "A:3.0/6.0,B:0.0/0.0|3.0/6.0");
  EXPECT_EQ(Scalar("select cgdh||' '||sl||' '||je from dd_rkhzbth").toString(), kNote + " 3.0 6.0");
  EXPECT_EQ(Scalar("select bzsm from dd_rkmxbth").toString(), "坏了");  // the line keeps its remark

  // Re-saved with 2: 3 back, 2 out.
  Returned().Reload(kReturn);
  // Reload brought the stored line back into the scratch table. The save first undoes the old
  // quantity, 17 + 3 - 2 = 18, and the note's figures are replaced by 2/4, not added up to 5/10.
  SetReturned("A", 2);
  ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  EXPECT_EQ(Stock("A"), 18);
  EXPECT_EQ(NoteFigures(), "A:2.0/4.0,B:0.0/0.0|2.0/4.0");
  EXPECT_EQ(Progress("CG1", "A"), progress);
  EXPECT_EQ(Scalar("select bzsm from dd_rkmxbth").toString(), "坏了");

  // Picking the note again, from any return, changes nothing.
  Returned().Clear();
  // The pick must throw; getting past it is the failure. The scratch table was emptied just
  // before, so a count of 0 proves that no line was taken ahead of the refusal.
  try {
    Pick(kNote, "JT2401150002");
    ADD_FAILURE() << "picked twice";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message(), "此入库单存在退货单，请直接在以前退货单里修改！");
  }
  EXPECT_EQ(Returned().Count(), 0);

  // ...and so does saving a second return of it.
  Db().Execute(
      "insert into dd_rkmxblsth(ddbh,cgdh,spbh,spmc,sl,dj,je) "
      "values('JT2401150002',:n,'A','名',1,2,2)",
      {{"n", kNote}});
  // The lines were inserted by hand to get round the picker, so here the save itself has to
  // enforce one return per note. Stock and figures must be as before the attempt.
  try {
    SaveReturn(Header("JT2401150002", kNote));
    ADD_FAILURE() << "saved";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message(), "此入库单存在退货单，请直接在以前退货单里修改！");
  }
  EXPECT_EQ(Stock("A"), 18);
  EXPECT_EQ(NoteFigures(), "A:2.0/4.0,B:0.0/0.0|2.0/4.0");
}

TEST_F(InboundReturnTest, DroppedGoodsAndAMoveToAnotherNoteLeaveNothingStale) {
  Pick();
  SetReturned("A", 3);
  ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  // A is 3 @ 2 = 6 and B is still returned in full, 1 @ 10, so the header holds 4 and 16.
  EXPECT_EQ(NoteFigures(), "A:3.0/6.0,B:1.0/10.0|4.0/16.0");

  Returned().Reload(kReturn);
  Db().Execute("delete from dd_rkmxblsth where spbh='B'");
  ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  EXPECT_EQ(NoteFigures(), "A:3.0/6.0,B:0.0/0.0|3.0/6.0");

  const QString other = "RK2401150002";
  SaveNote(other, {{"B", 4, 10}});
  // Reuses the number of the stored return, so saving it moves that return from the first note to
  // the other one. The first note must then lose its figures and the second gain them.
  Pick(other, kReturn);
  SetReturned("B", 1);
  ASSERT_TRUE(SaveReturn(Header(kReturn, other)));
  EXPECT_EQ(NoteFigures(), "A:0.0/0.0,B:0.0/0.0|0.0/0.0");  // written back as 0
  EXPECT_EQ(NoteFigures(other), "B:1.0/10.0|1.0/10.0");
  // The 3 of A come back with the move: 10 + 10 received and nothing returned any more.
  EXPECT_EQ(Stock("A"), 20);
  EXPECT_EQ(Stock("B"), 14);  // 10 + 1 + 4 - 1
}

TEST_F(InboundReturnTest, AReturnWithoutANoteOnlyMovesTheStock) {
  // The line has no cgdh and the header below no source, so there is no note to write figures to.
  // Only C's stock changes, 10 - 4 = 6.
  Db().Execute("insert into dd_rkmxblsth(ddbh,spbh,spmc,sl,dj,je) values(:n,'C','垫片',4,1,4)",
               {{"n", kReturn}});
  const QString before = NoteFigures();
  ASSERT_TRUE(SaveReturn(Header(kReturn)));
  EXPECT_EQ(Stock("C"), 6);
  EXPECT_EQ(NoteFigures(), before);
  // Accepts null and empty text alike as "no note".
  EXPECT_EQ(Scalar("select ifnull(cgdh,'') from dd_rkhzbth").toString(), "");
  EXPECT_EQ(Scalar("select ifnull(cgdh,'') from dd_rkmxbth").toString(), "");
}

TEST_F(InboundReturnTest, OneGoodsOnTwoReturnLinesIsSummedOntoTheNoteAndKeptByItsReSave) {
  Db().Execute(
      "insert into dd_rkmxblsth(ddbh,cgdh,spbh,spmc,sl,dj,je) values"
      "(:r,:n,'A','名',2,2,0),(:r,:n,'A','名',3,3,0)",
      {{"r", kReturn}, {"n", kNote}});
  // Both lines were inserted with je 0, so the amounts 2 x 2 = 4 and 3 x 3 = 9 come from the save.
  ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  // 5 at the return's average price (4 + 9) / 5: the note agrees with the return's header.
  EXPECT_EQ(NoteFigures(), "A:5.0/13.0,B:0.0/0.0|5.0/13.0");
  EXPECT_EQ(Scalar("select sl||'/'||je from dd_rkhzbth").toString(), "5.0/13.0");

  // The note saved again keeps what its return gives back.
  ScratchLines(InboundKind(), Db()).Reload(kNote);
  PrintContext printed;
  // Saving the note again must not wipe thsl and thje, which belong to its return and are not
  // among the lines being edited.
  ASSERT_TRUE(DocSave(InboundKind(), Db(), *AppGlobal).Save(Header(kNote, "CG1"), "张三", printed));
  EXPECT_EQ(NoteFigures(), "A:5.0/13.0,B:0.0/0.0|5.0/13.0");
}

TEST_F(InboundReturnTest, DeleteGivesTheStockBackAndClearsTheWholeNote) {
  Pick();
  SetReturned("A", 3);
  ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  const auto progress = Progress("CG1", "A");
  DeleteDocument(Db(), InboundReturnDeletion(), kReturn);
  // The return took A to 17 and B to 10; deleting it restores 20 and 11. B was never edited after
  // the pick, so its whole quantity went out and comes back.
  EXPECT_EQ(Stock("A"), 20);
  EXPECT_EQ(Stock("B"), 11);
  EXPECT_EQ(NoteFigures(), "A:0.0/0.0,B:0.0/0.0|0.0/0.0");
  EXPECT_EQ(Count("dd_rkhzbth"), 0);
  EXPECT_EQ(Count("dd_rkmxbth"), 0);
  EXPECT_EQ(Progress("CG1", "A"), progress);

  // A note that is gone: the stock still comes back, and may have gone below 0.
  Db().Execute("update dd_kcb set kcsl=0 where spbh='A'");
  Pick();
  // All 10 of A are returned from a stock of 0, which takes it to -10. The delete below adds the
  // 10 again and ends at 0, although the note no longer exists.
  ASSERT_TRUE(SaveReturn(Header(kReturn, kNote)));
  Db().Execute("delete from dd_rkhzb");
  Db().Execute("delete from dd_rkmxb");
  DeleteDocument(Db(), InboundReturnDeletion(), kReturn);
  EXPECT_EQ(Stock("A"), 0);
}

// --- the windows --------------------------------------------------------------------

class InboundReturnWindowTest : public InboundReturnTest {
 protected:
  void SetUp() override {
    InboundReturnTest::SetUp();
    RegisterWindows();
    WriteMissingTemplates(Folder() + "report");
    // The note was saved with the fixture's 2024 date, which would fall outside the picker's
    // fifteen days.
    Db().Execute("update dd_rkhzb set drq=:d", {{"d", QDate::currentDate()}});
  }
  // Undoes the registration before the base class takes its own set-up down, so no window kinds
  // carry over into the next test.
  void TearDown() override {
    ClearWindowRegistry();
    InboundReturnTest::TearDown();
  }
  // Chooses the first listed note in the picker the editor opens.
  void ChooseInPicker() { ChooseFirstInPicker<TFormdcrkxx>(dialogs_, "入库信息查询"); }
};

TEST_F(InboundReturnWindowTest, ThePickerListsTheLastFifteenDaysAndLooksSuppliersUpByPrefix) {
  SaveNote("RK2401150002", {{"C", 1, 1}});
  Db().Execute("update dd_rkhzb set drq=:d where ddbh='RK2401150002'",
               {{"d", QDate::currentDate().addDays(-16)}});
  // Lies exactly 15 days back and is still listed, while the note of 16 days back is not. Together
  // they pin down the edge of the range.
  SaveNote("RK2401150003", {{"C", 1, 1}});
  Db().Execute("update dd_rkhzb set drq=:d,khmc='华强电子',khbh='20002' where ddbh='RK2401150003'",
               {{"d", QDate::currentDate().addDays(-15)}});
  TFormdcrkxx picker;
  // Field answers null for an edit this picker does not have.
  EXPECT_EQ(picker.Field("Edit6"), nullptr);  // no contract filter
  picker.FormShow();
  ASSERT_EQ(picker.Headers().RecordCount(), 2);
  EXPECT_EQ(picker.ChosenNumber(), kNote);
  EXPECT_EQ(picker.Lines().RecordCount(), 2);
  EXPECT_EQ(
      Scalar("select count(*) from dd_rkmxb where ddbh=:n and sfxz=1", {{"n", kNote}}).toInt(), 2);

  // A start of the name or the initials is replaced by the supplier's code. 五金 stands in the
  // middle of 强力五金, so the lookup finds nothing and leaves the text alone.
  for (const auto& [typed, code] :
       {std::pair{"华强", "20002"}, {"qlwj", "20001"}, {"五金", "五金"}}) {
    picker.Edit4->setText(typed);
    picker.BitBtn6Click();
    EXPECT_EQ(picker.Edit4->text(), code) << typed;
  }
  // Edit4 still holds 五金 from the last case. The list filter does match inside the name and keeps
  // one of the two notes.
  picker.BitBtn1Click();  // the name by substring
  EXPECT_EQ(picker.Headers().RecordCount(), 1);
}

TEST_F(InboundReturnWindowTest, TheEditorPicksANoteOnceAndSavesTheReturn) {
  TFormxzrkth editor;
  // Clicking ini starts a new return, which gives it a number made of JT and today's date.
  editor.ini->click();
  EXPECT_EQ(editor.windowTitle(), "入库退货管理");
  EXPECT_EQ(Formxzrkth, &editor);
  const QString number = editor.Edit2->text();
  EXPECT_TRUE(number.startsWith("JT" + QDate::currentDate().toString("yyMMdd")));
  EXPECT_EQ(editor.BitBtn14->text(), "直接选择入库单");
  // Asked relative to the editor, because the editor is never shown here and isVisible would be
  // false for every widget in it.
  for (QWidget* hidden :
       {static_cast<QWidget*>(editor.BitBtn7), static_cast<QWidget*>(editor.BitBtn15)})
    EXPECT_FALSE(hidden->isVisibleTo(&editor));
  for (QAction* entry : {editor.N1, editor.Excel1, editor.N4}) EXPECT_FALSE(entry->isVisible());

  // The choice has to be prepared before the click, since BitBtn14Click opens the picker and waits
  // for it.
  ChooseInPicker();
  editor.BitBtn14Click();
  EXPECT_EQ(editor.Edit9->text(), kNote);
  // The pick fills in the note and its lines but keeps the number the return already had.
  EXPECT_EQ(editor.Edit2->text(), number);
  EXPECT_EQ(editor.Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(editor.GridData().RecordCount(), 2);
  EXPECT_EQ(Scalar("select sl||'/'||dj||'/'||je||' '||cgdh||' '||ddbh from dd_rkmxblsth "
                   "where spbh='A'")
                .toString(),
            "10.0/2.0/20.0 " + kNote + " " + number);
  SetReturned("A", 3);
  Db().Execute("delete from dd_rkmxblsth where spbh='B'");
  // The scratch table was changed behind the editor's back, so the grid has to read it again
  // before the save.
  editor.ShowLines();
  editor.BitBtn6Click();
  EXPECT_EQ(NoteFigures(), "A:3.0/6.0,B:0.0/0.0|3.0/6.0");
  EXPECT_EQ(Stock("A"), 17);
  EXPECT_NE(editor.Edit2->text(), number);  // a fresh return

  // The same note a second time. In the window the refusal shows as a message box instead of an
  // exception, and the new return stays empty.
  ChooseInPicker();
  editor.BitBtn14Click();
  EXPECT_EQ(dialogs_.LastText(), "此入库单存在退货单，请直接在以前退货单里修改！");
  EXPECT_EQ(editor.GridData().RecordCount(), 0);
  EXPECT_EQ(editor.Edit9->text(), "");
  EXPECT_TRUE(dialogs_.AllUsed());
}

// The file name follows from two settings: 否 adds a w, and paper 1 or 2 adds its digit while 3
// adds none. So 是 with 2 gives sdgrk2t.rmf and 否 with 3 gives sdgrkwt.rmf.
TEST_F(InboundReturnWindowTest, ThePrintChoosesOneOfSixTemplatesAndMarksNothing) {
  struct Case {
    const char *codes, *paper, *file;
  } cases[] = {{"是", "3", "sdgrkt.rmf"},   {"是", "2", "sdgrk2t.rmf"},
               {"是", "1", "sdgrk1t.rmf"},  {"否", "3", "sdgrkwt.rmf"},
               {"否", "2", "sdgrk2wt.rmf"}, {"否", "1", "sdgrk1wt.rmf"}};
  const QStringList shipped = DefaultTemplateNames();
  for (const Case& c : cases) {
    AppGlobal->strdyspbh = c.codes;
    AppGlobal->strdyxz = c.paper;
    const QString file = DocPrint(InboundReturnKind(), Db(), *AppGlobal).TemplateFile();
    EXPECT_EQ(file, QString(c.file)) << c.codes << c.paper;
    // A name alone is not enough: the template must also be among those the program writes out.
    EXPECT_TRUE(shipped.contains(file)) << c.file;
  }

  AppGlobal->strdyspbh = "否";
  AppGlobal->strdyxz = "2";
  SaveFirstReturn();
  TFormxzrkth editor;
  editor.LoadStored(kReturn);
  const QString pdf = Folder() + "print.pdf";
  // The print dialog's answer is set before the click that opens it, and sends the output to a
  // file in the test folder.
  dialogs_.AnswerPrintDialog(pdf);
  editor.prt->click();
  EXPECT_TRUE(editor.rmkdst.FileName().endsWith("report/sdgrk2wt.rmf"));
  EXPECT_EQ(PrintDocKind, dkReturn);
  // The return is 3 @ 2, so its total of 6 reads 陆元整.
  EXPECT_EQ(Scalar("select ddbh||' '||jedx from tb_khb").toString(), kReturn + " 陆元整");
  // The printed line carries the number of the inbound note it returns from, not the return's own.
  EXPECT_EQ(Scalar("select ddbh from tb_mxb").toString(), kNote);
  // Printing a return leaves the status of its header and its lines untouched.
  EXPECT_EQ(Scalar("select count(*) from dd_rkhzbth where ddzt='已打印'").toInt(), 0);
  EXPECT_EQ(Scalar("select count(*) from dd_rkmxbth where ddzt='已打印'").toInt(), 0);
}

TEST_F(InboundReturnWindowTest, TheListFindsOpensAndDeletesReturns) {
  SaveFirstReturn();
  Db().Execute("update dd_rkhzbth set drq=:d", {{"d", QDate::currentDate()}});
  // Creates the window through the registry entry N17, which also checks that the entry leads to
  // the return list. The unique_ptr owns the window; list only points into it.
  std::unique_ptr<QWidget> window(FindWindowKind("N17")->create());
  auto* list = qobject_cast<TFormrkthgl*>(window.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "入库退货管理");
  EXPECT_EQ(list->Combo("ComboBox1"), nullptr);  // no status filter
  list->FormShow();
  ASSERT_EQ(list->List().RecordCount(), 1);
  // The returned quantity: one return of 3, with an amount of 6.
  EXPECT_EQ(list->sb1->PanelText(1), "3");
  struct Case {
    const char *party, *number;
    int listed;
  } cases[] = {{"五金", "", 1}, {"ql", "", 1},   {"wj", "", 0},
               {"010", "", 0},  {"", "0001", 1}, {"", "9", 0}};
  // The party matches anywhere in the name but only from the start of the initials, so ql finds
  // 强力五金 and wj does not. The phone number is not searched. The return number matches by a part of
  // it, as 0001 in JT2401150001.
  for (const Case& c : cases) {
    list->Edit4->setText(c.party);
    list->Field("Edit1")->setText(c.number);
    list->spSkinButton5Click();
    EXPECT_EQ(list->List().RecordCount(), c.listed) << c.party << "/" << c.number;
  }
  // The last case left the list empty. The filters are cleared so that there is a current return
  // to open and delete.
  list->Edit4->clear();
  list->Field("Edit1")->clear();
  list->spSkinButton5Click();

  dialogs_.OnExec([](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzrkth*>(d);
    EXPECT_NE(editor, nullptr);
    // EXPECT_NE does not stop the handler, so a wrong dialog has to be left here before editor is
    // used.
    if (!editor) return 0;
    EXPECT_EQ(editor->Edit2->text(), kReturn);
    EXPECT_EQ(editor->Edit9->text(), kNote);
    EXPECT_EQ(editor->GridData().RecordCount(), 1);
    return 0;
  });
  list->spSkinButton6Click();
  // After the editor closes, the list still stands on the same return, which is the one the delete
  // below acts on.
  EXPECT_EQ(list->CurrentNumber(), kReturn);

  const auto progress = Progress("CG1", "A");
  dialogs_.AnswerQuestion(true);
  list->spSkinButton1Click();
  EXPECT_EQ(dialogs_.Boxes().back().text, "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(Count("dd_rkhzbth"), 0);
  // The 3 returned pieces come back, 17 + 3, and the note's figures go to zero, while the purchase
  // order's progress stays as it was.
  EXPECT_EQ(Stock("A"), 20);
  EXPECT_EQ(NoteFigures(), "A:0.0/0.0,B:0.0/0.0|0.0/0.0");
  EXPECT_EQ(Progress("CG1", "A"), progress);
  EXPECT_EQ(list->List().RecordCount(), 0);
  EXPECT_TRUE(dialogs_.AllUsed());
}

}  // namespace
