// The purchase order's save and its lines taken from a sales order, without windows.
#include <gtest/gtest.h>

#include "PurchaseFixture.h"
#include "documents/DocConversion.h"
#include "documents/PurchaseLinks.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/ui/Guarded.h"
#include "purchasing/PurchaseOrderKind.h"
#include "purchasing/PurchaseOrderStore.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"

namespace {

// The same number that Header() uses by default, so scratch lines added under it belong to the
// header being saved.
const QString kNo = "CG2401150001";

// Line and Head read the stored tables dd_cgmxb and dd_cghzb, while AddScratch fills dd_cgmxbls.
// What they return has therefore passed through a save.
class PurchaseOrderStoreTest : public PurchaseFixture {
 protected:
  // Builds a new store for each save, so nothing is carried from one to the next except through
  // the database.
  bool Save(const DocHeader& h) {
    PrintContext printed;
    return PurchaseOrderStore(Db(), *AppGlobal).Save(h, OperatorName, printed);
  }
  // The column name is joined into the SQL because a parameter can only stand for a value. The
  // lookup is by goods code, so it cannot tell two lines of the same goods apart.
  QVariant Line(const QString& column, const QString& code) {
    return Scalar("select " + column + " from dd_cgmxb where cgdh= :n and spbh= :c",
                  {{"n", kNo}, {"c", code}});
  }
  QVariant Head(const QString& column) {
    return Scalar("select " + column + " from dd_cghzb where cgdh= :n", {{"n", kNo}});
  }
  // Brings the stored lines back into the scratch table, so that a test can change them and save
  // again.
  void Reload() { ScratchLines(PurchaseOrderKind(), Db()).Reload(kNo); }
};

TEST_F(PurchaseOrderStoreTest, SaveWritesTheSupplierAndTheSourceOntoLinesAndHeader) {
  AddScratch(kNo, "A", 2, 1.333, "DD0001");  // from a sales order: its customer until saved
  // Has no condition, so it must run before line B is added; only A then carries the customer.
  Db().Execute("update dd_cgmxbls set khbh='80001',khmc='北京销售'");
  AddScratch(kNo, "B", 1, 3);  // entered by hand: no source
  DocHeader h = Header();
  // The source set on the header must reach both lines, including B, which was entered without
  // one.
  h.source = "DD0001";
  PrintContext printed;
  ASSERT_TRUE(PurchaseOrderStore(Db(), *AppGlobal).Save(h, OperatorName, printed));
  EXPECT_EQ(printed.kind, dkPurchaseOrder);
  EXPECT_EQ(printed.docNo, kNo);

  for (const char* code : {"A", "B"}) {
    EXPECT_EQ(Line("khbh", code).toString(), "90001");
    EXPECT_EQ(Line("khmc", code).toString(), "华南五金");
    EXPECT_EQ(Line("ddbh", code).toString(), "DD0001");
    EXPECT_EQ(Line("bzsm", code).toString(), "行备注");  // the line keeps its remark
    EXPECT_EQ(Line("czy", code).toString(), "李四");
    EXPECT_EQ(Line("ddzt", code).toString(), "未打印");
  }
  // 2.666 and not 2.67: the amount is stored as multiplied.
  EXPECT_DOUBLE_EQ(Line("je", "A").toDouble(), 2 * 1.333);  // unrounded
  EXPECT_EQ(Head("ddbh").toString(), "DD0001");
  EXPECT_EQ(Head("pyzjh").toString(), "hnwj");
  EXPECT_DOUBLE_EQ(Head("sl").toDouble(), 3);
  EXPECT_DOUBLE_EQ(Head("je").toDouble(), 2 * 1.333 + 3);
  // The header takes the operator passed to Save, while the lines above keep the one they had.
  EXPECT_EQ(Head("czy").toString(), "张三");
  EXPECT_EQ(Head("bzsm").toString(), "月底前");
}

TEST_F(PurchaseOrderStoreTest, ReceivedComesFromTheInboundLinesAndOutstandingIsNeverBelowZero) {
  // 4 + 3 = 7 received against 5 ordered would leave -2, which must be stored as 0. The 50
  // received for another purchase order must not count.
  AddInbound(kNo, "A", 4);
  AddInbound(kNo, "A", 3);
  AddInbound("CG-other", "A", 50);
  AddScratch(kNo, "A", 5, 1);
  AddScratch(kNo, "B", 2, 1);
  ASSERT_TRUE(Save(Header()));
  EXPECT_DOUBLE_EQ(Line("yjsl", "A").toDouble(), 7);
  EXPECT_DOUBLE_EQ(Line("wjsl", "A").toDouble(), 0);
  EXPECT_DOUBLE_EQ(Line("yjsl", "B").toDouble(), 0);
  EXPECT_DOUBLE_EQ(Line("wjsl", "B").toDouble(), 2);

  // Re-saved with 10 ordered: the received quantity is derived again.
  Reload();
  Db().Execute("update dd_cgmxbls set sl=10 where spbh='A'");
  ASSERT_TRUE(Save(Header()));
  // Still two lines: the second save replaces the first one's lines instead of adding to them.
  EXPECT_EQ(Count("dd_cgmxb"), 2);
  EXPECT_DOUBLE_EQ(Line("yjsl", "A").toDouble(), 7);
  EXPECT_DOUBLE_EQ(Line("wjsl", "A").toDouble(), 3);
}

TEST_F(PurchaseOrderStoreTest, TheSameGoodsOnTwoLinesIsOutstandingByItsSummedQuantity) {
  // Both lines show the figures of the goods as a whole, 7 ordered less 5 received. Worked out
  // line by line, 3 - 5 and 4 - 5 would both give 0 and hide the 2 still to come.
  AddInbound(kNo, "A", 5);
  AddScratch(kNo, "A", 3, 1);
  AddScratch(kNo, "A", 4, 1);
  ASSERT_TRUE(Save(Header()));
  Query q(&Db());
  q.SetSQL("select yjsl,wjsl from dd_cgmxb where cgdh= :n order by iid");
  q.SetParam("n", kNo);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 2);
  for (q.First(); !q.Eof(); q.Next()) {
    EXPECT_DOUBLE_EQ(q.AsFloat("yjsl"), 5);
    EXPECT_DOUBLE_EQ(q.AsFloat("wjsl"), 2);  // 3 + 4 ordered, 5 received
  }
}

