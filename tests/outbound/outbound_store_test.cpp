/*
 * Drives OutboundStore against the fixture's database and reads the results back with plain SQL. A
 * test fills the scratch table dd_ckmxbls, saves it under a header, then checks stock in dd_kcb,
 * the order in dd_hzb and dd_mxb, and the note in dd_ckhzb and dd_ckmxb. Load followed by Save
 * stands for reopening a stored note, where the new figures must replace the earlier ones instead
 * of adding to them. Tests of refused or failing saves compare the tables before and after.
 * Expected numbers build on the fixture's opening data, such as a stock of 10 each for A, B and C.
 */
#include <gtest/gtest.h>

#include "OutboundFixture.h"
#include "documents/ScratchLines.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundStore.h"
#include "platform/ui/Guarded.h"
#include "shell/Global.h"

namespace {

const QString kNote = QStringLiteral("CK2401150001");

class OutboundStoreTest : public OutboundFixture {
 protected:
  // The note of the acceptance list: A 5 @ 10 and B 8 @ 4 from order O.
  void SaveFirstNote() {
    AddScratch(kNote, "A", 5, 10);
    AddScratch(kNote, "B", 8, 4);
    Save(Header());
  }
  double OrderLine(const char* column, const QString& goods, const QString& order = "O") {
    // A column name cannot be a bound parameter, so it goes into the SQL text; the order and goods
    // codes are bound.
    return At(QString("select %1 from dd_mxb where ddbh=:o and spbh=:c").arg(column),
              {{"o", order}, {"c", goods}})
        .toDouble();
  }
  // Hands back the QVariant, not a number, so that a test can tell a stored 0 from null.
  QVariant Shipped(const QString& order = "O") {
    return At("select fhje from dd_hzb where ddbh=:o", {{"o", order}});
  }
  // Every figure the save touches, as one text for before/after comparisons.
  QString Figures() {
    // In SQLite a null operand makes the whole || result null, and group_concat skips nulls.
    // Without ifnull, an order with no fhje or a scratch line with no ddbh would drop out of the
    // text unnoticed.
    QStringList all;
    for (const char* sql :
         {"select group_concat(spbh||':'||kcsl) from dd_kcb",
          "select group_concat(ddbh||spbh||':'||yjsl||'/'||wjsl) from dd_mxb",
          "select group_concat(ddbh||':'||ifnull(fhje,'null')) from dd_hzb",
          "select group_concat(xsdh||':'||sl||'/'||je||'/'||llje||'/'||thje) from dd_ckhzb",
          "select group_concat(xsdh||spbh||':'||sl||'/'||je||'/'||thsl) from dd_ckmxb",
          "select group_concat(spbh||':'||sl||'/'||ifnull(ddbh,'')) from dd_ckmxbls"})
      all << At(sql).toString();
    return all.join('|');
  }
};

TEST_F(OutboundStoreTest, SaveLowersStockAndBooksTheDeliveryOnTheOrder) {
  SaveFirstNote();
  // 10 in stock less 5 of A, and 10 less 8 of B.
  EXPECT_EQ(Stock("A"), 5);
  EXPECT_EQ(Stock("B"), 2);
  EXPECT_EQ(OrderLine("yjsl", "A"), 5);
  EXPECT_EQ(OrderLine("yjsl", "B"), 8);
  EXPECT_EQ(OrderLine("wjsl", "A"), 0);
  EXPECT_EQ(OrderLine("wjsl", "B"), 0);
  // 5 + 8 pieces, and 5 * 10 + 8 * 4 = 82.
  EXPECT_EQ(At("select sl from dd_ckhzb where xsdh=:n", {{"n", kNote}}).toDouble(), 13);
  EXPECT_EQ(At("select je from dd_ckhzb where xsdh=:n", {{"n", kNote}}).toDouble(), 82);
  // Profit at the goods' purchase prices of today (6 and 3), not the lines' stored 1.
  EXPECT_EQ(At("select llje from dd_ckhzb where xsdh=:n", {{"n", kNote}}).toDouble(),
            5 * (10 - 6) + 8 * (4 - 3));
  EXPECT_EQ(At("select ddbh from dd_ckhzb").toString(), "O");
  // The header row and the line row hold different names in czy, so a mix-up of the two would
  // show.
  EXPECT_EQ(At("select czy from dd_ckhzb").toString(), "张三");
  EXPECT_EQ(At("select czy from dd_ckmxb where spbh='A'").toString(), "李四");
  EXPECT_EQ(Shipped().toDouble(), 82);

  // Re-saving unchanged changes no figure.
  const QString before = Figures();
  Load(kNote);
  Save(Header());
  // Figures also covers the scratch table, so the note is loaded again to compare like with like.
  Load(kNote);
  EXPECT_EQ(Figures(), before);

  // A purchase price changed since: the re-save takes today's.
  Db().Execute("update dd_spmcb set jhdj=2 where spbh='A'");
  Save(Header());
  // 48 now against 28 before: only A's margin moved, from 4 to 8 a piece.
  EXPECT_EQ(At("select llje from dd_ckhzb").toDouble(), 5 * (10 - 2) + 8 * (4 - 3));
}

TEST_F(OutboundStoreTest, LinesLeavingTheNoteAreTakenOffTheOrderWithOrWithoutTheLog) {
  SaveFirstNote();
  // "删除一行" of B, logged.
  Load(kNote);
  ScratchLines lines(OutboundKind(), Db());
  ASSERT_TRUE(lines.Stored(kNote));
  const qint64 b = At("select iid from dd_ckmxbls where spbh='B'").toLongLong();
  // LogDeleted gets only the row's key and a date, so it runs while the row is still there.
  lines.LogDeleted(b, QDate(2024, 1, 15));
  lines.Delete(b);
  Save(Header());
  EXPECT_EQ(Stock("B"), 10);
  EXPECT_EQ(OrderLine("yjsl", "B"), 0);
  EXPECT_EQ(OrderLine("wjsl", "B"), 8);
  // 82 less the 8 * 4 of B.
  EXPECT_EQ(Shipped().toDouble(), 50);

  // "全部删除" (nothing logged) and a line of C by hand: A is still taken off.
  lines.ClearLog();
  Load(kNote);
  lines.Clear();
  AddScratch(kNote, "C", 1, 2, "");
  Save(Header());
  // The earlier note took 5 of A, and this save has to give them back although neither the scratch
  // lines nor the log mention A any more.
  EXPECT_EQ(Stock("A"), 10);
  EXPECT_EQ(Stock("C"), 9);
  EXPECT_EQ(OrderLine("yjsl", "A"), 0);
  EXPECT_EQ(OrderLine("wjsl", "A"), 5);
  // Only C's 1 * 2 remains. Order O has no line for C, yet the amount counts, since the note
  // belongs to the order.
  EXPECT_EQ(Shipped().toDouble(), 2);
  EXPECT_EQ(At("select ddbh from dd_ckmxb where spbh='C'").toString(), "O");  // the header's
}

TEST_F(OutboundStoreTest, TwoLinesOfOneGoodsAreTwoLinesCountedOnce) {
  AddScratch(kNote, "A", 3, 10);
  AddScratch(kNote, "A", 4, 10);
  Save(Header());
  EXPECT_EQ(Count("dd_ckmxb"), 2);
  // 10 - (3 + 4) = 3. The order line also gets the sum 7, not 14, which joining each of the two
  // lines to the goods' total would give.
  EXPECT_EQ(Stock("A"), 3);
  EXPECT_EQ(OrderLine("yjsl", "A"), 7);
  // 5 ordered less 7 delivered would be -2; the outstanding quantity stops at 0.
  EXPECT_EQ(OrderLine("wjsl", "A"), 0);  // more delivered than ordered

  Load(kNote);
  ScratchLines lines(OutboundKind(), Db());
  // The lowest iid is the line added first, the one of 3 pieces. Without it 4 are delivered and 5
  // - 4 = 1 is outstanding.
  const qint64 first = At("select min(iid) from dd_ckmxbls").toLongLong();
  lines.LogDeleted(first, QDate(2024, 1, 15));
  lines.Delete(first);
  Save(Header());
  EXPECT_EQ(OrderLine("yjsl", "A"), 4);
  EXPECT_EQ(OrderLine("wjsl", "A"), 1);
}

TEST_F(OutboundStoreTest, MovingTheNoteToAnotherOrderRecomputesBothOrders) {
  AddOrder("P", {{"A", 9, 10}});
  SaveFirstNote();
  Load(kNote);
  Db().Execute("delete from dd_ckmxbls where spbh='B'");
  // Only the header names P here; the test leaves the scratch line's own order alone, so the
  // delivery has to follow the header.
  Save(Header(kNote, "P"));
  EXPECT_EQ(Shipped("O").toDouble(), 0);
  EXPECT_FALSE(Shipped("O").isNull());  // 0 once the order has no note
  EXPECT_EQ(Shipped("P").toDouble(), 50);
  EXPECT_EQ(OrderLine("yjsl", "A", "O"), 0);
  EXPECT_EQ(OrderLine("wjsl", "B", "O"), 8);
  // 5 of the 9 pieces ordered on P are delivered, which leaves 4.
  EXPECT_EQ(OrderLine("yjsl", "A", "P"), 5);
  EXPECT_EQ(OrderLine("wjsl", "A", "P"), 4);
}

TEST_F(OutboundStoreTest, AReSaveKeepsWhatAReturnRecordedOnTheNote) {
  SaveFirstNote();
  // An outbound return of 2 pieces of A at 10.
  Db().Execute("update dd_ckmxb set thsl=2, thje=20 where spbh='A'");
  Db().Execute("update dd_ckhzb set thsl=2, thje=20, thllje=8");
  Db().Execute("update dd_hzb set fhje=62");
  Load(kNote);
  Save(Header());
  EXPECT_EQ(At("select thsl from dd_ckmxb where spbh='A'").toDouble(), 2);
  EXPECT_EQ(At("select thje from dd_ckmxb where spbh='A'").toDouble(), 20);
  EXPECT_EQ(At("select thje from dd_ckmxb where spbh='B'").toDouble(), 0);
  // SQLite turns a real into text with a decimal point, hence 2.0 and not 2.
  EXPECT_EQ(At("select thsl||'/'||thje||'/'||thllje from dd_ckhzb").toString(), "2.0/20.0/8.0");
  EXPECT_EQ(Shipped().toDouble(), 62);
}

TEST_F(OutboundStoreTest, AFailingSaveLeavesEveryTableAsItWas) {
  SaveFirstNote();
  Load(kNote);
  // The scratch lines now differ from the stored note, so a save that was only partly undone would
  // show in the figures.
  Db().Execute("update dd_ckmxbls set sl=1 where spbh='A'");
  AddScratch(kNote, "C", 2, 1);
  // The abort comes at the header insert, so whatever the save wrote before that point has to be
  // rolled back with it.
  Db().Execute(
      "create trigger boom before insert on dd_ckhzb begin select raise(abort,'boom'); end");
  const QString before = Figures();
  PrintContext printed;
  EXPECT_THROW(OutboundStore(Db(), *AppGlobal).Save(Header(), OperatorName, printed), DbError);
  EXPECT_EQ(Figures(), before);
  // A, B and the added C: the edits of the failed save are still there to be saved again.
  EXPECT_EQ(Count("dd_ckmxbls"), 3);
}

// Sums and products a save or a source pick would store beyond 15 significant
// digits are refused before anything is kept: every table as it was.
TEST_F(OutboundStoreTest, FiguresBeyondTheExactRangeAreRefusedWhole) {
  // With purchase and sale prices at 0, amounts and profit stay 0 and only the quantities can
  // leave the range.
  Db().Execute("update dd_spmcb set jhdj=0");
  Db().Execute("update dd_kcb set kcsl=9e14");
  AddOrder("Q", {{"A", 1, 0}});
  AddScratch("CK2401150002", "A", 9e14, 0, "Q");
  // This first note is within the range. It puts 9e14 on Q's line of A, so the first case's
  // further 9e14 would make 1.8e15, which needs more than 15 digits.
  Save(Header("CK2401150002", "Q"));
  struct Case {
    const char* what;
    const char* setUp;
    std::vector<std::tuple<QString, double, double, QString>> lines;  // goods, qty, price, order
  } cases[] = {
      {"delivered quantity on the order line", nullptr, {{"A", 9e14, 0, "Q"}}},
      {"quantity total", nullptr, {{"B", 6e14, 0, ""}, {"C", 6e14, 0, ""}}},
      {"profit at the purchase price",
       "update dd_spmcb set jhdj=1e14 where spbh='C'",
       {{"C", 100, 1, ""}}},
  };
  for (const Case& c : cases) {
    // A refused save leaves its scratch lines in place, so each case has to clear those of the one
    // before.
    Db().Execute("delete from dd_ckmxbls");
    // The set-up and the lines go in before the snapshot, which leaves the save as the only
    // possible cause of a difference. For C the profit would be 100 * (1 - 1e14), about -1e16.
    if (c.setUp) Db().Execute(c.setUp);
    for (const auto& [code, qty, price, order] : c.lines)
      AddScratch(kNote, code, qty, price, order);
    const QString before = Figures();
    PrintContext printed;
    try {
      OutboundStore(Db(), *AppGlobal).Save(Header(kNote, "Q"), OperatorName, printed);
      ADD_FAILURE() << c.what;
    } catch (const Refusal& r) {
      EXPECT_TRUE(r.message().contains("15 位有效数字")) << c.what;
    }
    EXPECT_EQ(Figures(), before) << c.what;
  }

  // An outstanding quantity at its price beyond the range: no line is taken.
  // No save writes such figures: the order's line is set afterwards.
  AddOrder("R", {{"A", 1, 1}});
  Db().Execute("update dd_mxb set ddsl=1e10,dj=1e10,ddje=1e20,wjsl=1e10 where ddbh='R'");
  // The pick takes ticked lines only; unticked, this line would be passed over and nothing would
  // be refused.
  Db().Execute("update dd_mxb set sfxz=1 where ddbh='R'");
  Query lines(&Db());
  lines.SetSQL("select * from dd_mxb where ddbh='R'");
  lines.Open();
  const QString before = Figures();
  EXPECT_THROW(OutboundStore(Db(), *AppGlobal).TakeOrderLines(lines, kNote), Refusal);
  EXPECT_EQ(Figures(), before);
}

TEST_F(OutboundStoreTest, RequiredHeaderFieldsAreRefusedBeforeAnyWrite) {
  AddScratch(kNote, "A", 5, 10);
  // The first two cases clear two fields at once and expect the message of the earlier one, which
  // fixes the order: date, code, name.
  struct Case {
    void (*clear)(DocHeader&);
    const char* message;
  } cases[] = {
      {[](DocHeader& h) { h.date.clear(), h.partyCode.clear(); }, "日期不能为空！"},
      {[](DocHeader& h) { h.partyCode.clear(), h.partyName.clear(); }, "客户编号不能为空！"},
      {[](DocHeader& h) { h.partyName.clear(); }, "客户名称不能为空！"},
  };
  for (const Case& c : cases) {
    DocHeader h = Header();
    c.clear(h);
    PrintContext printed;
    try {
      OutboundStore(Db(), *AppGlobal).Save(h, OperatorName, printed);
      ADD_FAILURE() << c.message;
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), c.message);
    }
  }
  EXPECT_EQ(Stock("A"), 10);
  EXPECT_EQ(Count("dd_ckhzb"), 0);
}

