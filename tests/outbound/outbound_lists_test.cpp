// The outbound list, batch window and picker on the families, and the
// outbound delete that gives the stock back and re-derives the order.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include "OutboundFixture.h"
#include "app/WindowCatalogue.h"
#include "documents/DocDelete.h"
#include "documents/ScratchLines.h"
#include "documents/ui/DocEditorRun.h"
#include "outbound/OutboundKind.h"
#include "outbound/ui/OutboundLists.h"
#include "outbound/ui/ckdztcx.h"
#include "outbound/ui/ckgl.h"
#include "outbound/ui/dcckxx.h"
#include "outbound/ui/xzgk.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/xzddwj.h"
#include "shell/common/ui/ztts.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"

namespace {

// Dates count back from today because the windows open on a period that ends today; fixed dates
// would fall out of it.
QDate Ago(int days) { return QDate::currentDate().addDays(-days); }
QString Day(int days) { return Ago(days).toString("yyyy-MM-dd"); }

// Adds to the fixture the print settings, a one-call way to store a note, and readers for the
// order and table figures that a delete must move or leave alone.
class OutboundListsTest : public OutboundFixture {
 protected:
  void SetUp() override {
    OutboundFixture::SetUp();
    AppGlobal->str_savedy = "否";
    // Lines per printed group: with 5, the batch test's seven-line note splits into 5 + 2.
    AppGlobal->strdyhs = "5";
  }
  // Saves a note through the family save: lines (goods, quantity, price).
  void Note(const QString& number, const QDate& date, const QString& order,
            const std::vector<std::tuple<QString, double, double>>& lines) {
    // The scratch table is emptied on both sides of the save, so lines left by one note cannot
    // join the next. An empty order gives a note that belongs to no order.
    ScratchLines(OutboundKind(), Db()).Clear();
    for (const auto& [code, qty, price] : lines) AddScratch(number, code, qty, price, order);
    DocHeader h = Header(number, order);
    h.date = date.toString("yyyy-MM-dd");
    Save(h);
    ScratchLines(OutboundKind(), Db()).Clear();
  }
  double OrderLine(const char* column, const QString& goods) {
    // The column name is pasted into the text because SQL cannot bind an identifier; the goods
    // code is bound. yjsl is the delivered quantity of order O's line and wjsl what is left: 3
    // delivered of 5 leaves 2.
    return At(QString("select %1 from dd_mxb where ddbh='O' and spbh=:c").arg(column),
              {{"c", goods}})
        .toDouble();
  }
  QString Figures() {
    QStringList all;
    // One string over stock, order lines, order amounts, notes and attachments, taken before and
    // after an action that must change nothing. No row order is requested, so compare it with
    // another result of this method and not with a literal.
    for (const char* sql : {"select group_concat(spbh||':'||kcsl) from dd_kcb",
                            "select group_concat(ddbh||spbh||':'||yjsl||'/'||wjsl) from dd_mxb",
                            "select group_concat(ddbh||':'||fhje) from dd_hzb",
                            "select group_concat(xsdh) from dd_ckhzb",
                            "select count(*) from dd_ckmxb", "select count(*) from dd_ckwjb"})
      all << At(sql).toString();
    return all.join('|');
  }
  int CountWhere(const QString& table, const QString& column, const QString& value) {
    return At(QString("select count(*) from %1 where %2=:v").arg(table, column), {{"v", value}})
        .toInt();
  }
  void Attach(const QString& number) {
    // Stores the attachment row alone; no file is written at the path it names.
    Db().Execute(
        "insert into dd_ckwjb(xsdh,wjmc,wjpath,czy,drq) values(:n,'f',:p,'张三','2024-01-15')",
        {{"n", number}, {"p", Folder() + "path/" + number + "/f.txt"}});
  }
};

// --- the delete -------------------------------------------------------------------

TEST_F(OutboundListsTest, DeleteGivesTheStockBackAndDerivesTheOrderFromTheNotesLeft) {
  Note("CK1", Ago(0), "O", {{"A", 2, 10}, {"B", 1, 4}});
  Note("CK2", Ago(0), "O", {{"A", 3, 10}});
  Attach("CK1");
  // 10 in stock less 2 and 3 leaves 5; the shipped amount is 2 x 10 + 1 x 4 + 3 x 10 = 54.
  ASSERT_EQ(Stock("A"), 5);
  ASSERT_EQ(At("select fhje from dd_hzb where ddbh='O'").toDouble(), 54);

  DeleteDocument(Db(), OutboundDeletion(), "CK1");
  // CK1's 2 of A and 1 of B come back. The order's figures now rest on CK2 alone: A 3 delivered
  // and 2 left, 3 x 10 = 30 shipped.
  EXPECT_EQ(Stock("A"), 7);
  EXPECT_EQ(Stock("B"), 10);
  EXPECT_EQ(OrderLine("yjsl", "A"), 3);
  EXPECT_EQ(OrderLine("wjsl", "A"), 2);
  EXPECT_EQ(OrderLine("yjsl", "B"), 0);
  EXPECT_EQ(OrderLine("wjsl", "B"), 8);
  EXPECT_EQ(At("select fhje from dd_hzb where ddbh='O'").toDouble(), 30);
  for (const char* table : {"dd_ckhzb", "dd_ckmxb", "dd_ckwjb"})
    EXPECT_EQ(CountWhere(table, "xsdh", "CK1"), 0) << table;
  EXPECT_EQ(CountWhere("dd_ckmxb", "xsdh", "CK2"), 1);

  // The last note of the order: nothing delivered, nothing shipped.
  DeleteDocument(Db(), OutboundDeletion(), "CK2");
  EXPECT_EQ(Stock("A"), 10);
  EXPECT_EQ(OrderLine("wjsl", "A"), 5);
  EXPECT_EQ(At("select fhje from dd_hzb where ddbh='O'").toDouble(), 0);
}

TEST_F(OutboundListsTest, ANoteThatAReturnNamesIsNotDeleted) {
  Note("CK1", Ago(0), "O", {{"A", 2, 10}});
  Attach("CK1");
  // A return points at its note through ddbh; this one header row, without lines, is enough to
  // block the delete.
  Db().Execute("insert into dd_ckhzbth(xsdh,ddbh) values('CT1','CK1')");
  const QString before = Figures();
  try {
    DeleteDocument(Db(), OutboundDeletion(), "CK1");
    // Reached only when the delete does not throw, so a missing refusal cannot pass unnoticed.
    ADD_FAILURE() << "deleted";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message(), "此出库单存在退货单，请先删除退货单！");
  }
  // The refusal has to come before any write or be rolled back: stock, order, lines and attachment
  // all read as before.
  EXPECT_EQ(Figures(), before);
}

