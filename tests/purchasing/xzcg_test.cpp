// The purchase-order editor headless: entry, the Enter chain, the source
// pick from a sales order, printing, and the order list's conversion.
#include "purchasing/ui/xzcg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "PurchaseFixture.h"
#include "app/WindowCatalogue.h"
#include "documents/ui/DocPickForm.h"
#include "masterdata/ui/TreePickForm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "salesorders/ui/xsddgl.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/EditorFixture.h"

namespace {

// Numbers contain the current date, so the expected ones are built at run time; on 15 January 2024
// the serial 0004 would give CG2401150004.
QString Today(const char* serial) { return TodaysNumber("CG", serial); }

// Runs the real editor on the purchase fixture's data. Tests press its buttons by calling the
// click handlers and then compare the fields, the status panels and the tables.
class XzcgTest : public EditorFixture<TFormxzcg, PurchaseFixture> {
 protected:
  // The windows have to be registered and the salesman stored before the editor opens; a later
  // test expects 赵六 in ComboBox4.
  void BeforeOpening() override {
    RegisterWindows();
    AppGlobal->str_savedy = "否";
    Db().Execute("insert into dd_ywyb(xm) values('赵六')");
  }
  void TearDown() override {
    // The base tear-down comes first, while the registered windows are still known.
    EditorFixture::TearDown();
    ClearWindowRegistry();
  }

  void TypeSupplier() { TypeParty("91001"); }
  QVariant At(const QString& sql, const Params& params = {}) { return Scalar(sql, params); }
};

TEST_F(XzcgTest, ANewPurchaseOrderTakesTheNextNumberAndTheSupplierSearchMatchesNamesInside) {
  // With 0004 as the highest number of the day, the new purchase order must get 0005.
  Db().Execute("insert into dd_cghzb(cgdh) values(:n)", {{"n", Today("0004")}});
  form_->BitBtn4Click();
  EXPECT_EQ(form_->Edit2->text(), Today("0005"));
  EXPECT_EQ(form_->windowTitle(), "编辑采购订单");
  EXPECT_EQ(form_->BitBtn14->text(), "直接选择销售订单");
  EXPECT_FALSE(form_->Edit57->isVisibleTo(form_.get()));
  form_->Edit21->setText("五金");  // inside two names: the supplier picker
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<TTreePickForm*>(d), nullptr);
    // Rows count from 0, so this is the second one, 华南五金, whose code is 90001.
    qobject_cast<TTreePickForm*>(d)->List().MoveTo(1);  // by name: 华北五金, 华南五金
    return 6;
  });
  form_->BitBtn10Click();
  EXPECT_EQ(form_->Edit21->text(), "90001");
  EXPECT_EQ(form_->Edit3->text(), "华南五金");
  EXPECT_EQ(form_->Edit5->text(), "广州");
  // Only 91001 starts with 9100; the other two codes start with 900. A single hit fills the fields
  // without a picker, so no dialog answer is prepared.
  form_->Edit21->setText("9100");  // codes by prefix: one hit
  form_->BitBtn10Click();
  EXPECT_EQ(form_->Edit3->text(), "东海贸易");
}

TEST_F(XzcgTest, TheSameGoodsTwiceIsOneLineAndTicksAddOnlyNewGoodsAtThePurchasePrice) {
  TypeSupplier();
  AddLine("A", "2", "3");
  EXPECT_EQ(form_->Edit13->text(), "");  // the entry row was cleared
  // The second entry adds its quantity to the existing line, 2 + 1 = 3, and its price of 9 is
  // dropped. The amount is worked out again as 3 x 3 = 9, not added up as 6 + 9 = 15.
  AddLine("A", "1", "9");
  ASSERT_EQ(Count("dd_cgmxbls"), 1);
  EXPECT_DOUBLE_EQ(At("select sl from dd_cgmxbls").toDouble(), 3);
  EXPECT_DOUBLE_EQ(At("select dj from dd_cgmxbls").toDouble(), 3);
  EXPECT_DOUBLE_EQ(At("select je from dd_cgmxbls").toDouble(), 9);  // 3 x its price 3
  EXPECT_EQ(At("select ddbh from dd_cgmxbls").toString(), "");
  EXPECT_EQ(At("select sppyzjh from dd_cgmxbls").toString(), "A");  // from the code
  EXPECT_DOUBLE_EQ(At("select jhdj from dd_cgmxbls").toDouble(), 2.5);

  form_->Edit6->setText("A");  // one hit: the purchase price, quantity 1
  form_->BitBtn11Click();
  EXPECT_EQ(form_->Edit13->text(), "2.5");
  EXPECT_EQ(form_->Edit12->text(), "1");
  form_->BitBtn2Click();

  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<TTreePickForm*>(d), nullptr);
    Query& q = qobject_cast<TTreePickForm*>(d)->List();
    // Ticks every row, including A, which is already on the purchase order. A must keep its
    // quantity of 3, and only B and C may be added, with a quantity of 1 each.
    for (int r = 0; r < q.RecordCount(); ++r) {
      q.MoveTo(r);
      q.Edit();
      q.SetValue("sfxz", true);
      q.Post();
    }
    return 6;
  });
  form_->BitBtn15Click();
  EXPECT_EQ(Count("dd_cgmxbls"), 3);
  EXPECT_DOUBLE_EQ(At("select sl from dd_cgmxbls where spbh='A'").toDouble(), 3);
  EXPECT_DOUBLE_EQ(At("select dj from dd_cgmxbls where spbh='B'").toDouble(), 1);
  EXPECT_DOUBLE_EQ(At("select je from dd_cgmxbls where spbh='C'").toDouble(), 0.125);
  EXPECT_EQ(At("select sppyzjh from dd_cgmxbls where spbh='B'").toString(), "hB");  // the name
  // The summed quantity: 3 of A and 1 each of B and C.
  EXPECT_EQ(Panel(1), "5");
}