TEST_F(OutboundStoreTest, LastPricesAreRememberedOnlyWhenTheSettingSaysSo) {
  struct Case {
    const char* setting;
    double offered;  // for A after a note at 10
    int remembered;
  } cases[] = {{"是", 10, 1}, {"否", 12, 0}, {"", 12, 0}};
  for (const Case& c : cases) {
    // A price remembered in an earlier round would otherwise be offered in the next one.
    Db().Execute("delete from j_ckb");
    Db().Execute("delete from dd_ckmxbls");
    AppGlobal->strdcjg = c.setting;
    AddScratch(kNote, "A", 1, 10);
    Save(Header());
    EXPECT_EQ(Count("j_ckb"), c.remembered) << c.setting;
    ScratchLines lines(OutboundKind(), Db());
    // The last figure, 12, is the price offered when none is remembered.
    ScratchLines::Goods a{"A", "螺丝", "M3", "个", 6, 12};
    EXPECT_EQ(lines.OfferedPrice(a, "80001", *AppGlobal), c.offered) << c.setting;
  }
  // Anything but "否" offers a price remembered earlier.
  AppGlobal->strdcjg = "是";
  // The scratch table still holds the line at 10 from the last round, so the note has A at two
  // prices and the one added last is remembered.
  AddScratch(kNote, "A", 1, 9);
  Save(Header());
  AppGlobal->strdcjg = "x";
  ScratchLines::Goods a{"A", "螺丝", "M3", "个", 6, 12};
  EXPECT_EQ(ScratchLines(OutboundKind(), Db()).OfferedPrice(a, "80001", *AppGlobal), 9);
}

