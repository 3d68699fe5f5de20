/*
 * Checks how SalesOrderStore turns scratch lines in dd_mxbls and a header into a stored order,
 * with lines in dd_mxb and one header row in dd_hzb. Each test fills the scratch table, calls Save
 * and reads the result back through Line and Head, which look only at order kNo. Rows that feed
 * derived figures, such as outbound lines and money entries, have to be in place before Save,
 * because the save computes the figures from them.
 */
#include <gtest/gtest.h>

#include "platform/ui/Guarded.h"
#include "salesorders/SalesOrderStore.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "support/DocFixture.h"

namespace {

const QString kNo = "DD2401150001";

class SalesOrderStoreTest : public DocFixture {
 protected:
  // As the editor saves: a refusal is shown, the print context kept.
  bool Save(const DocHeader& h) {
    // The store works on a copy of the print globals, which is written back after the call. A
    // refusal is caught by ShowingRefusals, so the copy back still runs and saved stays false; a
    // DbError passes through and leaves the globals as they were.
    PrintContext printed{PrintDocKind, PrintDocNo};
    bool saved = false;
    ShowingRefusals(
        [&] { saved = SalesOrderStore(Db(), *AppGlobal).Save(h, OperatorName, printed); });
    PrintDocKind = printed.kind;
    PrintDocNo = printed.docNo;
    return saved;
  }
  bool Save() { return Save(Header(kNo)); }
  QVariant Line(const QString& column, const QString& code) {
    return At("select " + column + " from dd_mxb where ddbh=:n and spbh=:c",
              {{"n", kNo}, {"c", code}});
  }
  QVariant Head(const QString& column) {
    return At("select " + column + " from dd_hzb where ddbh=:n", {{"n", kNo}});
  }
  // An outbound note line of the order.
  void Deliver(const QString& code, double qty) {
    Db().Execute("insert into dd_ckmxb(ddbh,xsdh,spbh,sl) values(:n,'CK1',:c,:q)",
                 {{"n", kNo}, {"c", code}, {"q", qty}});
  }
};

TEST_F(SalesOrderStoreTest, NewOrderStoresUnroundedAmountsAndRoundedPaidFigures) {
  // 0.125 is exact in binary and lies midway between 0.12 and 0.13, so the checks can compare
  // doubles directly and the rounding rule becomes visible.
  AddScratch(kNo, "A", 1, 0.125);
  Db().Execute("update dd_mxbls set ddje=0.12");  // as the grid rounded it
  ASSERT_TRUE(Save());
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Line("ddje", "A").toDouble(), 0.125);
  EXPECT_EQ(Head("ddje").toDouble(), 0.125);
  EXPECT_EQ(Head("ddsl").toDouble(), 1);
  EXPECT_EQ(Head("yfkje").toDouble(), 0);
  EXPECT_EQ(Head("wfkje").toDouble(), 0.12);  // half to even
  EXPECT_EQ(Head("ddzt").toString(), "未打印");
  EXPECT_EQ(Head("czy").toString(), "张三");
  EXPECT_EQ(Head("khmc").toString(), "北京销售");
  EXPECT_EQ(Head("fkfs").toString(), "现金");
  EXPECT_EQ(Head("drq").toString().left(10), "2024-01-15");
  EXPECT_EQ(Line("czy", "A").toString(), "李四");  // the line keeps who made it
  EXPECT_EQ(Line("shfs", "A").toString(), "自提");
  EXPECT_EQ(Line("htbh", "A").toString(), "HT-9");
  EXPECT_EQ(PrintDocKind, dkSalesOrder);
  EXPECT_EQ(PrintDocNo, kNo);
}

// Each line orders 8. A has notes of 2 and 3, so 5 are delivered and 3 outstanding. B was
// over-delivered with 10, and its outstanding quantity stops at 0 instead of going to -2. C has no
// notes and gets 0 and 8.
TEST_F(SalesOrderStoreTest, DeliveredAndOutstandingComeFromOutboundLines) {
  AddScratch(kNo, "A", 8, 1);
  AddScratch(kNo, "B", 8, 1);
  AddScratch(kNo, "C", 8, 1);
  Deliver("A", 2);
  Deliver("A", 3);
  Deliver("B", 10);
  ASSERT_TRUE(Save());
  EXPECT_EQ(Line("yjsl", "A").toDouble(), 5);
  EXPECT_EQ(Line("wjsl", "A").toDouble(), 3);
  EXPECT_EQ(Line("yjsl", "B").toDouble(), 10);
  EXPECT_EQ(Line("wjsl", "B").toDouble(), 0);
  EXPECT_EQ(Line("yjsl", "C").toDouble(), 0);
  EXPECT_EQ(Line("wjsl", "C").toDouble(), 8);
}