TEST_F(XzcgTest, EnterWalksThePurchaseFieldsAndNumbersTakeOnlyNumericKeys) {
  form_->show();
  // Qt reports no focus widget for the application unless one of its windows is active, and the
  // checks below depend on that.
  QApplication::setActiveWindow(form_.get());
  // Each pair is tried on its own by setting the focus first, so one wrong hop does not upset the
  // next. Edit6 appears only as a target, so leaving it by Enter is not covered by this table.
  const std::pair<QWidget*, QWidget*> hops[] = {
      {form_->Edit3, form_->Edit4},      {form_->Edit4, form_->Edit16},
      {form_->Edit16, form_->Edit5},     {form_->Edit5, form_->Edit19},
      {form_->Edit19, form_->ComboBox4}, {form_->ComboBox4, form_->Edit20},
      {form_->Edit20, form_->Edit6},     {form_->Edit7, form_->Edit8},
      {form_->Edit8, form_->ComboBox3},  {form_->ComboBox3, form_->Edit12},
      {form_->Edit12, form_->Edit13},    {form_->Edit13, form_->Edit14},
      {form_->Edit14, form_->Edit15},    {form_->Edit15, form_->BitBtn1},
  };
  for (const auto& [from, to] : hops) {
    from->setFocus();
    // Sent to whichever widget really has the focus, since a composite field may pass it on to an
    // inner one.
    PressEnter(QApplication::focusWidget());
    QWidget* now = QApplication::focusWidget();
    // For the same reason, the target counts as reached if it has the focus itself or if either
    // widget is the focus proxy of the other.
    EXPECT_TRUE(now == to || (to && to->focusProxy() == now) || (now && now->focusProxy() == to))
        << from->metaObject()->className();
  }
  form_->Edit21->setText("91001");  // Enter in the supplier code searches
  form_->Edit21->setFocus();
  PressEnter(form_->Edit21);
  EXPECT_EQ(form_->Edit3->text(), "东海贸易");
  // After a hit the focus skips the supplier fields that the search has just filled and lands on
  // the next one to type in.
  EXPECT_EQ(QApplication::focusWidget(), form_->Edit19);
  for (QLineEdit* field : {form_->Edit12, form_->Edit13, form_->Edit14}) {
    field->clear();
    for (const char* key : {"1", "a", ".", "5", "x", "-"}) {
      // The key code is 0, so the field can judge the key only by its text.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
      QApplication::sendEvent(field, &press);
    }
    // Each key is judged alone: the letters are dropped, while digits, the point and the minus
    // sign pass. The six keys therefore leave four characters.
    EXPECT_EQ(field->text(), "1.5-");
  }
}

