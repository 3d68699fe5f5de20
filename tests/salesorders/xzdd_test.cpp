/*
 * Drives the order editor through its fields and click handlers and checks the scratch table, the
 * stored order, the status panels and the messages shown. A typical test types the header, adds
 * lines that land in dd_mxbls, and saves with BitBtn6Click, which writes dd_hzb and dd_mxb and
 * moves the form on to a fresh order. Answers to modal dialogs and questions are queued on
 * dialogs_ before the click that opens them. Panel(1) shows the total quantity and Panel(3) the
 * total amount.
 */
#include "salesorders/ui/xzdd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "masterdata/ui/TreePickForm.h"
#include "platform/grid/DBGridEh.h"
#include "platform/program/ProgramFolder.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/rkxg.h"
#include "shell/data/dbware.h"
#include "support/DocFixture.h"
#include "support/EditorFixture.h"
#include "support/TestFiles.h"

namespace {

// The leading :: is required: inside this namespace the one-argument function hides the global
// one, and the two-argument call would not compile without it.
QString TodaysNumber(const char* serial) { return ::TodaysNumber("DD", serial); }

class XzddTest : public EditorFixture<TFormxzdd, DocFixture> {
 protected:
  void BeforeOpening() override {
    // Two names start with 北京 and one does not, so a search for 北京 has two hits and needs the
    // picker, while code 80001 stands for one customer.
    Db().Execute(
        "insert into dd_khmcb(khbh,khmc,lxr,lxdh,khdz,pyzjh) values"
        "('80001','北京销售','王五','010-1234','北京','bjxs'),"
        "('80002','北京物流','孙七','010-5678','通州','bjwl'),"
        "('90001','上海贸易','钱八','021-1','浦东','shmy')");
    // The 单据状态 row belongs to neither pick list, so the counts of 2 and 1 in the first test also
    // show that each list is filtered by bz.
    Db().Execute(
        "insert into dd_fzb(bz,nr) values('付款方式','转账'),('付款方式','现金'),"
        "('送货方式','自提'),('单据状态','已发货')");
    Db().Execute("insert into dd_ywyb(xm) values('赵六'),('周九')");
  }