TEST_F(SalesOrderStoreTest, PaidAndUnpaidComeFromTheOrdersMoneyEntries) {
  AddScratch(kNo, "A", 100, 3);
  // The order is worth 100 x 3 = 300. CW1 and CW2 pay 100.5 and leave 199.5; CW3 names no order,
  // so its 7 must not count.
  Db().Execute(
      "insert into dd_hkb(zddh,qkdh,hkje) values('CW1',:n,100),('CW2',:n,0.5),('CW3','',7)",
      {{"n", kNo}});
  ASSERT_TRUE(Save());
  EXPECT_EQ(Head("yfkje").toDouble(), 100.5);
  EXPECT_EQ(Head("wfkje").toDouble(), 199.5);
}

TEST_F(SalesOrderStoreTest, ReSaveUpdatesLinesInPlaceDropsLeftGoodsAndKeepsTickAndShipped) {
  AddScratch(kNo, "A", 2, 1);
  AddScratch(kNo, "B", 3, 1);
  ASSERT_TRUE(Save());
  const qint64 iidA = Line("iid", "A").toLongLong();
  Db().Execute("update dd_mxb set sfxz=1 where spbh='A'");
  Db().Execute("update dd_hzb set sfxz=1, fhje=999");
  Db().Execute("insert into dd_ckhzb(ddbh,xsdh,je,thje) values(:n,'CK1',10,2),(:n,'CK2',5,0)",
               {{"n", kNo}});

  // Loading brings the stored lines back into the scratch table, where the edits below drop B and
  // change A before the second save.
  SalesOrderStore(Db(), *AppGlobal).LoadLines(kNo);
  Db().Execute("delete from dd_mxbls where spbh='B'");
  Db().Execute("update dd_mxbls set ddsl=4 where spbh='A'");
  ASSERT_TRUE(Save());
  EXPECT_EQ(Count("dd_mxb"), 1);
  // The unchanged iid shows that the row was updated, not deleted and inserted again.
  EXPECT_EQ(Line("iid", "A").toLongLong(), iidA);
  EXPECT_EQ(Line("ddsl", "A").toDouble(), 4);
  EXPECT_EQ(Line("sfxz", "A").toInt(), 1);  // a column the save does not write
  EXPECT_EQ(Count("dd_hzb"), 1);
  EXPECT_EQ(Head("ddsl").toDouble(), 4);
  EXPECT_EQ(Head("sfxz").toInt(), 1);
  // (10 - 2) + (5 - 0) = 13, so the 999 written above is replaced, while the tick in sfxz
  // survives.
  EXPECT_EQ(Head("fhje").toDouble(), 13);  // sum of je - thje over its outbound notes
}

TEST_F(SalesOrderStoreTest, LastPricesOnlyWhenTheSettingIsExactlyYes) {
  for (const char* setting : {"否", "是 ", ""}) {
    AppGlobal->strdcjg = setting;
    AddScratch(kNo, "A", 1, 2);
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count("j_ddb"), 0) << setting;
    // Each round must start with a single line A.
    Db().Execute("delete from dd_mxbls");
  }
  AppGlobal->strdcjg = "是";
  // An older price for A is already there: the save has to turn 9 into 2 and add a row for B,
  // which makes two rows and not three.
  Db().Execute("insert into j_ddb(khbh,spbh,dj) values('80001','A',9)");
  AddScratch(kNo, "A", 1, 2);
  AddScratch(kNo, "B", 1, 3);
  ASSERT_TRUE(Save());
  EXPECT_EQ(Count("j_ddb"), 2);
  EXPECT_EQ(At("select dj from j_ddb where khbh='80001' and spbh='A'").toDouble(), 2);
  EXPECT_EQ(At("select khmc from j_ddb where spbh='B'").toString(), "北京销售");
}

// The amounts are added up, 2 x 1.5 + 3 x 2 = 9, and not worked out from the joined quantity at
// one price, which would give 7.5 or 10.
TEST_F(SalesOrderStoreTest, ScratchDuplicatesBecomeOneStoredLineThatAddsUpToTheHeader) {
  AddScratch(kNo, "A", 2, 1.5);
  AddScratch(kNo, "A", 3, 2);
  ASSERT_TRUE(Save());
  EXPECT_EQ(Count("dd_mxb"), 1);
  EXPECT_EQ(Line("ddsl", "A").toDouble(), 5);
  EXPECT_EQ(Line("ddje", "A").toDouble(), 9);
  EXPECT_EQ(Head("ddsl").toDouble(), 5);
  EXPECT_EQ(Head("ddje").toDouble(), 9);
}