TEST_F(XzcgTest, TheSourcePickReplacesTheLinesByTheTickedOrderLines) {
  AddSalesOrder({{"A", 4}, {"B", 2}});
  // The fixture dates the order 10 January 2024; with today's date the picker lists it without a
  // change to its date range.
  Db().Execute("update dd_hzb set drq=:d", {{"d", QDate::currentDate()}});
  TypeSupplier();
  // This line must be gone after the pick, which replaces the lines and does not add to them.
  AddLine("C", "5", "1");
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TDocPickForm*>(d);
    EXPECT_NE(picker, nullptr);
    // EXPECT does not leave the handler, so this return keeps the null pointer from being used
    // below.
    if (!picker) return 7;
    // The handler takes the place of the dialog's own run, so the picker has to be told to load
    // its list.
    picker->FormShow();
    EXPECT_EQ(picker->ChosenNumber(), "DD0001");
    // The lines arrive ticked: only B is changed here, and A is then taken without being touched.
    DataSet& lines = picker->Lines();
    lines.Locate("spbh", "B");  // untick B
    lines.Edit();
    lines.SetValue("sfxz", false);
    lines.Post();
    return 6;
  });
  // Kept for comparison: the pick changes the header fields but must leave the purchase order its
  // own number.
  const QString no = form_->Edit2->text();
  form_->BitBtn14Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  ASSERT_EQ(Count("dd_cgmxbls"), 1);
  EXPECT_EQ(At("select spbh from dd_cgmxbls").toString(), "A");
  EXPECT_DOUBLE_EQ(At("select sl from dd_cgmxbls").toDouble(), 4);
  EXPECT_DOUBLE_EQ(At("select dj from dd_cgmxbls").toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(At("select je from dd_cgmxbls").toDouble(), 10);
  EXPECT_EQ(At("select ddbh from dd_cgmxbls").toString(), "DD0001");
  EXPECT_EQ(form_->Edit2->text(), no);
  EXPECT_EQ(form_->Edit9->text(), "DD0001");
  // The supplier typed at the start is cleared, because the header taken over from a sales order
  // names none.
  EXPECT_EQ(form_->Edit21->text(), "");
  EXPECT_EQ(form_->Edit3->text(), "");
  EXPECT_EQ(form_->Edit19->text(), "HT-7");
  EXPECT_EQ(form_->Edit20->text(), "急单");
  EXPECT_EQ(form_->ComboBox4->currentText(), "赵六");
  // The total follows the new lines: 4 x 2.5 = 10.
  EXPECT_EQ(Panel(3), "10");

  // Choosing on a picker that lists no order is no choice: nothing changes.
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TDocPickForm*>(d);
    picker->FormShow();
    picker->Field("Edit6")->setText("no such contract");
    picker->BitBtn1Click();
    return 6;
  });
  form_->BitBtn14Click();
  EXPECT_EQ(Count("dd_cgmxbls"), 1);
  EXPECT_EQ(form_->Edit9->text(), "DD0001");
}

TEST_F(XzcgTest, PrintChecksItsFieldsGroupsByTheOwnNumberAndMarksWhatItPrinted) {
  TypeSupplier();
  // Five lines to a slip, so the six goods below need two slips, the second holding a single line.
  AppGlobal->strdyhs = "5";
  for (int i = 0; i < 6; ++i) {
    Db().Execute("insert into dd_spmcb(spbh,spmc,dw,jhdj) values(:c,'件','个',1)",
                 {{"c", "G" + QString::number(i)}});
    AddLine("G" + QString::number(i), "2", "0.125");
  }
  // Listed in the order in which the fields are checked and matched by index with the fields
  // below.
  const char* messages[] = {"日期不能为空！", "订单号不能为空！", "供商商编号不能为空！",
                            "供商商名称不能为空！"};
  QLineEdit* fields[] = {form_->Edit1->Edit(), form_->Edit2, form_->Edit21, form_->Edit3};
  const QString no = form_->Edit2->text();
  const QStringList kept{form_->Edit1->text(), no, form_->Edit21->text(), form_->Edit3->text()};
  // All four are emptied at once, and each click must report only the first one still empty.
  // Refilling that field lets the next click reach the next check; after the fourth round the form
  // is complete again.
  for (QLineEdit* f : fields) f->clear();
  for (int i = 0; i < 4; ++i) {
    // Forgets the message of the previous round, so the comparison sees this click's box alone.
    dialogs_.ClearBoxes();
    form_->BitBtn5Click();
    EXPECT_EQ(dialogs_.Texts(), QStringList({messages[i]}));
    fields[i]->setText(kept[i]);
  }
  // The four refused prints must not have put anything into the print tables.
  EXPECT_EQ(Count("tb_khb"), 0);

  AppGlobal->strdyspbh = "否";
  AppGlobal->strdyxz = "1";
  EXPECT_TRUE(Preview());
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdgcg1w.rmf"));
  EXPECT_EQ(PrintDocKind, dkPurchaseOrder);
  EXPECT_EQ(PrintDocNo, no);
  // Six lines at five to a slip give two slip numbers, made of the purchase order's number and a
  // running suffix.
  EXPECT_EQ(At("select count(distinct zdjh) from dd_cgmxbls").toInt(), 2);
  EXPECT_EQ(At("select max(zdjh) from dd_cgmxbls").toString(), no + "_2");
  EXPECT_EQ(Count("tb_khb"), 2);
  EXPECT_EQ(At("select ddbh from tb_mxb where ixh=1").toString(), no);
  EXPECT_EQ(At("select ddje from tb_mxb where ixh=1").toString(), "0.25");
  EXPECT_EQ(At("select khmc from tb_mxb where ixh=1").toString(), "东海贸易");
  // The total of the whole purchase order, 6 x 2 x 0.125 = 1.50, and not of one slip, which would
  // be 1.25 or 0.25. The next check expects the same sum in words.
  EXPECT_EQ(At("select ddje from tb_khb limit 1").toString(), "1.50");
  EXPECT_EQ(At("select jedx from tb_khb limit 1").toString(), "壹元伍角");

  // Saved, then loaded and printed: the confirmed print marks this purchase order.
  form_->BitBtn6Click();
  // A second purchase order, not printed, which shows that the marking is limited to the number
  // that was printed.
  Db().Execute("insert into dd_cghzb(cgdh,ddzt) values('CG-other','未打印')");
  form_->LoadStored(no);
  EXPECT_EQ(form_->Edit3->text(), "东海贸易");
  AnswerPrintDialog();
  form_->prt->click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(At("select ddzt from dd_cghzb where cgdh=:n", {{"n", no}}).toString(), "已打印");
  // The mark goes onto the stored lines and onto the scratch lines that the open editor shows.
  EXPECT_EQ(At("select count(*) from dd_cgmxb where ddzt='已打印'").toInt(), 6);
  EXPECT_EQ(At("select count(*) from dd_cgmxbls where ddzt='已打印'").toInt(), 6);
  EXPECT_EQ(At("select ddzt from dd_cghzb where cgdh='CG-other'").toString(), "未打印");
}