  // Fills the header of a new order the way an operator types it.
  void TypeHeader() {
    TypeParty("80001");
    form_->Edit19->setText("HT-9");
    form_->ComboBox4->setEditText("赵六");
  }
  // The next modal run is the goods picker: ticks the codes in its list, returns 6.
  void TickInPicker(QStringList codes) {
    // The lambda runs at the next modal run, after this function has returned, so codes is
    // captured by value.
    dialogs_.OnExec([codes](QDialog* d) {
      EXPECT_NE(qobject_cast<TTreePickForm*>(d), nullptr);
      Query& q = qobject_cast<TTreePickForm*>(d)->List();
      for (int r = 0; r < q.RecordCount(); ++r) {
        q.MoveTo(r);
        if (!codes.contains(q.AsString("spbh"))) continue;
        q.Edit();
        q.SetValue("sfxz", true);
        q.Post();
      }
      return 6;
    });
  }
};

TEST_F(XzddTest, NewOrderTakesTheNextNumberOfTodayWithEmptyLinesAndFilledPickLists) {
  // With 0009 and 0010 taken, the next number is 0011: one above the highest, with the carry into
  // the tens handled.
  for (const char* serial : {"0009", "0010"})
    Db().Execute("insert into dd_hzb(ddbh) values(:n)", {{"n", TodaysNumber(serial)}});
  form_->BitBtn4Click();
  EXPECT_EQ(form_->Edit2->text(), TodaysNumber("0011"));
  EXPECT_EQ(form_->Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(form_->GridData().RecordCount(), 0);
  EXPECT_EQ(Panel(1), "0");
  EXPECT_EQ(Panel(3), "0");
  EXPECT_EQ(form_->ComboBox5->count(), 2);
  EXPECT_EQ(form_->ComboBox5->currentText(), "");
  EXPECT_EQ(form_->ComboBox6->count(), 1);
  EXPECT_EQ(form_->ComboBox4->count(), 2);
  EXPECT_EQ(form_->ComboBox3->count(), 1);  // the units in use
  EXPECT_FALSE(form_->Edit57->isVisible());
  EXPECT_EQ(form_->windowTitle(), "编辑订单");
}

TEST_F(XzddTest, AddingALineChecksFiveFieldsInOrder) {
  // The messages stand in the order in which the fields are checked, and none of the refused
  // attempts may leave a scratch line.
  ExpectEntryChecksInOrder({"日期不能为空！", "客户编号不能为空！", "客户名称不能为空！",
                            "商品编号不能为空！", "商品名称不能为空！"});
  EXPECT_EQ(Count("dd_mxbls"), 0);
}

TEST_F(XzddTest, TheSameGoodsTwiceIsOneLineAndTicksAddOneLinePerNewGoods) {
  TypeHeader();
  EXPECT_EQ(form_->Edit3->text(), "北京销售");
  AddLine("A", "2", "1.5");
  AddLine("A", "3", "1.5");
  ASSERT_EQ(Count("dd_mxbls"), 1);
  EXPECT_EQ(At("select ddsl from dd_mxbls").toDouble(), 5);
  EXPECT_EQ(Panel(1), "5");
  EXPECT_EQ(Panel(3), "7.5");  // the merged line's amount: 5 x 1.5

  // A is already in the order, so ticking it neither adds a line nor changes its quantity of 5; B
  // and C come in with quantity 1 at their sales price, which makes three lines.
  TickInPicker({"A", "B", "C"});
  form_->BitBtn15Click();
  EXPECT_EQ(Count("dd_mxbls"), 3);
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='A'").toDouble(), 5);
  EXPECT_EQ(At("select ddje from dd_mxbls where spbh='B'").toDouble(), 3.0);  // 1 x sales price
  EXPECT_EQ(At("select ddsl from dd_mxbls where spbh='C'").toDouble(), 1);

  dialogs_.OnExec([](QDialog*) { return 6; });  // chosen with nothing ticked
  form_->BitBtn15Click();
  EXPECT_EQ(dialogs_.LastText(), "至少要钩先一条记录！");
  EXPECT_EQ(Count("dd_mxbls"), 3);

  // C already has a line, yet a single tick still goes to the entry row, with quantity 1 and price
  // 0.8, and dd_mxbls is not touched.
  TickInPicker({"C"});  // one tick fills the entry row instead
  form_->BitBtn15Click();
  EXPECT_EQ(form_->Edit6->text(), "C");
  EXPECT_EQ(form_->Edit12->text(), "1");
  EXPECT_EQ(form_->Edit13->text(), "0.8");
  EXPECT_EQ(form_->Edit14->text(), "0.8");
}

// A goods code entered again adds to its line's quantity, and the line and
// the totals show at once the price and amount the save stores: the line's
// own price, whatever price the second entry carried.
TEST_F(XzddTest, AMergedLineShowsTheFiguresTheSaveStores) {
  AddGoods("K", "弹簧", 1.0, 12);
  TypeHeader();
  // The second four entries repeat the first four goods, three of them at another price. A becomes
  // 10 + 26 = 36 at 6.25, which is 225; B 18 x 3 = 54; C 9 x 32 = 288, though its second price was
  // 0; K 9 x 12 = 108. The totals are 72 and 675.
  struct Entry {
    const char *code, *qty, *price;
  } entries[] = {{"A", "10", "6.25"}, {"B", "2", "3"},  {"C", "4", "32"}, {"K", "1", "12"},
                 {"A", "26", "1"},    {"B", "16", "9"}, {"C", "5", "0"},  {"K", "8", "12"}};
  for (const Entry& e : entries) AddLine(e.code, e.qty, e.price);
  // A refused entry would show a message, so this stops the test before a missing line distorts
  // the figures.
  ASSERT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('|').toStdString();
  ASSERT_EQ(Count("dd_mxbls"), 4);
  QStringList shown;
  DataSet& grid = form_->GridData();
  for (int r = 0; r < grid.RecordCount(); ++r)
    shown << QStringLiteral("%1 %2 %3 %4")
                 .arg(grid.ValueAt(r, "spbh").toString(), grid.ValueAt(r, "ddsl").toString(),
                      grid.ValueAt(r, "dj").toString(), grid.ValueAt(r, "ddje").toString());
  EXPECT_EQ(shown, QStringList({"A 36 6.25 225", "B 18 3 54", "C 9 32 288", "K 9 12 108"}));
  EXPECT_EQ(Panel(1), "72");
  EXPECT_EQ(Panel(3), "675");

  // Printing follows the save only when this is exactly 是; with 否 no print dialog opens, and none
  // has to be queued.
  AppGlobal->str_savedy = "否";
  // The number has to be read before the save, because afterwards the form shows that of a fresh
  // order.
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  Query stored(&Db());
  // Sorting by spbh gives A, B, C, K, the order in which the goods were first entered, so the
  // stored rows can be compared with the grid as a list.
  stored.SetSQL("select spbh,ddsl,dj,ddje from dd_mxb where ddbh=:n order by spbh");
  stored.SetParam("n", no);
  stored.Open();
  QStringList saved;
  for (stored.First(); !stored.Eof(); stored.Next())
    saved << QStringLiteral("%1 %2 %3 %4")
                 .arg(stored.AsString("spbh"), stored.Value("ddsl").toString(),
                      stored.Value("dj").toString(), stored.Value("ddje").toString());
  EXPECT_EQ(saved, shown);
  EXPECT_EQ(At("select ddje from dd_hzb where ddbh=:n", {{"n", no}}).toDouble(), 675);
}

TEST_F(XzddTest, EntryAmountIsQuantityTimesPrice) {
  // An empty quantity counts as 0. In doubles 0.1 x 3 comes out slightly above 0.3, so the last
  // case checks that the field shows a clean 0.3.
  struct Case {
    const char *qty, *price, *amount;
  } cases[] = {{"2", "0", "0"}, {"2", "1.5", "3"}, {"", "4", "0"}, {"0.1", "3", "0.3"}};
  for (const Case& c : cases) {
    form_->Edit12->setText(c.qty);
    form_->Edit13->setText(c.price);
    EXPECT_EQ(form_->Edit14->text(), c.amount) << c.qty << " x " << c.price;
  }
  // A hand-typed amount that no product gives, so that a recalculation would be noticed.
  form_->Edit14->setText("9");
  form_->Edit12->setText("-");  // not a number yet: the amount stays
  EXPECT_EQ(form_->Edit14->text(), "9");
}

TEST_F(XzddTest, GridPostsTheRoundedAmountAndTheSaveStoresTheProduct) {
  TypeHeader();
  AddLine("A", "1", "0.125");
  EXPECT_EQ(At("select ddje from dd_mxbls").toDouble(), 0.125);  // the entry row's, unrounded
  // Leaving the column rounds the amount half to even, 0.125 to 0.12, in the scratch line and the
  // panel. The save goes back to 1 x 0.125 and stores 0.125 in both line and header.
  form_->DBGrid1ColExit(4);
  EXPECT_EQ(At("select ddje from dd_mxbls").toDouble(), 0.12);
  EXPECT_EQ(Panel(3), "0.12");
  AppGlobal->str_savedy = "否";
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  EXPECT_EQ(At("select ddje from dd_mxb where ddbh=:n", {{"n", no}}).toDouble(), 0.125);
  EXPECT_EQ(At("select ddje from dd_hzb where ddbh=:n", {{"n", no}}).toDouble(), 0.125);
}

TEST_F(XzddTest, GridDateColumnRefusesTextThatIsNoDate) {
  TypeHeader();
  AddLine("A", "1", "2");
  DBGridEh* grid = form_->DBGrid1;
  // Column 7 holds the expected date, yjrq. The cell has to be opened for editing first, since
  // only then does the grid have a TDateEdit child to find.
  const QModelIndex cell = grid->model()->index(0, 7);
  grid->setCurrentIndex(cell);
  grid->edit(cell);
  auto* editor = grid->findChild<TDateEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText("明天");
  // Calling the delegate directly commits the text without relying on focus changes. Refused text
  // leaves yjrq null; a short form such as 2024-3-5 is accepted and stored padded as 2024-03-05.
  grid->itemDelegateForColumn(7)->setModelData(editor, grid->model(), cell);
  EXPECT_EQ(dialogs_.LastText(), "预交日期格式不对");
  EXPECT_TRUE(At("select yjrq from dd_mxbls").isNull());
  editor->setText("2024-3-5");
  grid->itemDelegateForColumn(7)->setModelData(editor, grid->model(), cell);
  EXPECT_EQ(At("select yjrq from dd_mxbls").toString(), "2024-03-05");
}

TEST_F(XzddTest, SaveWritesTheOrderPrintsWhenAskedAndStartsAFreshOrder) {
  TypeHeader();
  AddLine("A", "8", "1.5");
  AddLine("B", "2", "3");
  const QString no = form_->Edit2->text();
  // Both rows must exist before the save, which derives its figures from them: A has 8 - 5 = 3
  // outstanding, and the order of 8 x 1.5 + 2 x 3 = 18 with 10 paid has 8 unpaid.
  Db().Execute("insert into dd_ckmxb(ddbh,xsdh,spbh,sl) values(:n,'CK1','A',5)", {{"n", no}});
  Db().Execute("insert into dd_hkb(zddh,qkdh,hkje) values('CW1',:n,10)", {{"n", no}});
  AppGlobal->strdcjg = "是";
  AppGlobal->str_savedy = "是";
  // Queued before the click, because the save itself opens the print dialog; AllUsed below then
  // proves that it did.
  const QString pdf = AnswerPrintDialog();
  form_->BitBtn6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(At("select yjsl from dd_mxb where spbh='A'").toDouble(), 5);
  EXPECT_EQ(At("select wjsl from dd_mxb where spbh='A'").toDouble(), 3);
  EXPECT_EQ(At("select yfkje from dd_hzb").toDouble(), 10);
  EXPECT_EQ(At("select wfkje from dd_hzb").toDouble(), 8);
  EXPECT_EQ(Count("j_ddb"), 2);
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  // The confirmed print marked the order it printed.
  EXPECT_EQ(At("select ddzt from dd_hzb").toString(), "已打印");
  EXPECT_EQ(At("select count(*) from dd_mxb where ddzt='已打印'").toInt(), 2);
  EXPECT_EQ(PrintDocNo, no);
  // And the editor is on a fresh order.
  EXPECT_NE(form_->Edit2->text(), no);
  EXPECT_EQ(Count("dd_mxbls"), 0);
  EXPECT_EQ(Panel(1), "0");
  EXPECT_EQ(form_->Edit3->text(), "");

  AppGlobal->str_savedy = "是 ";  // not exactly "是": no print
  TypeHeader();
  AddLine("C", "1", "1");
  form_->BitBtn6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  // The second order is stored even though it was not printed.
  EXPECT_EQ(Count("dd_hzb"), 2);
}

TEST_F(XzddTest, PreviewFillsTheBuffersAndUsesTheChosenTemplate) {
  // Five lines to a page put the 11 lines on three pages of 5, 5 and 1, hence three rows in
  // tb_khb. The two settings after it lead to the template sdgdd2w.rmf.
  AppGlobal->strdyhs = "5";
  AppGlobal->strdyspbh = "否";
  AppGlobal->strdyxz = "2";
  TypeHeader();
  for (int i = 0; i < 11; ++i) {
    Db().Execute("insert into dd_spmcb(spbh,spmc,dw,jhdj,xsdj) values(:c,'件',:d,1,2)",
                 {{"c", "G" + QString::number(i)}, {"d", "个"}});
    AddLine("G" + QString::number(i), "2.5", "3");
  }
  EXPECT_TRUE(Preview());
  EXPECT_EQ(Count("tb_khb"), 3);
  EXPECT_EQ(Count("tb_mxb"), 11);
  // The buffer holds text ready to print: the quantity as entered, price and amount with two
  // decimals, 2.5 x 3 giving 7.50.
  EXPECT_EQ(At("select ddsl from tb_mxb where ixh=1").toString(), "2.5");
  EXPECT_EQ(At("select dj from tb_mxb where ixh=1").toString(), "3.00");
  EXPECT_EQ(At("select ddje from tb_mxb where ixh=1").toString(), "7.50");
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdgdd2w.rmf"));
  EXPECT_EQ(At("select count(*) from dd_mxbls where ddzt='未打印'").toInt(), 11);  // only previewed

  // A confirmed print of a stored order marks header, lines and scratch lines.
  AppGlobal->str_savedy = "否";
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  // The save has moved the form to a fresh order, so the stored one is loaded again; only then are
  // there scratch lines for the print to mark along with header and lines.
  form_->LoadStoredOrder(no);
  AnswerPrintDialog();
  form_->prt->click();
  EXPECT_EQ(At("select ddzt from dd_hzb").toString(), "已打印");
  EXPECT_EQ(At("select count(*) from dd_mxb where ddzt='已打印'").toInt(), 11);
  EXPECT_EQ(At("select count(*) from dd_mxbls where ddzt='已打印'").toInt(), 11);
}

TEST_F(XzddTest, NoTemplateForTheLayoutShowsNothing) {
  // No template goes with this layout. The print buffer is still filled with its one page, but
  // neither preview nor designer opens.
  AppGlobal->strdyxz = "4";
  TypeHeader();
  AddLine("A", "1", "1");
  form_->BitBtn5Click();  // no modal run expected
  EXPECT_EQ(Count("tb_khb"), 1);
  form_->BitBtn8Click();  // designs nothing either
}

TEST_F(XzddTest, ATemplateGoneSinceTheLastPreviewIsNamedAndNothingShown) {
  TypeHeader();
  AddLine("A", "1", "1");
  // The first preview has to succeed, so that the form already holds a template name and prepared
  // pages when the file disappears.
  dialogs_.OnExec([](QDialog*) { return 0; });  // the first preview
  form_->BitBtn5Click();
  ASSERT_TRUE(dialogs_.AllUsed());
  const QString file = form_->rmkdst.FileName();
  ASSERT_TRUE(QFile::remove(file));
  form_->BitBtn5Click();  // no modal run expected
  EXPECT_EQ(dialogs_.LastText(), "报表模板不存在：" + QDir::toNativeSeparators(file));
  // The pages of the first preview must not stay behind, or they could be shown or printed in
  // place of the missing report.
  EXPECT_TRUE(form_->rmkdst.Prepared().IsEmpty());
  form_->prt->click();  // no print dialog either
  // One message from the second preview and one from the print button; the first preview showed
  // none.
  EXPECT_EQ(dialogs_.Boxes().size(), 2u);
}

TEST_F(XzddTest, ABadDateInAStoredOrderChangesNothing) {
  TypeHeader();
  AddLine("A", "2", "1");
  AppGlobal->str_savedy = "否";
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  // The save left a fresh order in the form, so the stored one is opened again to be edited.
  form_->LoadStoredOrder(no);
  EXPECT_EQ(form_->Edit2->text(), no);
  EXPECT_EQ(form_->Edit3->text(), "北京销售");
  EXPECT_EQ(Panel(1), "2");
  form_->Edit1->setText("2024-13-01");
  // A changed remark goes along with the impossible month 13: were the header written in part, 改了
  // would turn up in bzsm below.
  form_->Edit20->setText("改了");
  dialogs_.ClearBoxes();
  form_->BitBtn6Click();
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-01"));
  EXPECT_EQ(At("select bzsm from dd_hzb").toString(), "");
  EXPECT_EQ(At("select drq from dd_hzb").toString().left(10), DateText(QDate::currentDate()));
  EXPECT_EQ(form_->Edit2->text(), no);  // the editor keeps the order to mend and save again
  EXPECT_EQ(Count("dd_mxbls"), 1);
}

TEST_F(XzddTest, LineDialogChangesTheCurrentLine) {
  TypeHeader();
  AddLine("A", "2", "1.5");
  dialogs_.OnExec([](QDialog* d) {
    // The cast is unchecked and relies on BitBtn3Click opening the line dialog as the next modal
    // run.
    auto* dialog = static_cast<TFormrkxg*>(d);
    EXPECT_TRUE(dialog->Edit1->isVisibleTo(dialog));  // the expected date of sales orders
    EXPECT_EQ(dialog->Edit12->text(), "2");
    dialog->Edit12->setText("4");
    // 4 x 1.5 would be 6, so 5.99 shows that an amount typed over the product reaches the scratch
    // line and the total unchanged.
    dialog->Edit14->setText("5.99");
    dialog->Edit1->setText("2024-05-06");
    return 6;
  });
  form_->BitBtn3Click();
  EXPECT_EQ(At("select ddsl from dd_mxbls").toDouble(), 4);
  EXPECT_EQ(At("select ddje from dd_mxbls").toDouble(), 5.99);
  EXPECT_EQ(At("select yjrq from dd_mxbls").toString(), "2024-05-06");
  EXPECT_EQ(Panel(3), "5.99");
}

TEST_F(XzddTest, DeletesAskFirstAndDoNothingOnAnEmptyGrid) {
  form_->N4Click();  // empty: no question
  form_->BitBtn13Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  TypeHeader();
  AddLine("A", "1", "1");
  AddLine("B", "1", "1");
  // The answer is queued before the click. Refusing keeps both lines; the same question answered
  // with yes removes just the current one, and N4Click clears whatever is left.
  dialogs_.AnswerQuestion(false);
  form_->BitBtn13Click();
  EXPECT_EQ(Count("dd_mxbls"), 2);
  EXPECT_EQ(dialogs_.Boxes().back().caption, "询问");
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你选择的这条记录吗");
  dialogs_.AnswerQuestion(true);
  form_->BitBtn13Click();
  EXPECT_EQ(Count("dd_mxbls"), 1);
  dialogs_.AnswerQuestion(true);
  form_->N4Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定要全部删除吗？");
  EXPECT_EQ(Count("dd_mxbls"), 0);
  EXPECT_EQ(Panel(1), "0");
  EXPECT_EQ(Panel(3), "0");
}

TEST_F(XzddTest, CustomerSearchWithoutAHitMovesToTheName) {
  // Keyboard focus works only in a visible, active window, so both calls come before any check of
  // focusWidget.
  form_->show();
  QApplication::setActiveWindow(form_.get());
  // This text finds no customer, so the focus goes on to the name field, which stays empty for
  // typing.
  form_->Edit21->setText("7");
  form_->Edit21->setFocus();
  PressEnter(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit3);
  EXPECT_EQ(form_->Edit3->text(), "");
  form_->Edit21->setText("北京");  // two customers: the picker
  dialogs_.OnExec([](QDialog* d) {
    // Rows count from 0, so this picks the second of the two hits.
    qobject_cast<TTreePickForm*>(d)->List().MoveTo(1);
    return 6;
  });
  form_->BitBtn10Click();
  EXPECT_EQ(form_->Edit21->text(), "80001");  // the second by name: 北京物流, 北京销售
}

TEST_F(XzddTest, EnterWalksTheFieldsAndNumbersTakeOnlyNumericKeys) {
  form_->show();
  QApplication::setActiveWindow(form_.get());
  // Each pair is a field and the one Enter must lead to. Edit21 and Edit6 occur only as targets,
  // because Enter in them runs a search, which other tests cover. Edit1 is a compound widget, so
  // its inner edit is the starting point.
  const std::pair<QWidget*, QWidget*> hops[] = {
      {form_->Edit1->Edit(), form_->Edit21}, {form_->Edit3, form_->Edit4},
      {form_->Edit4, form_->Edit16},         {form_->Edit16, form_->Edit5},
      {form_->Edit19, form_->ComboBox4},     {form_->ComboBox4, form_->Edit20},
      {form_->Edit20, form_->Edit6},         {form_->Edit7, form_->Edit8},
      {form_->Edit8, form_->ComboBox3},      {form_->ComboBox3, form_->Edit12},
      {form_->Edit12, form_->Edit13},        {form_->Edit13, form_->Edit14},
      {form_->Edit14, form_->Edit9},         {form_->Edit9, form_->Edit15},
      {form_->Edit15, form_->BitBtn1},
  };
  for (const auto& [from, to] : hops) {
    from->setFocus();
    PressEnter(QApplication::focusWidget());
    QWidget* now = QApplication::focusWidget();
    // A compound widget may hand its focus to an inner one through a focus proxy, so the target
    // matches directly or through a proxy on either side.
    EXPECT_TRUE(now == to || (to && to->focusProxy() == now) || (now && now->focusProxy() == to))
        << from->metaObject()->className();
  }
  form_->Edit12->clear();
  // The letters are dropped and the digits and point kept, which leaves 1.5. The events carry key
  // code 0, so the filter has to go by their text.
  for (const char* key : {"1", "a", ".", "5", "x"}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
    QApplication::sendEvent(form_->Edit12, &press);
  }
  EXPECT_EQ(form_->Edit12->text(), "1.5");
}

}  // namespace

namespace {

// The entry row as an operator types it: a filled field takes the focus with
// its text selected, so typing replaces it.
TEST_F(XzddTest, TypingIntoAPrefilledEntryFieldReplacesItsText) {
  form_->show();
  QApplication::setActiveWindow(form_.get());
  TypeHeader();
  form_->Edit6->setText("B");
  form_->Edit6->setFocus();
  PressEnter(form_->Edit6);  // one hit: the entry row is filled, the quantity "1" focused
  ASSERT_EQ(QApplication::focusWidget(), form_->Edit12);
  EXPECT_EQ(form_->Edit12->selectedText(), "1");
  QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  // With the prefilled 1 selected, the 5 replaces it; without the selection the field would hold
  // both digits and the amount below would not be 5 x 4 = 20.
  QApplication::sendEvent(form_->Edit12, &five);
  EXPECT_EQ(form_->Edit12->text(), "5");
  PressEnter(form_->Edit12);  // on to the recalled price, selected as well
  ASSERT_EQ(QApplication::focusWidget(), form_->Edit13);
  EXPECT_EQ(form_->Edit13->selectedText(), "3");
  QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, "4");
  QApplication::sendEvent(form_->Edit13, &press);
  EXPECT_EQ(form_->Edit14->text(), "20");
}

TEST_F(XzddTest, EscDoesNotCloseTheEditorWithItsLines) {
  form_->show();
  QApplication::setActiveWindow(form_.get());
  TypeHeader();
  AddLine("A", "2", "1.5");
  form_->DBGrid1->setFocus();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(form_->DBGrid1, &esc);
  // Sent to the form as well, so the check does not depend on whether the grid passes the key on.
  QApplication::sendEvent(form_.get(), &esc);
  EXPECT_TRUE(form_->isVisible());
  EXPECT_EQ(Count("dd_mxbls"), 1);
}

TEST_F(XzddTest, TheLineDialogStaysOpenOnABadDateWithWhatWasTyped) {
  TypeHeader();
  AddLine("A", "2", "1.5");
  // The handler captures this because it reads dialogs_ while the line dialog is still running.
  dialogs_.OnExec([this](QDialog* d) {
    auto* dialog = static_cast<TFormrkxg*>(d);
    dialog->Edit12->setText("3");
    dialog->Edit1->setText("2024-13-01");
    dialog->BitBtn1Click();
    EXPECT_EQ(dialog->result(), 0);  // still open
    EXPECT_TRUE(dialogs_.LastText().contains("2024-13-01"));
    EXPECT_EQ(dialog->Edit12->text(), "3");
    EXPECT_EQ(dialog->Edit1->text(), "2024-13-01");
    dialog->Edit1->setText("2024-12-01");
    // With a valid date the same button closes the dialog. Its own result is returned, so the form
    // acts on what the dialog decided and not on a fixed value.
    dialog->BitBtn1Click();
    return dialog->result();
  });
  form_->BitBtn3Click();
  EXPECT_EQ(At("select ddsl from dd_mxbls").toDouble(), 3);
  EXPECT_EQ(At("select yjrq from dd_mxbls").toString(), "2024-12-01");
}

// A file that crashes the spreadsheet library or makes it allocate without end:
// one message naming the file, the scratch lines and the database as they were.
TEST_F(XzddTest, LineImportOfHostileFilesChangesNothing) {
  TypeHeader();
  AddLine("A", "2", "1.5");
  for (const char* name : {"freed-garbage-pointer.xls", "huge-cell-table.xls"}) {
    const QString file = QStringLiteral(ZV_TEST_DATA_DIR "/xls/") + name;
    // The whole database file is compared byte by byte, so a change in any table counts, not just
    // one in the scratch lines. It is read anew for each file, which gives every round its own
    // baseline.
    const QByteArray before = ReadFile(DatabasePath());
    dialogs_.ClearBoxes();
    // The file choice is queued first, since N1Click asks for the file at once.
    dialogs_.AnswerFile(file);
    form_->N1Click();
    ASSERT_EQ(dialogs_.Texts().size(), 1) << name;
    EXPECT_TRUE(dialogs_.LastText().contains(file)) << dialogs_.LastText().toStdString();
    EXPECT_TRUE(dialogs_.LastText().contains("未导入任何数据"));
    EXPECT_EQ(ReadFile(DatabasePath()), before) << name;
    EXPECT_EQ(Count("dd_mxbls"), 1);
  }
}

// Numbers beyond 15 significant digits are refused before anything is
// written: typed, merged into a line of the same goods, or as the product.
TEST_F(XzddTest, NumbersBeyondFifteenDigitsAreRefused) {
  TypeHeader();
  // 1e15 is the smallest whole number with 16 digits and thus just over the limit; the two long
  // values have 16 significant digits before or after the point, and 1e400 does not even fit a
  // double.
  for (const char* qty : {"1e308", "1e15", "1234567890123456", "0.1234567890123456", "1e400"}) {
    dialogs_.ClearBoxes();
    AddLine("A", qty, "1");
    EXPECT_EQ(Count("dd_mxbls"), 0) << qty;
    EXPECT_TRUE(dialogs_.LastText().contains("15 位有效数字")) << dialogs_.LastText().toStdString();
  }
  // The largest whole number of 15 digits is still accepted. Adding 1 to it makes 1e15, so the
  // merge is refused and the line keeps its old quantity.
  AddLine("A", "999999999999999", "0");
  ASSERT_EQ(Count("dd_mxbls"), 1);
  dialogs_.ClearBoxes();
  AddLine("A", "1", "0");  // the merged quantity would pass the limit
  EXPECT_TRUE(dialogs_.LastText().contains("15 位有效数字")) << dialogs_.LastText().toStdString();
  EXPECT_EQ(At("select ddsl from dd_mxbls").toDouble(), 999999999999999.0);

  // The entry amount of a large quantity at a large price is refused by name.
  form_->Edit12->setText("100000000");
  form_->Edit13->setText("100000000");
  // The entry row may show a product beyond the limit; it is refused only when the line is added.
  EXPECT_EQ(form_->Edit14->text(), "1E16");
  dialogs_.ClearBoxes();
  form_->Edit6->setText("B");
  form_->BitBtn11Click();
  form_->Edit12->setText("100000000");
  form_->Edit13->setText("100000000");
  // Quantity and price have nine digits each and pass on their own; only their product, 1e16,
  // breaks the limit, and the message quotes it as the amount field shows it.
  form_->BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), "“1E16”数值超出范围：数量、单价和金额最多 15 位有效数字！");
  EXPECT_EQ(Count("dd_mxbls"), 1);
}

}  // namespace
