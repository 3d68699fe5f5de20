// The inbound list and batch window: the delete gives stock and purchase
// progress back; the list opens stored notes in the editor; the batch window
// changes status without touching stock or purchase orders.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "InboundFixture.h"
#include "documents/DocBatchStore.h"
#include "documents/DocDelete.h"
#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "inbound/InboundKind.h"
#include "inbound/ui/InboundLists.h"
#include "inbound/ui/rkdztcx.h"
#include "inbound/ui/rkgl.h"
#include "inbound/ui/xzrk.h"
#include "platform/grid/DBGridEh.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

namespace {

// Every test starts from purchase order P, 5 of A and 1 of B with nothing received, on top of the
// fixture's stock of 10 each.
class InboundListsTest : public InboundFixture {
 protected:
  void SetUp() override {
    InboundFixture::SetUp();
    AddPurchaseOrder("P", {{"A", 5, 2.5, 0}, {"B", 1, 10, 0}});
  }
  // Saves through the same DocSave the program uses, so stock and purchase progress move as well.
  // A failed ASSERT here leaves only this helper; the calling test carries on.
  void SaveNote(const QString& number, const QString& order,
                const std::vector<std::tuple<QString, double, double>>& lines) {
    // Lines left from an earlier note would otherwise be in the scratch table together with the
    // new ones.
    ScratchLines(InboundKind(), Db()).Clear();
    for (const auto& [code, qty, price] : lines) AddScratch(number, order, code, qty, price);
    DocHeader h = Header(number, order);
    h.date = DateText(QDate::currentDate());
    PrintContext printed;
    ASSERT_TRUE(DocSave(InboundKind(), Db(), *AppGlobal).Save(h, "张三", printed));
  }
  static QString DateText(const QDate& d) { return d.toString("yyyy-MM-dd"); }
};

TEST_F(InboundListsTest, DeletingANoteGivesStockAndPurchaseProgressBack) {
  SaveNote("RK1", "P", {{"A", 3, 2.5}});
  SaveNote("RK2", "P", {{"A", 2, 2.5}, {"B", 1, 10}});
  // 3 and 2 received make up the 5 ordered, so nothing is outstanding.
  EXPECT_EQ(Progress("P", "A"), std::make_pair(5.0, 0.0));
  DeleteDocument(Db(), InboundDeletion(), "RK2");
  // 10 + 3 + 2 received, less the 2 of the deleted note. B goes from 11 back to 10.
  EXPECT_EQ(Stock("A"), 13);
  EXPECT_EQ(Stock("B"), 10);
  // Only RK2's share is taken off: received 5 - 2 = 3, outstanding 5 - 3 = 2.
  EXPECT_EQ(Progress("P", "A"), std::make_pair(3.0, 2.0));
  EXPECT_EQ(Progress("P", "B"), std::make_pair(0.0, 1.0));
  EXPECT_EQ(Scalar("select count(*) from dd_rkmxb where ddbh='RK2'").toInt(), 0);
  EXPECT_EQ(Scalar("select count(*) from dd_rkhzb where ddbh='RK2'").toInt(), 0);

  DeleteDocument(Db(), InboundDeletion(), "RK1");
  EXPECT_EQ(Stock("A"), 10);
  EXPECT_EQ(Progress("P", "A"), std::make_pair(0.0, 5.0));
  EXPECT_EQ(Progress("P", "B"), std::make_pair(0.0, 1.0));
}

TEST_F(InboundListsTest, ANoteWithoutPurchaseOrderChangesNoPurchaseLine) {
  // Planted figures that no stored note accounts for. If the save or delete touched the order's
  // line, 4 and 1 would change.
  Db().Execute("update dd_cgmxb set yjsl=4,wjsl=1 where spbh='A'");
  // The same goods on two lines: the delete has to take back both, 2 + 1, for the stock to return
  // to 10.
  SaveNote("RK1", "", {{"A", 2, 2.5}, {"A", 1, 2.5}});
  DeleteDocument(Db(), InboundDeletion(), "RK1");
  EXPECT_EQ(Stock("A"), 10);
  EXPECT_EQ(Progress("P", "A"), std::make_pair(4.0, 1.0));
}

TEST_F(InboundListsTest, TheListDeletesAfterAskingAndOpensStoredNotes) {
  SaveNote("RK1", "P", {{"A", 3, 2.5}});
  TFormrkgl list;
  list.FormShow();
  EXPECT_EQ(list.windowTitle(), "入库管理(采购单入库加库存)");
  ASSERT_EQ(list.List().RecordCount(), 1);

  // The handler is set before the click because the editor runs as a modal dialog: the checks have
  // to happen inside it, while it is open.
  dialogs_.OnExec([](QDialog* d) {
    auto* editor = qobject_cast<TFormxzrk*>(d);
    EXPECT_NE(editor, nullptr);
    if (editor) {
      EXPECT_EQ(editor->Edit2->text(), "RK1");
      EXPECT_EQ(editor->Edit9->text(), "P");
      EXPECT_EQ(editor->GridData().RecordCount(), 1);
    }
    return 0;
  });
  list.spSkinButton6Click();

  // The first answer is no and must leave the note in place; only the yes that follows deletes it.
  dialogs_.AnswerQuestion(false);
  list.spSkinButton1Click();
  EXPECT_EQ(Count("dd_rkhzb"), 1);
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  EXPECT_EQ(dialogs_.Boxes().back().text, "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(Count("dd_rkhzb"), 0);
  EXPECT_EQ(Stock("A"), 10);
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(InboundListsTest, ANoteThatAReturnNamesIsNotDeleted) {
  SaveNote("RK1", "P", {{"A", 3, 2.5}});
  // A bare return header is enough to block the delete. Its cgdh holds the number of the inbound
  // note, not of a purchase order.
  Db().Execute("insert into dd_rkhzbth(ddbh,cgdh,sl,je) values('JT1','RK1',1,2.5)");
  TFormrkgl list;
  list.FormShow();
  ASSERT_EQ(list.List().RecordCount(), 1);
  // The question is answered with yes, so it is the return that stops the delete. Header, line,
  // stock (10 + 3) and progress all stay as saved.
  dialogs_.AnswerQuestion(true);
  list.spSkinButton1Click();
  EXPECT_EQ(dialogs_.LastText(), "此入库单存在退货单，请先删除退货单！");
  EXPECT_EQ(Count("dd_rkhzb"), 1);
  EXPECT_EQ(Count("dd_rkmxb"), 1);
  EXPECT_EQ(Stock("A"), 13);
  EXPECT_EQ(Progress("P", "A"), std::make_pair(3.0, 2.0));
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(InboundListsTest, TheBatchPrintShowsThePurchaseOrderAsTheEditorsPrintDoes) {
  SaveNote("RK1", "P", {{"A", 3, 2.5}, {"B", 1, 10}});
  DocBatchStore(InboundKind(), Db(), *AppGlobal).PreparePrint({"RK1"});
  // For printing, ddbh of each line carries the purchase order's number P in place of the note's
  // own RK1.
  EXPECT_EQ(Scalar("select group_concat(ddbh) from tb_mxb").toString(), "P,P");
}

}  // namespace