TEST_F(PurchaseOrderStoreTest, PaidAndUnpaidAreSummedFromTheMoneyEntriesWhichStayAsTheyAre) {
  // 0.125 lies exactly between two cents and is exact in binary, so it shows how the header
  // rounds: 0.12 paid and 39.88 unpaid, which add up to the 40 ordered.
  Db().Execute("insert into dd_hkb(zddh,qkdh,hkje,bz) values('CW24011500001',:n,0.125,'应付款')",
               {{"n", kNo}});
  AddScratch(kNo, "A", 4, 10);
  ASSERT_TRUE(Save(Header()));
  EXPECT_DOUBLE_EQ(Head("yfkje").toDouble(), 0.12);
  EXPECT_DOUBLE_EQ(Head("wfkje").toDouble(), 39.88);
  // Only the header's figure is rounded; the money entry keeps its third decimal.
  EXPECT_DOUBLE_EQ(Scalar("select hkje from dd_hkb").toDouble(), 0.125);
  EXPECT_EQ(Count("dd_hkb"), 1);
}

TEST_F(PurchaseOrderStoreTest, ABadDateLeavesTheStoredPurchaseOrderAsItWas) {
  AddScratch(kNo, "A", 2, 3);
  ASSERT_TRUE(Save(Header()));
  Reload();
  // The scratch line now differs from the stored one. If the refused save had replaced any lines,
  // the check below would find 9 instead of 2.
  Db().Execute("update dd_cgmxbls set sl=9");
  DocHeader h = Header();
  // Well formed, but no such day exists, so a check of the pattern alone would let it through.
  h.date = "2024-02-30";
  EXPECT_THROW(Save(h), Refusal);
  EXPECT_DOUBLE_EQ(Line("sl", "A").toDouble(), 2);
  EXPECT_EQ(Head("drq").toDate(), QDate(2024, 1, 15));
  DocHeader noSupplier = Header();
  // The supplier code stays filled in, so the refusal must come from the name.
  noSupplier.partyName.clear();
  try {
    Save(noSupplier);
    ADD_FAILURE() << "saved without a supplier name";
  } catch (const Refusal& r) {
    EXPECT_EQ(r.message(), "供货商名称不能为空！");
  }
}