// --- the list ---------------------------------------------------------------------

class OutboundListWindowTest : public OutboundListsTest {
 protected:
  // CK0002 is saved ahead of CK0001, so a list in order of entry would differ from one ordered by
  // number. The dates put two notes inside the fifteen days and one outside.
  void SetUp() override {
    OutboundListsTest::SetUp();
    Note("CK0002", Ago(0), "O", {{"A", 2, 10}, {"B", 1, 4}});  // 24
    Note("CK0001", Ago(3), "", {{"C", 4, 1}});                 // no order, 4
    Note("CK0003", Ago(20), "O", {{"A", 1, 10}});              // before the period
  }
};

TEST_F(OutboundListWindowTest, TheListOpensOnFifteenDaysOrderedByNumberWithItsTotals) {
  // FindWindowKind looks in the registry this call fills; the test empties it again at its end.
  RegisterWindows();
  std::unique_ptr<QWidget> window(FindWindowKind("s_ckdgl")->create());
  auto* list = qobject_cast<TFormckgl*>(window.get());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->windowTitle(), "销售出库单管理(出库单保存后自动减库存)");
  list->FormShow();
  EXPECT_EQ(list->Edit2->text(), Day(15));
  EXPECT_EQ(list->Edit3->text(), Day(0));
  EXPECT_EQ(list->Combo("ComboBox1")->currentText(), "所有");
  EXPECT_EQ(list->Combo("ComboBox3")->currentText(), "所有");
  ASSERT_EQ(list->List().RecordCount(), 2);
  EXPECT_EQ(list->CurrentNumber(), "CK0001");
  // Panel 1 adds up the quantities, 2 + 1 + 4 = 7, and panel 3 the amounts, 24 + 4 = 28; CK0003
  // lies outside the period and counts in neither.
  EXPECT_EQ(list->sb1->PanelText(1), "7");
  EXPECT_EQ(list->sb1->PanelText(3), "28");
  // The line grid follows the current header, here CK0001 with its single line of C.
  EXPECT_EQ(list->Lines().AsString("spbh"), "C");

  // "订单号" finds notes by their order; a note without one only when empty.
  list->Field("Edit1")->setText("O");
  list->spSkinButton5Click();
  // CK0003 names order O too, but the period still applies, so one note is left.
  ASSERT_EQ(list->List().RecordCount(), 1);
  EXPECT_EQ(list->CurrentNumber(), "CK0002");
  EXPECT_EQ(list->sb1->PanelText(3), "24");
  list->Field("Edit1")->setText("X");
  list->spSkinButton5Click();
  EXPECT_EQ(list->List().RecordCount(), 0);
  // An empty result must reset the totals to 0 and not keep those of the previous query.
  EXPECT_EQ(list->sb1->PanelText(1), "0");
  EXPECT_EQ(list->sb1->PanelText(3), "0");
  ClearWindowRegistry();
}

