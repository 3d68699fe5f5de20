/*
 * Pins down the rules of the stock table dd_kcb: how a status word follows from a quantity and its
 * limits, and how StockStore changes quantities, limits and ticks. The store tests add goods
 * through the fixture, call the store and read single columns back, or compare dumps of the table
 * where nothing may change. The status word is stored along with the limits and not by a move, so
 * it can lag behind the quantity.
 */
#include <gtest/gtest.h>

#include "masterdata/StockFixture.h"
#include "masterdata/StockStore.h"
#include "shell/data/dbware.h"

namespace {

TEST(StockStatusTest, UpperLimitFirstThenLowerLimitInclusive) {
  struct Case {
    double kcsl, sx, xx;
    const char* word;
  };
  // Above sx is 过量, else at or below xx is 不足, else 正常. So 50 against 50 is still 正常, while with
  // all three at 5 the first test fails and the second holds.
  const Case cases[] = {
      {0, 50, 10, "不足"},
      {10, 50, 10, "不足"},
      {10.01, 50, 10, "正常"},
      {50, 50, 10, "正常"},
      {51, 50, 10, "过量"},
      {-3, 50, 10, "不足"},
      {15, 5, 20, "过量"},  // upper below lower: the
                            // upper test comes first
      {5, 5, 5, "不足"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tdbhouse::StockStatus(c.kcsl, c.sx, c.xx), QString::fromUtf8(c.word))
        << c.kcsl << " " << c.sx << " " << c.xx;
}

class StockStoreTest : public StockFixture {};

TEST_F(StockStoreTest, MoveIsRelativeAndMayGoNegative) {
  AddGoods("A1", "螺丝", 5);
  StockStore store(Db());
  EXPECT_EQ(store.Move("A1", 2.5), 1);
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 7.5);
  EXPECT_EQ(store.Move("a1", -10), 1);  // codes compare ignoring case
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), -2.5);
  // The stored status word is not touched by a move.
  EXPECT_EQ(Stock("A1", "kczt").toString(), "正常");
}

TEST_F(StockStoreTest, MoveOfACodeWithoutStockRowChangesNothing) {
  AddGoods("A1", "螺丝", 5);
  const QString before = Dump("dd_kcb");
  // The return value is the number of rows changed; an unknown code gives 0 and creates no row.
  EXPECT_EQ(StockStore(Db()).Move("NOPE", 3), 0);
  EXPECT_EQ(Dump("dd_kcb"), before);
}

TEST_F(StockStoreTest, MovesInsideACallersTransactionRollBackWithIt) {
  AddGoods("A1", "螺丝", 5);
  AddGoods("B2", "螺母", 1);
  {
    // Leaving the block without a commit undoes both moves, which works only because Move commits
    // nothing by itself.
    Transaction t(Db());
    StockStore store(Db());
    store.Move("A1", -1);
    store.Move("B2", +4);
    // no commit: the document save failed after these lines
  }
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 5);
  EXPECT_DOUBLE_EQ(Stock("B2").toDouble(), 1);
}

TEST_F(StockStoreTest, OpeningStockSetsBothQuantitiesOrRefusesAnUnknownCode) {
  AddGoods("A1", "螺丝", 5);
  StockStore store(Db());
  // The current quantity comes first and the opening quantity second; different numbers would
  // expose a swap.
  EXPECT_TRUE(store.SetOpening("A1", 12, 8));
  EXPECT_DOUBLE_EQ(Stock("A1").toDouble(), 12);
  EXPECT_DOUBLE_EQ(Stock("A1", "qcsl").toDouble(), 8);
  const QString before = Dump("dd_kcb");
  EXPECT_FALSE(store.SetOpening("ZZ", 1, 1));
  EXPECT_EQ(Dump("dd_kcb"), before);
}

TEST_F(StockStoreTest, LimitsStoreTheStatusOfEachRowsOwnQuantity) {
  AddGoods("A1", "螺丝", 5);
  AddGoods("B2", "螺母", 30);
  AddGoods("C3", "垫片", 100);
  // One pair of limits for three rows, but each status comes from the row's own quantity: 5 is at
  // most 20, 30 lies between, 100 is above 60.
  StockStore(Db()).SetLimits({StockIid("A1"), StockIid("B2"), StockIid("C3")}, 60, 20);
  for (const char* code : {"A1", "B2", "C3"}) {
    EXPECT_DOUBLE_EQ(Stock(code, "sx").toDouble(), 60);
    EXPECT_DOUBLE_EQ(Stock(code, "xx").toDouble(), 20);
  }
  EXPECT_EQ(Stock("A1", "kczt").toString(), "不足");
  EXPECT_EQ(Stock("B2", "kczt").toString(), "正常");
  EXPECT_EQ(Stock("C3", "kczt").toString(), "过量");
}

TEST_F(StockStoreTest, TicksAreSetAndClearedOnEveryRow) {
  AddGoods("A1", "螺丝", 5);
  AddGoods("B2", "螺母", 30);
  StockStore store(Db());
  EXPECT_EQ(store.CountTicked(), 0);
  store.SetAllTicks(true);
  EXPECT_EQ(store.CountTicked(), 2);
  store.SetAllTicks(false);
  EXPECT_EQ(store.CountTicked(), 0);
}

}  // namespace