TEST_F(PurchaseOrderStoreTest, OrderConversionTakesEveryLineAtTheCurrentPurchasePriceUnrounded) {
  // The codes are out of alphabetical order to show that the lines keep the order's sequence. GONE
  // is not among the goods, so it has no current price and comes over at 0.
  AddSalesOrder({{"C", 3}, {"A", 4}, {"GONE", 2}});
  DocConversion intoPurchase;  // as the order list's "订单转入采购单" declares it
  intoPurchase.source = &SalesOrderKind();
  intoPurchase.lineSql = PurchaseLineFromOrderLine();
  intoPurchase.header = PurchaseHeaderFromOrder;
  const ConvertedDocument doc = FillConversion(Db(), intoPurchase, PurchaseOrderKind(), "DD0001");
  // No purchase order is stored yet, so the day's serial starts at 0001.
  EXPECT_EQ(doc.number, "CG" + QDate::currentDate().toString("yyMMdd") + "0001");
  EXPECT_EQ(doc.header.number, doc.number);
  EXPECT_EQ(doc.header.source, "DD0001");
  EXPECT_EQ(doc.header.date, DateText(QDate::currentDate()));
  // The order's party is a customer and not a supplier, so these two stay empty while contract,
  // remark and salesman are carried over.
  EXPECT_EQ(doc.header.partyCode, "");
  EXPECT_EQ(doc.header.partyName, "");
  EXPECT_EQ(doc.header.contract, "HT-7");
  EXPECT_EQ(doc.header.remark, "急单");
  EXPECT_EQ(doc.header.salesman, "赵六");

  Query q(&Db());
  q.SetSQL("select * from dd_cgmxbls order by iid");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 3);
  struct Expected {
    const char* code;
    double sl, dj, je;
  } expected[] = {{"C", 3, 0.125, 0.375}, {"A", 4, 2.5, 10}, {"GONE", 2, 0, 0}};
  // The prices come from the goods, not from the order line, which has a price of 9 and a cost of
  // 1. For C that is 3 x 0.125 = 0.375, kept with three decimals. The row count asserted above
  // keeps the query and this list in step.
  for (const Expected& e : expected) {
    EXPECT_EQ(q.AsString("spbh"), e.code);
    EXPECT_DOUBLE_EQ(q.AsFloat("sl"), e.sl);
    EXPECT_DOUBLE_EQ(q.AsFloat("dj"), e.dj);
    EXPECT_DOUBLE_EQ(q.AsFloat("jhdj"), e.dj);
    EXPECT_DOUBLE_EQ(q.AsFloat("je"), e.je);
    EXPECT_EQ(q.AsString("ddbh"), "DD0001");
    EXPECT_EQ(q.AsString("cgdh"), doc.number);
    EXPECT_EQ(q.AsString("khbh"), "80001");  // the order's customer until the save
    EXPECT_EQ(q.AsString("sppyzjh"), "hw");
    EXPECT_EQ(q.AsString("czy"), "李四");
    EXPECT_EQ(q.AsDate("drq"), QDate(2024, 1, 10));
    EXPECT_EQ(q.AsString("ddzt"), "未打印");
    q.Next();
  }
  // The order is not changed.
  EXPECT_DOUBLE_EQ(Scalar("select sum(yjsl) from dd_mxb").toDouble(), 3);
  EXPECT_EQ(Count("dd_hzb"), 1);
}

TEST_F(PurchaseOrderStoreTest, TheSourcePickTakesOnlyTickedLinesAndDiscardsEarlierOnes) {
  AddScratch(kNo, "B", 7, 1);
  AddSalesOrder({{"A", 4}, {"C", 1}});
  // The comparison is true for A and false for C, so one statement ticks one line and unticks the
  // other.
  Db().Execute("update dd_mxb set sfxz=(spbh='A')");
  Query picked(&Db());
  picked.SetSQL("select * from dd_mxb where ddbh='DD0001' order by iid");
  picked.Open();
  // The scratch line of B entered before must disappear, and the unticked C must not arrive. That
  // leaves A alone, at 4 x 2.5 = 10.
  const auto header = PurchaseOrderStore(Db(), *AppGlobal).TakeOrderLines(picked, kNo);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->source, "DD0001");
  EXPECT_EQ(header->number, kNo);
  EXPECT_EQ(Count("dd_cgmxbls"), 1);
  EXPECT_EQ(Scalar("select spbh from dd_cgmxbls").toString(), "A");
  EXPECT_DOUBLE_EQ(Scalar("select je from dd_cgmxbls").toDouble(), 10);
  EXPECT_EQ(Scalar("select cgdh from dd_cgmxbls").toString(), kNo);

  // A picker that lists no line hands back no choice: nothing changes.
  Query none(&Db());
  none.SetSQL("select * from dd_mxb where ddbh='none'");
  none.Open();
  EXPECT_FALSE(PurchaseOrderStore(Db(), *AppGlobal).TakeOrderLines(none, kNo));
  EXPECT_EQ(Count("dd_cgmxbls"), 1);
}

}  // namespace