TEST_F(OutboundListWindowTest, EditCopiesTheStoredLinesWithTheirStatusAndRelocates) {
  // Set straight in the stored lines, so that the count inside the editor shows whether the status
  // travels into the scratch copy.
  Db().Execute("update dd_ckmxb set ddzt='已打印' where xsdh='CK0002'");
  TFormckgl list;
  list.FormShow();
  // Row 0 is CK0001, row 1 CK0002.
  list.List().MoveTo(1);
  list.dbgrid3CellClick();  // the row edit returns to is the one clicked
  // The callback stands in for the modal dialog and runs during spSkinButton6Click, so it has to
  // be queued first. Inside it a failed cast returns early, before the null editor is used.
  dialogs_.OnExec([this](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzck*>(d);
    EXPECT_NE(editor, nullptr);
    if (!editor) return 0;
    EXPECT_EQ(editor->Edit2->text(), "CK0002");
    EXPECT_EQ(editor->Edit9->text(), "O");
    EXPECT_EQ(editor->Edit1->text(), Day(0));
    EXPECT_EQ(editor->Edit3->text(), "北京销售");
    EXPECT_EQ(editor->Edit19->text(), "HT-9");
    EXPECT_EQ(editor->GridData().RecordCount(), 2);
    EXPECT_EQ(editor->sb1->PanelText(1), "3");
    EXPECT_EQ(At("select count(*) from dd_ckmxbls where ddzt='已打印'").toInt(), 2);
    editor->Edit20->setText("改过");
    // Saves from within the dialog; the checks after it closes show that the list has read the new
    // remark and is back on the edited row.
    editor->BitBtn6Click();
    return 0;
  });
  list.spSkinButton6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(list.CurrentNumber(), "CK0002");
  EXPECT_EQ(list.List().AsString("bzsm"), "改过");
  EXPECT_EQ(Stock("A"), 7);  // 10 - 2 (this note, saved twice) - 1 (CK0003)
}