TEST_F(SalesOrderStoreTest, HeaderStatusIsTheFirstLines) {
  AddScratch(kNo, "A", 1, 1, "已打印");
  // B is added without a status and reads 未打印 once stored, although the header takes 已打印 from A.
  AddScratch(kNo, "B", 1, 1);
  ASSERT_TRUE(Save());
  EXPECT_EQ(Head("ddzt").toString(), "已打印");
  EXPECT_EQ(Line("ddzt", "B").toString(), "未打印");
}

TEST_F(SalesOrderStoreTest, RefusalsChangeNothing) {
  AddScratch(kNo, "A", 2, 1);
  ASSERT_TRUE(Save());
  SalesOrderStore(Db(), *AppGlobal).LoadLines(kNo);
  // The scratch quantity now differs from the stored 2, so a refused save that still wrote
  // something would show up in either table.
  Db().Execute("update dd_mxbls set ddsl=7");
  struct Case {
    void (*spoil)(DocHeader&);
    const char* message;
  } cases[] = {
      {[](DocHeader& h) { h.date.clear(), h.partyCode.clear(); }, "日期不能为空！"},
      {[](DocHeader& h) { h.partyCode.clear(), h.partyName.clear(); }, "客户编号不能为空！"},
      {[](DocHeader& h) { h.partyName.clear(); }, "客户名称不能为空！"},
      {[](DocHeader& h) { h.date = "2024-02-30"; }, nullptr},
  };
  for (const Case& c : cases) {
    DocHeader h = Header(kNo);
    h.remark = "不该保存";
    c.spoil(h);
    dialogs_.ClearBoxes();
    EXPECT_FALSE(Save(h));
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    if (c.message)
      EXPECT_EQ(dialogs_.LastText(), c.message);
    else
      EXPECT_TRUE(dialogs_.LastText().contains("2024-02-30"));
    EXPECT_EQ(Line("ddsl", "A").toDouble(), 2);
    EXPECT_EQ(Head("bzsm").toString(), "加急");
    EXPECT_EQ(At("select ddsl from dd_mxbls").toDouble(), 7);
    EXPECT_EQ(At("select khmc from dd_mxbls").toString(), "北京销售");
  }
  // Without scratch lines the save returns false and shows no box.
  Db().Execute("delete from dd_mxbls");
  dialogs_.ClearBoxes();
  EXPECT_FALSE(Save());
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(SalesOrderStoreTest, AFailedWriteRollsEverythingBack) {
  AddScratch(kNo, "A", 2, 1);
  ASSERT_TRUE(Save());
  SalesOrderStore(Db(), *AppGlobal).LoadLines(kNo);
  Db().Execute("update dd_mxbls set ddsl=7");
  // The order is already stored, so the test counts on a re-save also going through an insert on
  // dd_hzb, which the trigger aborts.
  Db().Execute(
      "create trigger fail before insert on dd_hzb begin select raise(abort,'磁盘已满'); end");
  EXPECT_THROW(Save(), DbError);
  EXPECT_EQ(Line("ddsl", "A").toDouble(), 2);
  EXPECT_EQ(Count("dd_hzb"), 1);
  // The scratch quantity is 7 at price 1, so an amount still at 2 shows that its recalculation was
  // undone as well.
  EXPECT_EQ(At("select ddje from dd_mxbls").toDouble(), 2);  // scratch untouched too
}

TEST_F(SalesOrderStoreTest, StoredOrderLoadsForTheEditor) {
  AddScratch(kNo, "A", 2, 1);
  AddScratch(kNo, "B", 3, 1);
  ASSERT_TRUE(Save());
  // CW2 goes in before CW1, so the expected deposit of 5 shows that insertion order does not
  // decide which one is first.
  Db().Execute("insert into dd_hkb(zddh,qkdh,hkje) values('CW2',:n,7),('CW1',:n,5)", {{"n", kNo}});
  SalesOrderStore store(Db(), *AppGlobal);
  // A leftover line of another order, which LoadLines has to clear: the count below is 2, not 3.
  AddScratch("DD0", "X", 1, 1);
  store.LoadLines(kNo);
  EXPECT_EQ(Count("dd_mxbls"), 2);
  const DocHeader h = store.StoredHeader(kNo);
  EXPECT_EQ(h.date, "2024-01-15");
  EXPECT_EQ(h.partyName, "北京销售");
  EXPECT_EQ(h.delivery, "自提");
  EXPECT_EQ(store.FirstDeposit(kNo).value_or(-1), 5);
  // An unknown order gives an empty optional and a blank header, not an error.
  EXPECT_FALSE(store.FirstDeposit("DD9").has_value());
  EXPECT_TRUE(store.StoredHeader("DD9").partyName.isEmpty());
}

}  // namespace
