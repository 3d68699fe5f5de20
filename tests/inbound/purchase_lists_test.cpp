// The purchase-order list and batch window: the delete with attachments and
// money entries, the conversion into an inbound note, the batch status
// change, delete and print.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "InboundFixture.h"
#include "app/WindowCatalogue.h"
#include "inbound/ui/xzrk.h"
#include "purchasing/ui/cgdztcx.h"
#include "purchasing/ui/cggl.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/common/ui/ztts.h"
#include "shell/data/dbware.h"

namespace {

// Drives the purchase-order list and the batch window headless against a real database, checking
// what their buttons do to the tables. The fixture stores two orders, plus an attachment, a money
// entry and an inbound note that hang on CG0002, so each test can tell what goes with an order and
// what outlives it. Dialogs are scripted through dialogs_, and an answer has to be queued before
// the click that opens its dialog. The batch fixture builds on the list fixture and opens its
// window once the data is in place.
class PurchaseListsTest : public InboundFixture {
 protected:
  void SetUp() override {
    InboundFixture::SetUp();
    RegisterWindows();
    // Ordered 5, 1 and 2 with 4, 0 and 2 received leaves 1, 1 and 0 outstanding. The prices 0.125
    // and 0.375 are exact in binary, so one piece lands on a true half cent and shows the rounding
    // rule.
    AddPurchaseOrder("CG0002", {{"A", 5, 0.125, 4}, {"B", 1, 0.375, 0}, {"C", 2, 1, 2}});
    // Stored after CG0002 but expected first in the list, which shows the rows are sorted by
    // number and not by insertion.
    AddPurchaseOrder("CG0001", {{"A", 1, 2.5, 0}});
    Db().Execute("insert into dd_cgwjb(cgdh,wjmc,wjpath) values('CG0002','合同','/tmp/x.pdf')");
    Db().Execute("insert into dd_hkb(zddh,qkdh,hkje,bz) values('CW1','CG0002',5,'应付款')");
    Db().Execute("insert into dd_rkhzb(ddbh,cgdh,drq) values('RK1','CG0002',:t)",
                 {{"t", QDate::currentDate()}});
  }
  int CountOf(const QString& sql) { return Scalar(sql).toInt(); }
};

TEST_F(PurchaseListsTest, TheListOpensOnFifteenDaysAndDeletesAPurchaseOrderWithItsEntries) {
  TFormcggl list;
  list.FormShow();
  EXPECT_EQ(list.windowTitle(), "采购订单管理");
  EXPECT_EQ(list.Edit2->text(), QDate::currentDate().addDays(-15).toString("yyyy-MM-dd"));
  ASSERT_EQ(list.List().RecordCount(), 2);
  EXPECT_EQ(list.CurrentNumber(), "CG0001");  // by cgdh

  // Rows count from 0, so this is CG0002. The cursor and the global SelectedKey are set to the
  // same order before the delete.
  list.List().MoveTo(1);
  SelectedKey = "CG0002";
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你选择的这条记录吗？");
  for (const char* table : {"dd_cgwjb", "dd_hkb"}) EXPECT_EQ(Count(table), 0) << table;
  EXPECT_EQ(CountOf("select count(*) from dd_cgmxb where cgdh='CG0002'"), 0);
  EXPECT_EQ(CountOf("select count(*) from dd_cghzb where cgdh='CG0002'"), 0);
  // The inbound note outlives its purchase order and keeps the number of the deleted one.
  EXPECT_EQ(Scalar("select cgdh from dd_rkhzb where ddbh='RK1'").toString(), "CG0002");
  EXPECT_EQ(list.List().RecordCount(), 1);
}

TEST_F(PurchaseListsTest, ConversionOpensTheInboundEditorOnTheOutstandingQuantities) {
  TFormcggl list;
  list.FormShow();
  list.List().MoveTo(1);
  QPushButton* convert = list.Action("spSkinButton7");
  ASSERT_NE(convert, nullptr);
  EXPECT_EQ(convert->text(), "采购单转入入库单");

  // A conversion takes today's first inbound number; the fixture's RK1 lacks the day's prefix and
  // does not count.
  const QString fresh = "RK" + QDate::currentDate().toString("yyMMdd") + "0001";
  dialogs_.AnswerQuestion(true);
  dialogs_.OnExec([&](QDialog* d) {
    auto* editor = dynamic_cast<TFormxzrk*>(d);
    EXPECT_NE(editor, nullptr);
    // A gtest ASSERT cannot be used in a lambda that returns a value, so a failed cast is reported
    // and left by hand.
    if (!editor) return 0;
    EXPECT_EQ(editor->Edit2->text(), fresh);
    EXPECT_EQ(editor->Edit9->text(), "CG0002");
    EXPECT_EQ(editor->Edit3->text(), "强力五金");
    EXPECT_EQ(editor->GridData().RecordCount(), 3);
    return 0;
  });
  convert->click();
  EXPECT_EQ(dialogs_.Boxes().front().text, "您确定把采购单号为:CG0002 的记录生成入库单吗？");
  EXPECT_TRUE(dialogs_.AllUsed());
  // Outstanding quantities, amounts to cents half to even; received lines as 0/0.
  struct Row {
    const char* code;
    double sl, je;
  } rows[] = {{"A", 1, 0.12}, {"B", 1, 0.38}, {"C", 0, 0}};
  // The editor was closed without saving, yet its lines are still in the scratch table. A: 5 - 4 =
  // 1 piece at 0.125 gives 0.12; B: 1 at 0.375 gives 0.38.
  for (const Row& r : rows) {
    const Params key{{"c", r.code}, {"n", fresh}};
    EXPECT_DOUBLE_EQ(Scalar("select sl from dd_rkmxbls where spbh=:c and ddbh=:n", key).toDouble(),
                     r.sl)
        << r.code;
    EXPECT_DOUBLE_EQ(Scalar("select je from dd_rkmxbls where spbh=:c and ddbh=:n", key).toDouble(),
                     r.je)
        << r.code;
  }
  EXPECT_EQ(CountOf("select count(*) from dd_rkmxbls where cgdh='CG0002'"), 3);
  EXPECT_DOUBLE_EQ(Scalar("select yjsl from dd_cgmxb where cgdh='CG0002' and spbh='A'").toDouble(),
                   4);  // the purchase order is unchanged
}

class PurchaseBatchTest : public PurchaseListsTest {
 protected:
  void SetUp() override {
    PurchaseListsTest::SetUp();
    WriteMissingTemplates(Folder() + "report");
    // Ticks every order before the window opens; without this the check that opening unticks them
    // would pass on untouched data.
    Db().Execute("update dd_cghzb set sfxz=1");
    batch_ = std::make_unique<TFormcgdztcx>();
    batch_->FormShow();
  }
  void Tick(int row) { TickRow(batch_->List(), row); }
  std::unique_ptr<TFormcgdztcx> batch_;
};

TEST_F(PurchaseBatchTest, OpeningUnticksAndStatusAndDeleteActOnTheTickedOrders) {
  EXPECT_EQ(CountOf("select count(*) from dd_cghzb where sfxz=1"), 0);
  ASSERT_EQ(batch_->List().RecordCount(), 2);
  EXPECT_EQ(batch_->List().AsString("cgdh"), "CG0001");

  Tick(1);
  dialogs_.OnExec([](QDialog* d) {
    auto* prompt = dynamic_cast<TFormztts*>(d);
    EXPECT_NE(prompt, nullptr);
    if (!prompt) return int(TFormztts::mrCancel);
    prompt->ComboBox1->setEditText("已审核");
    prompt->BitBtn1Click();
    // Hands the prompt's own result back as the outcome of the dialog, so the caller sees what the
    // button press decided.
    return prompt->result();
  });
  batch_->spSkinButton2Click();
  EXPECT_EQ(dialogs_.LastText(), "变更成功！");
  EXPECT_EQ(Scalar("select ddzt from dd_cghzb where cgdh='CG0002'").toString(), "已审核");
  // The new status reaches the lines too: 3 are CG0002's, while the one line of the unticked
  // CG0001 stays out.
  EXPECT_EQ(CountOf("select count(*) from dd_cgmxb where ddzt='已审核'"), 3);

  dialogs_.AnswerQuestion(true);
  // Nothing is ticked again, so the delete acts on the order ticked before the status change.
  // Unlike the delete in the list window, this one leaves dd_hkb alone.
  batch_->spSkinButton6Click();
  EXPECT_EQ(CountOf("select count(*) from dd_cghzb where cgdh='CG0002'"), 0);
  EXPECT_EQ(CountOf("select count(*) from dd_cgmxb where cgdh='CG0002'"), 0);
  EXPECT_EQ(Count("dd_cgwjb"), 0);
  EXPECT_EQ(Count("dd_hkb"), 1);  // money entries stay
  EXPECT_EQ(Count("dd_rkhzb"), 1);
}

TEST_F(PurchaseBatchTest, ALongPurchaseOrderPrintsItsGroupsInLineOrder) {
  std::vector<OrderLine> lines;
  // 56 lines at 5 to a group make 12 groups, the last with a single line. More than 9 groups
  // matter: sorted as text, _10 would come before _2.
  for (int i = 0; i < 56; ++i) lines.push_back({QString("G%1").arg(i), 1, 1, 0});
  for (int i = 0; i < 56; ++i) AddGoods(QString("G%1").arg(i), "件", 1, false);
  AddPurchaseOrder("CG0003", lines);
  AppGlobal->strdyhs = "5";
  // Queries the list again, since CG0003 was added after the window had opened.
  batch_->BitBtn1Click();
  ASSERT_EQ(batch_->List().RecordCount(), 3);
  // By number: an order added after midnight sorts apart from the fixture's.
  ASSERT_TRUE(batch_->List().Locate("cgdh", "CG0003"));
  Tick(batch_->List().RecNo());
  dialogs_.OnExec([](QDialog*) { return 0; });  // the preview
  batch_->spSkinButton1Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(Count("tb_khb"), 12);
  Query groups(&Db());
  groups.SetSQL("select * from tb_khb order by iid");
  groups.Open();
  for (int n = 1; !groups.Eof(); ++n, groups.Next()) {
    EXPECT_EQ(groups.AsString("zdjh"), QString("CG0003_%1").arg(n));
    // Quantity and amount are those of the whole order, 56 lines of 1 at 1, repeated on every
    // group and not split among them.
    EXPECT_EQ(groups.AsString("ddsl"), "56");
    EXPECT_EQ(groups.AsString("ddje"), "56.00");
    EXPECT_EQ(groups.AsString("jedx"), "伍拾陆元整");
  }
  EXPECT_FALSE(batch_->rmkdst.Prepared().context.IsSet());
  EXPECT_EQ(CountOf("select count(*) from dd_cghzb where ddzt='已打印'"), 0);
}

}  // namespace
