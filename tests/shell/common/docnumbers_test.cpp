/*
 * Derives the next document numbers and master codes from rows stored in the test database, and
 * looks up last prices there. A document number is a prefix, the day as yyMMdd and a zero-padded
 * serial; a master code has five characters and a first code of its own. Asking does not use up a
 * number: the same one comes back until a row is stored. Each expected value therefore depends on
 * the inserts before it, and the steps inside a test cannot be reordered. Running out of numbers,
 * or a stored one that cannot be counted on from, raises DbError.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "shell/common/temp.h"
#include "shell/data/dbware.h"
#include "support/ProgramFixture.h"

namespace {

class DocNumbersTest : public ProgramFixture {
 protected:
  // Table and column names are put into the text because SQL parameters can stand only for values;
  // the value itself is bound.
  void Store(const QString& table, const QString& column, const QString& value) {
    Db().Execute(QStringLiteral("insert into %1 (%2) values (:v)").arg(table, column),
                 {{"v", value}});
  }
};

// Where one kind of document keeps its numbers and how they are written. The digits are the width
// of the serial, so 4 ends at 9999 and 5 at 99999.
struct KindCase {
  DocNumberKind kind;
  const char* table;
  const char* column;
  const char* prefix;
  int digits;
};

const KindCase kKinds[] = {
    {DocNumberKind::SalesOrder, "dd_hzb", "ddbh", "DD", 4},
    {DocNumberKind::Quotation, "dd_bjhzb", "ddbh", "BJ", 4},
    {DocNumberKind::Contract, "dd_hthzb", "ddbh", "HT", 4},
    {DocNumberKind::PurchaseOrder, "dd_cghzb", "cgdh", "CG", 4},
    {DocNumberKind::Outbound, "dd_ckhzb", "xsdh", "CK", 4},
    {DocNumberKind::Inbound, "dd_rkhzb", "ddbh", "RK", 4},
    {DocNumberKind::OutboundReturn, "dd_ckhzbth", "xsdh", "CT", 4},
    {DocNumberKind::InboundReturn, "dd_rkhzbth", "ddbh", "JT", 4},
    {DocNumberKind::MoneyEntry, "dd_hkb", "zddh", "CW", 5},
};

// A fixed day, so that the expected numbers do not depend on the clock.
const QDate kToday(2026, 12, 12);

// For a sales order, day "261212" and serial 9 this gives DD2612120009. The padding never
// shortens, so a serial wider than the digits would make the number longer.
QString Number(const KindCase& k, const char* day, int serial) {
  return QString::fromUtf8(k.prefix) + day + QString::number(serial).rightJustified(k.digits, '0');
}

TEST_F(DocNumbersTest, EveryKindCountsOnFromTheLargestNumberOfTheDay) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.prefix);
    EXPECT_EQ(NextDocNo(k.kind, kToday), Number(k, "261212", 1));
    // Another day's numbers, larger or smaller, never count.
    Store(k.table, k.column, Number(k, "261213", 50));
    Store(k.table, k.column, Number(k, "261211", 70));
    // The row of the 13th is the largest text in the table, so a maximum taken without regard to
    // the day would go wrong here.
    EXPECT_EQ(NextDocNo(k.kind, kToday), Number(k, "261212", 1));
    // The zero padding makes text order agree with number order: 0009 sorts before 0010.
    Store(k.table, k.column, Number(k, "261212", 9));
    Store(k.table, k.column, Number(k, "261212", 10));
    EXPECT_EQ(NextDocNo(k.kind, kToday), Number(k, "261212", 11));
    Store(k.table, k.column, Number(k, "261212", 99));
    // Counting goes on from the largest serial, 99, and does not fill the gap left between 10 and
    // 99.
    EXPECT_EQ(NextDocNo(k.kind, kToday), Number(k, "261212", 100));
  }
}

TEST_F(DocNumbersTest, AcceptanceExamples) {
  EXPECT_EQ(NextDocNo(DocNumberKind::SalesOrder, kToday), "DD2612120001");
  EXPECT_EQ(NextDocNo(DocNumberKind::MoneyEntry, kToday), "CW26121200001");
  Store("dd_hzb", "ddbh", "DD2612120009");
  Store("dd_hzb", "ddbh", "DD2612120010");
  EXPECT_EQ(NextDocNo(DocNumberKind::SalesOrder, kToday), "DD2612120011");
  Store("dd_hkb", "zddh", "CW26121200012");
  EXPECT_EQ(NextDocNo(DocNumberKind::MoneyEntry, kToday), "CW26121200013");
  // The stored maximum is found whatever case it was stored in.
  Store("dd_hzb", "ddbh", "dd2612120011");
  // The row in small letters counts as serial 11, and the new number has its prefix in capitals
  // again.
  EXPECT_EQ(NextDocNo(DocNumberKind::SalesOrder, kToday), "DD2612120012");
}

TEST_F(DocNumbersTest, TodaysRoutinesUseTheClock) {
  const QString day = QDate::currentDate().toString("yyMMdd");
  EXPECT_EQ(NextSalesOrderNo(), "DD" + day + "0001");
  EXPECT_EQ(NextQuotationNo(), "BJ" + day + "0001");
  EXPECT_EQ(NextContractNo(), "HT" + day + "0001");
  EXPECT_EQ(NextPurchaseOrderNo(), "CG" + day + "0001");
  EXPECT_EQ(NextOutboundNo(), "CK" + day + "0001");
  EXPECT_EQ(NextInboundNo(), "RK" + day + "0001");
  EXPECT_EQ(NextOutboundReturnNo(), "CT" + day + "0001");
  EXPECT_EQ(NextInboundReturnNo(), "JT" + day + "0001");
  EXPECT_EQ(NextMoneyEntryNo(), "CW" + day + "00001");
}

TEST_F(DocNumbersTest, AFullDayIsRefusedInsteadOfRepeatingANumber) {
  Store("dd_hzb", "ddbh", "DD2612129998");
  // The last serial of the day is still handed out; only the request after it is refused.
  EXPECT_EQ(NextDocNo(DocNumberKind::SalesOrder, kToday), "DD2612129999");
  Store("dd_hzb", "ddbh", "DD2612129999");
  try {
    NextDocNo(DocNumberKind::SalesOrder, kToday);
    FAIL() << "a number past 9999 was handed out";
  } catch (const DbError& e) {
    // The message names the largest number stored, which tells the user where the day ended.
    EXPECT_EQ(e.message(), "今天的单据编号已经用完（最大为DD2612129999），不能再生成新单号！");
  }
  Store("dd_hkb", "zddh", "CW26121299999");
  EXPECT_THROW(NextDocNo(DocNumberKind::MoneyEntry, kToday), DbError);
  // Other days and kinds go on.
  EXPECT_EQ(NextDocNo(DocNumberKind::SalesOrder, QDate(2026, 12, 13)), "DD2612130001");
  EXPECT_EQ(NextDocNo(DocNumberKind::Outbound, kToday), "CK2612120001");
}

TEST_F(DocNumbersTest, ANumberAlreadyStoredIsSkipped) {
  // A short number wins the text maximum over the real one behind it.
  Store("dd_ckhzb", "xsdh", "CK261212001");
  // As text CK261212001 is larger than CK2612120003, because its third serial character is 1 and
  // not 0. Its serial reads as 1, so the search starts at 0002, finds 0002 and 0003 taken and ends
  // at 0004.
  Store("dd_ckhzb", "xsdh", "CK2612120002");
  Store("dd_ckhzb", "xsdh", "CK2612120003");
  EXPECT_EQ(NextDocNo(DocNumberKind::Outbound, kToday), "CK2612120004");
}

TEST_F(DocNumbersTest, ASerialThatIsNotANumberStopsWithAMessage) {
  Store("dd_rkhzb", "ddbh", "RK26121200a1");
  // An unreadable serial must not be taken for 0, which would start the day's numbers over.
  EXPECT_THROW(NextDocNo(DocNumberKind::Inbound, kToday), DbError);
  Store("dd_rkhzb", "ddbh", "RK261212");
  EXPECT_THROW(NextDocNo(DocNumberKind::Inbound, kToday), DbError);
}

TEST_F(DocNumbersTest, MasterCodesStartAtTheirFirstCodeAndCountOn) {
  // With empty tables each routine gives its first code; customers and goods both start at 80001,
  // each in its own table.
  EXPECT_EQ(NextCustomerCode(), "80001");
  EXPECT_EQ(NextSupplierCode(), "90001");
  EXPECT_EQ(NextGoodsCode(), "80001");
  Db().Execute("insert into dd_gysmcb (gysbh, zdgysbh) values ('90001', '90001')");
  Db().Execute("insert into dd_gysmcb (gysbh, zdgysbh) values ('90002', '90002')");
  EXPECT_EQ(NextSupplierCode(), "90003");
  Db().Execute("insert into dd_spmcb (spbh, zdspbh) values ('00099', '00099')");
  // The first code applies only to an empty table: a stored 00099 is counted on from, although it
  // is below 80001, and keeps its leading zeros.
  EXPECT_EQ(NextGoodsCode(), "00100");
  // Only generated codes of five characters count.
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('123456', '123456')");
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('9999', '9999')");
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('A1', '')");
  // The stored codes have six characters, four characters, or an empty generated column, so none
  // of them counts and the first code comes out again.
  EXPECT_EQ(NextCustomerCode(), "80001");
}

TEST_F(DocNumbersTest, AGeneratedCodeSkipsCodesTypedByHand) {
  // An empty zdkhbh marks a code typed by hand. It does not move the count, but the candidate
  // 80001 is found taken in khbh and skipped.
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('80001', '')");
  EXPECT_EQ(NextCustomerCode(), "80002");
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('80002', '80002')");
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('80003', '')");
  Db().Execute("insert into dd_khmcb (khbh, zdkhbh) values ('80004', '')");
  // The largest generated code is 80002; the next two, 80003 and 80004, were typed by hand, so
  // 80005 is the first free one.
  EXPECT_EQ(NextCustomerCode(), "80005");
  // Each table is its own: goods and suppliers are not affected.
  EXPECT_EQ(NextGoodsCode(), "80001");
  EXPECT_EQ(NextSupplierCode(), "90001");
}

TEST_F(DocNumbersTest, CodesPast99999AreRefused) {
  Db().Execute("insert into dd_gysmcb (gysbh, zdgysbh) values ('99998', '99998')");
  EXPECT_EQ(NextSupplierCode(), "99999");
  Db().Execute("insert into dd_gysmcb (gysbh, zdgysbh) values ('99999', '99999')");
  EXPECT_THROW(NextSupplierCode(), DbError);
  Db().Execute("insert into dd_spmcb (spbh, zdspbh) values ('8000X', '8000X')");
  // 8000X has five characters and so counts as a generated code, but it cannot be counted on from.
  EXPECT_THROW(NextGoodsCode(), DbError);
}

TEST_F(DocNumbersTest, LastPricesComeFromTheirOwnMemory) {
  // The same customer and goods get a different price in each table, so a lookup in the wrong
  // table shows.
  Db().Execute("insert into j_ddb (khbh, spbh, dj) values ('K1', 'G1', 12.5)");
  Db().Execute("insert into j_bjb (khbh, spbh, dj) values ('K1', 'G1', 11)");
  Db().Execute("insert into j_ckb (khbh, spbh, dj) values ('K1', 'G1', 13.25)");
  Db().Execute("insert into j_ckb (khbh, spbh, dj) values ('K1', 'G2', null)");
  EXPECT_EQ(LastOrderPrice("K1", "G1"), 12.5);
  EXPECT_EQ(LastQuotationPrice("K1", "G1"), 11.0);
  EXPECT_EQ(LastOutboundPrice("K1", "G1"), 13.25);
  EXPECT_EQ(LastOrderPrice("k1", "g1"), 12.5);    // codes compare ignoring case
  // A NULL price and a missing row both give 0, so a caller cannot tell them apart.
  EXPECT_EQ(LastOutboundPrice("K1", "G2"), 0.0);  // a NULL price
  EXPECT_EQ(LastOrderPrice("K2", "G1"), 0.0);     // no row
  EXPECT_EQ(LastQuotationPrice("K1", "G2"), 0.0);
  // The lookups must not leave this query open behind them.
  EXPECT_FALSE(dbhouse->qdcjg.Active());
}

}  // namespace
