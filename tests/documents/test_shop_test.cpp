// The test builder: master rows as the windows keep them, and stored
// documents of every kind written by the kind's own save, so the figures a
// later test reads (totals, stock, linked quantities, returned figures) are
// the program's.
#include <gtest/gtest.h>

#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "purchasing/PurchaseOrderKind.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/data/dbware.h"
#include "support/DocKinds.h"
#include "support/ProgramFixture.h"
#include "support/TestShop.h"

namespace {

// Each test starts from goods A and B with 10 in stock each, one customer and one supplier. The
// stock figures expected below are counted from that 10.
class TestShopTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Shop().Goods("A").Name("螺丝").Model("M3").Cost(6).Price(12).Stock(10);
    Shop().Goods("B").Name("螺母").Cost(3).Price(5).Stock(10);
    Shop().Customer("80001", "北京销售").Contact("王五").Phone("010-1234").Address("北京");
    Shop().Supplier("20001", "强力五金").Contact("孙七").Address("深圳");
  }
  // The three texts are pasted into the SQL unescaped, so callers quote literals in the condition
  // themselves. Several columns are compared at once by joining them with ||. One null column
  // makes the whole joined text null, so a match also proves that every joined column was filled.
  QVariant Value(const QString& table, const QString& column, const QString& where) {
    return Scalar(QString("select %1 from %2 where %3").arg(column, table, where));
  }
};

TEST_F(TestShopTest, MasterRowsHoldWhatTheSettersSay) {
  // The unit 个 and the code ls are not set in SetUp, so they come from the builder. Model M3 is
  // set for A only.
  EXPECT_EQ(
      Value("dd_spmcb", "spmc||'|'||xhgg||'|'||dw||'|'||jhdj||'|'||xsdj||'|'||pyzjh", "spbh='A'")
          .toString(),
      "螺丝|M3|个|6.0|12.0|ls");
  EXPECT_EQ(Value("dd_kcb", "spmc||'|'||kcsl", "spbh='A'").toString(), "螺丝|10.0");
  // Naming A again has to update its rows in both tables: the goods count stays 2 while the stock
  // goes from 10 to 4.
  Shop().Goods("A").Stock(4).StockValue("qcsl", 2);  // the same rows again, not new ones
  EXPECT_EQ(Count("dd_spmcb"), 2);
  EXPECT_EQ(Value("dd_kcb", "kcsl||'|'||qcsl", "spbh='A'").toString(), "4.0|2.0");
  EXPECT_EQ(Value("dd_khmcb", "khmc||'|'||lxr||'|'||khdz||'|'||pyzjh", "khbh='80001'").toString(),
            "北京销售|王五|北京|bjxs");
  EXPECT_EQ(Value("dd_gysmcb", "gysmc||'|'||gysdz", "gysbh='20001'").toString(), "强力五金|深圳");

  const QString today = QDate::currentDate().toString("yyMMdd");
  // Both entries name DD1, yet each takes its own number from the day's sequence, ending 00001 and
  // then 00002.
  const TestShop::MoneyRow first = Shop().Money("DD1", 50);
  TestShop::MoneyRow second = Shop().Money("DD1", 20);
  // These setters run after the entry already has its number, so they have to change the stored
  // row. The phone read below was given only to the customer in SetUp, which shows that Party
  // copies it from there.
  second.Party("80001").Kind("应付款");
  EXPECT_EQ(first.Number(), "CW" + today + "00001");
  EXPECT_EQ(second.Number(), "CW" + today + "00002");
  EXPECT_EQ(Value("dd_hkb", "khmc||'|'||lxdh||'|'||bz||'|'||hkje", "zddh='" + second.Number() + "'")
                .toString(),
            "北京销售|010-1234|应付款|20.0");
}