TEST_F(XzcgTest, TheOrderListTurnsAnOrderIntoAPurchaseOrderAndLeavesTheOrderAlone) {
  AddSalesOrder({{"A", 4}, {"C", 3}});
  Db().Execute("update dd_hzb set drq=:d", {{"d", QDate::currentDate()}});
  // Closes the fixture's editor first, so that Formxzcg below can only mean the one opened by the
  // list.
  form_.reset();
  TFormxsddgl list;
  list.FormShow();
  ASSERT_EQ(list.List().RecordCount(), 1);
  auto* button = list.findChild<QPushButton*>("spSkinButton8");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "订单转入采购单");
  // Answering no must leave the scratch table empty, so the question has to come before any line
  // is converted.
  dialogs_.AnswerQuestion(false);
  button->click();
  EXPECT_EQ(dialogs_.LastText(), "您确定把订单号为:DD0001 的记录生成采购单吗？");
  EXPECT_EQ(Count("dd_cgmxbls"), 0);

  dialogs_.AnswerQuestion(true);
  dialogs_.OnExec([](QDialog* d) {
    // Plays the user inside the editor that the list opens. The values are checked here, before
    // the save, because the editor is open only during this call.
    auto* editor = dynamic_cast<TFormxzcg*>(d);
    EXPECT_NE(editor, nullptr);
    if (!editor) return 0;
    EXPECT_EQ(Formxzcg, editor);
    EXPECT_EQ(editor->Edit2->text(), Today("0001"));
    EXPECT_EQ(editor->Edit9->text(), "DD0001");
    EXPECT_EQ(editor->Edit1->text(), DateText(QDate::currentDate()));
    EXPECT_EQ(editor->Edit21->text(), "");
    EXPECT_EQ(editor->Edit19->text(), "HT-7");
    EXPECT_EQ(editor->GridData().RecordCount(), 2);
    // 4 x 2.5 + 3 x 0.125 = 10.375, shown with all its decimals.
    EXPECT_EQ(editor->sb1->PanelText(3), "10.375");
    // The conversion leaves the supplier empty, so one has to be looked up before the save can go
    // through.
    editor->Edit21->setText("90001");
    editor->BitBtn10Click();
    editor->BitBtn6Click();
    return 0;
  });
  button->click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(At("select khmc from dd_cghzb").toString(), "华南五金");
  EXPECT_EQ(At("select ddbh from dd_cghzb").toString(), "DD0001");
  EXPECT_DOUBLE_EQ(At("select je from dd_cghzb").toDouble(), 10.375);
  // Both lines now carry the supplier; until the save they held the order's customer, 80001.
  EXPECT_EQ(At("select count(*) from dd_cgmxb where khbh='90001'").toInt(), 2);
  EXPECT_EQ(Count("dd_mxb"), 2);
  // Still the one of each that the fixture marked as delivered: the conversion does not count as a
  // delivery.
  EXPECT_DOUBLE_EQ(At("select sum(yjsl) from dd_mxb").toDouble(), 2);
  EXPECT_EQ(list.CurrentNumber(), "DD0001");
}

}  // namespace