TEST_F(OutboundListWindowTest, DeleteAsksRefusesANoteWithAReturnAndKeepsTheFiles) {
  const QString source = Folder() + "回单.txt";
  QFile f(source);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // A real file is needed here because attaching it copies it into the note's folder.
  f.write("signed");
  f.close();
  TFormckgl list;
  list.FormShow();
  list.List().MoveTo(1);  // CK0002
  // The chooser is filled in and accepted by its return value alone; the list then copies the file
  // to path/CK0002 under its own name and stores the row.
  dialogs_.OnExec([&](QDialog* d) {
    auto* chooser = static_cast<TFormxzddwj*>(d);
    EXPECT_EQ(chooser->Label1->text(), "出库单号");
    EXPECT_EQ(chooser->Edit1->text(), "CK0002");
    chooser->epath->setText(source);
    chooser->Edit2->setText("回单");
    return int(TFormxzddwj::mrOk);
  });
  list.spSkinButton10Click();
  const QString copy = Folder() + "path/CK0002/回单.txt";
  ASSERT_EQ(list.Files().RecordCount(), 1);
  EXPECT_EQ(list.Files().AsString("wjpath"), copy);
  EXPECT_EQ(CountWhere("dd_ckwjb", "xsdh", "CK0002"), 1);

  // Answering no must leave the note stored.
  dialogs_.AnswerQuestion(false);
  list.spSkinButton1Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(dialogs_.Boxes().back().caption, "询问");
  EXPECT_EQ(CountWhere("dd_ckhzb", "xsdh", "CK0002"), 1);

  // With a return on the note, answering yes still ends in the refusal: both lines stay and A
  // keeps 10 - 2 - 1 = 7.
  Db().Execute("insert into dd_ckhzbth(xsdh,ddbh) values('CT1','CK0002')");
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  EXPECT_EQ(dialogs_.LastText(), "此出库单存在退货单，请先删除退货单！");
  EXPECT_EQ(CountWhere("dd_ckmxb", "xsdh", "CK0002"), 2);
  EXPECT_EQ(Stock("A"), 7);

  // Once the return is gone the same steps delete the note.
  Db().Execute("delete from dd_ckhzbth");
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  EXPECT_EQ(CountWhere("dd_ckhzb", "xsdh", "CK0002"), 0);
  EXPECT_EQ(CountWhere("dd_ckwjb", "xsdh", "CK0002"), 0);
  // The attachment row goes with the note, but the copied file stays on disk.
  EXPECT_TRUE(QFileInfo(copy).isFile());
  // 7 + 2 = 9 in stock; the 1 still delivered is CK0003's, which lies outside the list's period,
  // so CK0001 is the one row left.
  EXPECT_EQ(Stock("A"), 9);
  EXPECT_EQ(OrderLine("yjsl", "A"), 1);
  EXPECT_EQ(list.List().RecordCount(), 1);
  EXPECT_TRUE(dialogs_.AllUsed());
}

// --- the batch window -------------------------------------------------------------

class OutboundBatchTest : public OutboundListsTest {
 protected:
  void SetUp() override {
    OutboundListsTest::SetUp();
    // The print test needs the report templates in the program folder.
    WriteMissingTemplates(Folder() + "report");
    // The quantity equals the line's position, so a printed row can be traced to its line. A adds
    // up to 28 against a stock of 10, and the save is still expected to succeed.
    std::vector<std::tuple<QString, double, double>> seven, three;
    for (int i = 1; i <= 7; ++i) seven.push_back({"A", double(i), 1});
    for (int i = 1; i <= 3; ++i) three.push_back({"B", double(i), 1});
    Note("CK0001", Ago(1), "O", seven);
    Note("CK0002", Ago(2), "O", three);
    Note("CK0003", Ago(3), "O", {{"C", 1, 1}});
    // Created after the notes are stored, so that FormShow's query finds them.
    batch_ = std::make_unique<TFormckdztcx>();
    batch_->FormShow();
  }
  void Tick(int row) { TickRow(batch_->List(), row); }
  std::unique_ptr<TFormckdztcx> batch_;
};

TEST_F(OutboundBatchTest, QueryClearsTheTicksOfThePeriodAndActionsNeedATick) {
  EXPECT_EQ(batch_->windowTitle(), "出库单批量操作管理");
  EXPECT_EQ(batch_->spSkinButton6, nullptr);  // no delete
  ASSERT_EQ(batch_->List().RecordCount(), 3);
  // Ticks all three notes behind the window's back. The query then lists one of them, yet the
  // ticks of the two it filters out must be cleared as well.
  Db().Execute("update dd_ckhzb set sfxz=1");
  batch_->Field("Edit1")->setText("0002");
  batch_->BitBtn1Click();
  EXPECT_EQ(batch_->List().RecordCount(), 1);
  EXPECT_EQ(At("select count(*) from dd_ckhzb where sfxz=1").toInt(), 0);
  // With no tick left, the status change and the print each answer with the same message and open
  // no dialog.
  batch_->spSkinButton2Click();
  batch_->spSkinButton1Click();
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"至少要钩选一条记录！", "至少要钩选一条记录！"}));
}