TEST_F(TestShopTest, StoredDocumentsCarryTheirKindsSavedFigures) {
  const QString order = Shop()
                            .Stored(SalesOrderKind(), "DD2401100001")
                            .Party("80001")
                            .Date({2024, 1, 10})
                            .With(&DocHeader::contract, "HT-9")
                            .Line("A", 5, 10)
                            .Line("B", 8, 4)
                            .Save();
  // The note delivers part of the order: stock down, the order's delivered
  // and outstanding quantities and shipped amount derived.
  const QString note = Shop()
                           .Stored(OutboundKind())
                           .Party("80001")
                           .Date({2024, 1, 15})
                           .Source(order)
                           .Line("A", 2, 12)
                           .Save();
  // No number was passed to Stored, so the save makes one from the document's date, not today's:
  // CK, 240115 for 15 January 2024, then 0001.
  EXPECT_EQ(note, "CK2401150001");
  // Quantity is 5 + 8 = 13 and amount 5 × 10 + 8 × 4 = 82. The address was not given to the order;
  // it comes from the customer row.
  EXPECT_EQ(
      Value("dd_hzb", "ddsl||'|'||ddje||'|'||htbh||'|'||khdz", "ddbh='DD2401100001'").toString(),
      "13.0|82.0|HT-9|北京");
  // Of the 5 ordered, 2 are delivered and 3 remain.
  EXPECT_EQ(Value("dd_mxb", "yjsl||'|'||wjsl", "ddbh='DD2401100001' and spbh='A'").toString(),
            "2.0|3.0");
  // Only the note moves stock: 10 - 2 = 8. The order for 5 took nothing.
  EXPECT_EQ(Value("dd_kcb", "kcsl", "spbh='A'").toDouble(), 8);
  // The amount uses the note's own price, 2 × 12 = 24, not the order's price of 10.
  EXPECT_EQ(Value("dd_ckhzb", "je||'|'||ddbh||'|'||drq", "xsdh='CK2401150001'").toString(),
            "24.0|DD2401100001|2024-01-15");

  // A return of that note: stock back, the note's returned figures.
  Shop().Stored(OutboundReturnKind()).Party("80001").Source(note).Line("A", 1, 12).Save();
  // 8 + 1 returned = 9.
  EXPECT_EQ(Value("dd_kcb", "kcsl", "spbh='A'").toDouble(), 9);
  EXPECT_EQ(Value("dd_ckhzb", "thsl||'|'||thje", "xsdh='CK2401150001'").toString(), "1.0|12.0");

  // Supplier side: the purchase order's received quantity from the inbound note.
  const QString purchase = Shop().Stored(PurchaseOrderKind()).Party("20001").Line("B", 6, 3).Save();
  Shop().Stored(InboundKind()).Party("20001").Source(purchase).Line("B", 4, 3).Save();
  // 6 were ordered and 4 received, which leaves 2.
  EXPECT_EQ(Value("dd_cgmxb", "yjsl||'|'||wjsl", "spbh='B'").toString(), "4.0|2.0");
  // 10 + 4 = 14. The 8 of B on the sales order were never delivered, so they do not show here.
  EXPECT_EQ(Value("dd_kcb", "kcsl", "spbh='B'").toDouble(), 14);
  // The inbound header keeps the supplier's name and address in the same khmc and khdz columns
  // that hold the customer's on the sales side.
  EXPECT_EQ(Value("dd_rkhzb", "khmc||'|'||khdz", "cgdh='" + purchase + "'").toString(),
            "强力五金|深圳");
}

TEST_F(TestShopTest, ASaveKeepsTheTestsOwnScratchLinesAndAppliesLaterHeaderValues) {
  // This line belongs to another order, DD9, and is in the scratch table before DD1 is saved.
  const qint64 iid = Shop().ScratchLine(SalesOrderKind(), "DD9", "B", 3, 5, {.remark = "草稿"});
  Shop()
      .Stored(SalesOrderKind(), "DD1")
      .Party("80001")
      .Status("已打印")
      .Line("A", 1, 2, {.remark = "行备注"})
      .HeaderValue("sfxz", 1)
      .Save();
  // One row means two things: the save of DD1 did not clear the line of DD9, and it left no
  // scratch line of its own behind.
  EXPECT_EQ(Count("dd_mxbls"), 1);
  // The condition 1 matches every row, which is enough because the count above is 1. The amount is
  // 3 × 5 = 15, and the name and cost 3.0 come from the row of goods B.
  EXPECT_EQ(Value("dd_mxbls", "iid||'|'||ddbh||'|'||spmc||'|'||ddje||'|'||bzsm||'|'||jhdj", "1")
                .toString(),
            QString::number(iid) + "|DD9|螺母|15.0|草稿|3.0");
  // HeaderValue was called after Line and still reaches the stored header.
  EXPECT_EQ(Value("dd_hzb", "ddzt||'|'||sfxz", "ddbh='DD1'").toString(), "已打印|1");
  EXPECT_EQ(Value("dd_mxb", "bzsm||'|'||czy", "ddbh='DD1'").toString(), "行备注|李四");
}

class TestShopKindTest : public ProgramFixture, public ::testing::WithParamInterface<KindCase> {};

// Runs once for each kind, with table and column names taken from the kind itself, so a kind with
// a wrong name in its description fails here.
TEST_P(TestShopKindTest, EveryKindStoresHeaderAndLinesUnderTheNextNumberOfItsDay) {
  TestShop shop = Shop();
  const DocEditKind& kind = GetParam().kind();
  shop.Goods("A").Stock(10);
  // A return kind needs P1 twice, here for its own party side and below for that of the note it
  // returns.
  shop.Party(kind.party, "P1", "甲方");
  QString source;
  // A return needs a stored note to refer to. Its 5 cover the 2 returned in the first pass; for
  // other kinds the source stays empty.
  if (GetParam().returns) {
    shop.Party(kind.returns.note->party, "P1", "甲方");
    source = shop.Stored(*kind.returns.note).Party("P1").Line("A", 5, 2).Save();
  }
  const QDate day(2024, 3, 9);
  // Two saves on one day: the second has to continue the sequence, not start again at 0001.
  for (const QString serial : {"0001", "0002"}) {
    const QString number =
        shop.Stored(kind).Party("P1").Date(day).Source(source).Line("A", 2, 1.5).Save();
    EXPECT_EQ(number, kind.prefix + "240309" + serial);
    const Params key{{"n", number}};
    // Quantity 2 at price 1.5 gives the amount 3.0.
    EXPECT_EQ(
        Scalar(QString("select %1||'|'||%2||'|'||khmc||'|'||drq from %3 where %4= :n")
                   .arg(kind.qtyColumn, kind.amountColumn, kind.headerTable, kind.numberColumn),
               key)
            .toString(),
        "2.0|3.0|甲方|2024-03-09");
    EXPECT_EQ(
        Scalar(
            QString("select count(*) from %1 where %2= :n").arg(kind.lineTable, kind.numberColumn),
            key)
            .toInt(),
        1);
    // The second pass therefore saves a return without a source, which still has to take number
    // 0002.
    if (GetParam().returns) source.clear();  // one return per note
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TestShopKindTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
