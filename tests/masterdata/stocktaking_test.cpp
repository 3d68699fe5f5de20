/*
 * Checks that a stock count and its deletion keep the count records in dd_ckpdb and the stock in
 * dd_kcb in step. Add stores the previous stock, the counted figure and their difference, and sets
 * the stock to the count; Delete removes the record and subtracts its difference from the stock.
 * Triggers that abort one half of the work show that the other half is undone with it. The last
 * test reads the records back through OpenList.
 */
#include <gtest/gtest.h>

#include "masterdata/StockFixture.h"
#include "masterdata/StocktakeStore.h"

namespace {

class StocktakeStoreTest : public StockFixture {
 protected:
  // The base goes first because AddGoods needs the database; A1 then starts at 10, the figure the
  // expected differences are worked from.
  void SetUp() override {
    StockFixture::SetUp();
    AddGoods("A1", "螺丝", 10);
  }
  QDate Today() const { return QDate::currentDate(); }
  // Relies on iid growing with each insert, so the largest is the newest; an empty table gives
  // null, read as 0.
  qint64 LastRecord() { return Scalar("select max(iid) from dd_ckpdb").toLongLong(); }
};

TEST_F(StocktakeStoreTest, ACountRecordsTheDifferenceAndItsDeleteTakesItBack) {
  StocktakeStore store(Db());
  ASSERT_TRUE(store.Add("A1", 7, "月底盘点", Today(), "张三"));
  Query q(&Db());
  q.SetSQL("select * from dd_ckpdb");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(q.AsFloat("kcsl"), 10);
  EXPECT_DOUBLE_EQ(q.AsFloat("pdsl"), 7);
  // Counted minus previous, 7 - 10, so a shortage is negative.
  EXPECT_DOUBLE_EQ(q.AsFloat("yksl"), -3);
  EXPECT_EQ(q.AsString("spmc"), "螺丝");
  EXPECT_EQ(q.AsString("xhgg"), "M-A1");
  EXPECT_EQ(q.AsString("dw"), "个");
  EXPECT_EQ(q.AsDate("drq"), Today());
  EXPECT_EQ(q.AsString("czy"), "张三");
  EXPECT_EQ(q.AsString("bzsm"), "月底盘点");
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 7);

  store.Delete(q.AsInteger("iid"));
  EXPECT_EQ(Count("dd_ckpdb"), 0);
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 10);
}

TEST_F(StocktakeStoreTest, DeleteAppliesTheDifferenceToThePresentStock) {
  StocktakeStore store(Db());
  ASSERT_TRUE(store.Add("A1", 12.25, "", Today(), "张三"));  // +2.25
  // Kept now, as the next Add makes LastRecord return the second count.
  const qint64 first = LastRecord();
  ASSERT_TRUE(store.Add("A1", 11, "", Today(), "张三"));  // previous is the first count
  EXPECT_DOUBLE_EQ(
      Scalar("select kcsl from dd_ckpdb where iid= :i", {{"i", LastRecord()}}).toDouble(), 12.25);
  store.Delete(first);
  // Only the first count's difference comes off: 11 - 2.25 = 8.75, not a return to 10.
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 8.75);
}

TEST_F(StocktakeStoreTest, ANoDifferenceCountMovesNothingWhenDeleted) {
  StocktakeStore store(Db());
  ASSERT_TRUE(store.Add("A1", 10, "", Today(), "张三"));
  Db().Execute("update dd_kcb set kcsl=4");  // moved by a document since
  // Subtracts a difference of 0; putting back the recorded 10 would lose the later move to 4.
  store.Delete(LastRecord());
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 4);
}

TEST_F(StocktakeStoreTest, AnUnknownCodeIsRefusedAndNothingIsWritten) {
  const QString stock = Dump("dd_kcb");
  EXPECT_FALSE(StocktakeStore(Db()).Add("NOPE", 5, "", Today(), "张三"));
  EXPECT_EQ(Count("dd_ckpdb"), 0);
  EXPECT_EQ(Dump("dd_kcb"), stock);
}

TEST_F(StocktakeStoreTest, TheRecordAndTheStockUpdateAreOneTransaction) {
  // The stock update fails after the insert: the record must not stay behind.
  Db().Execute(
      "create trigger no_stock before update of kcsl on dd_kcb "
      "begin select raise(abort, 'stock locked'); end");
  const QString stock = Dump("dd_kcb");
  EXPECT_THROW(StocktakeStore(Db()).Add("A1", 7, "", Today(), "张三"), DbError);
  EXPECT_EQ(Count("dd_ckpdb"), 0);
  EXPECT_EQ(Dump("dd_kcb"), stock);
}

TEST_F(StocktakeStoreTest, TheDeleteIsOneTransaction) {
  StocktakeStore store(Db());
  ASSERT_TRUE(store.Add("A1", 7, "", Today(), "张三"));
  Db().Execute(
      "create trigger keep_records before delete on dd_ckpdb "
      "begin select raise(abort, 'records locked'); end");
  EXPECT_THROW(store.Delete(LastRecord()), DbError);
  EXPECT_EQ(Count("dd_ckpdb"), 1);
  // Still the counted 7: giving the 3 back must not outlast the refused record delete.
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 7);
}

TEST_F(StocktakeStoreTest, TheListFiltersByPrefixAndByDay) {
  AddGoods("B2", "垫片", 3);
  StocktakeStore store(Db());
  const QDate today = Today();
  ASSERT_TRUE(store.Add("A1", 9, "", today.addDays(-2), "张三"));
  ASSERT_TRUE(store.Add("B2", 4, "", today, "张三"));
  ASSERT_TRUE(store.Add("A1", 8, "", today, "张三"));
  // Gives code:counted pairs in list order. A null QDate leaves that end of the range open, and a
  // given day is itself included.
  auto listed = [&](const QString& filter, const QDate& from, const QDate& to) {
    Query q(&Db());
    StocktakeStore::OpenList(q, filter, from, to);
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out << q.AsString("spbh") + ":" + q.AsString("pdsl");
    return out.join(' ');
  };
  EXPECT_EQ(listed("", today, today), "B2:4 A1:8");
  EXPECT_EQ(listed("", QDate(), QDate()), "A1:9 B2:4 A1:8");
  // A lower-case a finds A1, so case is ignored.
  EXPECT_EQ(listed("a", QDate(), today.addDays(-1)), "A1:9");
  EXPECT_EQ(listed("垫", QDate(), QDate()), "B2:4");
  EXPECT_EQ(listed("1", QDate(), QDate()), "");      // prefix, not substring
  EXPECT_EQ(listed("M-B", today, QDate()), "B2:4");  // the model matches too
}

}  // namespace