TEST_F(OutboundBatchTest, StatusChangeWritesTheTickedNotesAndTheirLinesOnly) {
  Tick(0);
  Tick(1);
  // Types a status that is not taken from the list and confirms through the dialog's own button,
  // whose result is passed on as that of exec.
  dialogs_.OnExec([](QDialog* d) {
    static_cast<TFormztts*>(d)->ComboBox1->setEditText("X");
    static_cast<TFormztts*>(d)->BitBtn1Click();
    return d->result();
  });
  batch_->spSkinButton2Click();
  EXPECT_EQ(dialogs_.LastText(), "变更成功！");
  EXPECT_EQ(At("select group_concat(xsdh) from dd_ckhzb where ddzt='X'").toString(),
            "CK0001,CK0002");
  // 7 lines of CK0001 and 3 of CK0002; the unticked CK0003 keeps its status.
  EXPECT_EQ(At("select count(*) from dd_ckmxb where ddzt='X'").toInt(), 10);
  EXPECT_EQ(At("select ddzt from dd_ckmxb where xsdh='CK0003'").toString(), "未打印");
}

TEST_F(OutboundBatchTest, TwoTickedNotesPrintInGroupsOfTheSettingAndMarkNothing) {
  Tick(0);
  Tick(1);
  dialogs_.OnExec([](QDialog*) { return 0; });  // the preview
  batch_->spSkinButton1Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // No print context is set, so there is no note to mark as printed; the last check of this test
  // confirms that in the table.
  EXPECT_FALSE(batch_->rmkdst.Prepared().context.IsSet());
  // Each group of up to five lines has its own header key: 7 lines give _1 and _2, 3 lines give
  // _1.
  EXPECT_EQ(At("select group_concat(zdjh) from (select zdjh from tb_khb order by zdjh)").toString(),
            "CK0001_1,CK0001_2,CK0002_1");
  // Row numbers run on across the groups of one note, 6 and 7 falling in the second, and start
  // again at 1 with the next note.
  EXPECT_EQ(
      At("select group_concat(ixh) from (select ixh from tb_mxb order by ddbh,ixh)").toString(),
      "1,2,3,4,5,6,7,1,2,3");
  EXPECT_EQ(At("select ddsl from tb_mxb where ddbh='CK0002' and ixh=3").toString(), "3");
  EXPECT_EQ(At("select count(*) from dd_ckhzb where ddzt='已打印'").toInt(), 0);
}

// --- the picker -------------------------------------------------------------------

TEST_F(OutboundListWindowTest, ThePickerTicksEveryLineOfTheNoteItShows) {
  RegisterWindows();
  // Looked up by name, so the windows must be registered first. It is made without a parent, which
  // leaves the unique_ptr as sole owner.
  std::unique_ptr<TDocPickForm> picker(DocPickerOf("dcckxx")(nullptr));
  ASSERT_NE(dynamic_cast<TFormdcckxx*>(picker.get()), nullptr);
  EXPECT_EQ(picker->windowTitle(), "出库信息查询");
  picker->FormShow();
  EXPECT_EQ(picker->Edit2->text(), Day(15));
  EXPECT_EQ(picker->Edit3->text(), Day(0));
  ASSERT_EQ(picker->Headers().RecordCount(), 2);
  EXPECT_EQ(picker->Lines().RecordCount(), 1);
  // Showing the form already ticks the lines of the first note, without a click.
  EXPECT_EQ(At("select count(*) from dd_ckmxb where xsdh='CK0001' and sfxz=1").toInt(), 1);

  // setChecked does not emit clicked, so the handler is called by hand; it clears the ticks of the
  // shown lines.
  picker->cb1->setChecked(false);
  picker->cb1Click();
  EXPECT_EQ(At("select count(*) from dd_ckmxb where sfxz=1").toInt(), 0);

  // Moving to another note and clicking it ticks both its lines and sets the box again, although
  // it was cleared for the note before.
  picker->Headers().MoveTo(1);
  picker->dbgrid3CellClick();
  EXPECT_EQ(picker->Lines().RecordCount(), 2);
  EXPECT_EQ(picker->ChosenNumber(), "CK0002");
  EXPECT_EQ(At("select count(*) from dd_ckmxb where xsdh='CK0002' and sfxz=1").toInt(), 2);
  EXPECT_TRUE(picker->cb1->isChecked());

  picker->BitBtn5->click();
  EXPECT_EQ(picker->result(), TDocPickForm::mrCancel);
  ClearWindowRegistry();
}

}  // namespace