TEST_F(OutboundStoreTest, TheSourcePickTakesTheTickedOrderLinesWithTheirOutstandingQuantity) {
  AddOrder("Q", {{"A", 3, 0.125}, {"B", 2, 4}, {"C", 1, 1}});
  Db().Execute("update dd_mxb set wjsl=0 where ddbh='Q' and spbh='B'");  // fully delivered
  Db().Execute("update dd_mxb set sfxz=1 where ddbh='Q' and spbh<>'C'");
  // A line already in the scratch table; the count of 2 below shows that the pick replaces it.
  AddScratch(kNote, "C", 1, 1, "");
  Query lines(&Db());
  lines.SetSQL("select * from dd_mxb where ddbh='Q' order by iid");
  lines.Open();
  const auto header = OutboundStore(Db(), *AppGlobal).TakeOrderLines(lines, kNote);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->number, kNote);
  EXPECT_EQ(header->source, "Q");
  EXPECT_EQ(header->partyName, "北京销售");
  EXPECT_EQ(header->salesman, "赵六");
  EXPECT_EQ(Count("dd_ckmxbls"), 2);
  // 3 * 0.125 = 0.375, rounded to two decimals.
  EXPECT_EQ(At("select je from dd_ckmxbls where spbh='A'").toDouble(), 0.38);
  // A ticked line with nothing outstanding is still taken, with quantity and amount 0.
  EXPECT_EQ(At("select sl||'/'||je from dd_ckmxbls where spbh='B'").toString(), "0.0/0.0");
  EXPECT_EQ(At("select ddbh||xsdh from dd_ckmxbls where spbh='A'").toString(), "Q" + kNote);
  EXPECT_EQ(At("select ddzt from dd_ckmxbls where spbh='A'").toString(), "未打印");

  // A picker with no line is no choice.
  Query none(&Db());
  none.SetSQL("select * from dd_mxb where ddbh='none'");
  none.Open();
  // No header comes back, and the lines of the earlier pick stay.
  EXPECT_FALSE(OutboundStore(Db(), *AppGlobal).TakeOrderLines(none, kNote));
  EXPECT_EQ(Count("dd_ckmxbls"), 2);
}

}  // namespace
