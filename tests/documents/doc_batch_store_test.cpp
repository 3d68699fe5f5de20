#include <gtest/gtest.h>

#include "documents/DocBatchStore.h"
#include "platform/ui/Guarded.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "support/DocFixture.h"

namespace {

class DocBatchStoreTest : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 12});
    AddOrder(
        {"DD0002", Today().addDays(-1), "80002", "上海", "sh", "021", "", "", "未打印", "", 3});
    AddOrder(
        {"DD0003", Today().addDays(-40), "80003", "广州", "gz", "020", "", "", "未打印", "", 1});
    Db().Execute("update dd_hzb set sfxz=1");
    list_.SetConnection(&Db());
    list_.SetSQL("select * from dd_hzb where drq>= :rq0 order by ddbh");
    list_.SetParam("rq0", Today().addDays(-30));
  }
  // The store as the batch window runs it: a refusal is shown.
  struct ShownStore : DocBatchStore {
    using DocBatchStore::DocBatchStore;
    bool PreparePrint(const QStringList& numbers) {
      return ShowingRefusals([&] { DocBatchStore::PreparePrint(numbers); });
    }
  };
  ShownStore Store() { return ShownStore(SalesOrderKind(), Db(), *AppGlobal); }
  bool Ticked(const QString& no) {
    return Scalar("select sfxz from dd_hzb where ddbh= :d", {{"d", no}}).toBool();
  }

  Query list_;
};

TEST_F(DocBatchStoreTest, TicksAreClearedForTheRangeAndSetForTheListedRows) {
  Store().ClearTicks(Today().addDays(-30), Today());
  EXPECT_FALSE(Ticked("DD0001"));
  EXPECT_FALSE(Ticked("DD0002"));
  EXPECT_TRUE(Ticked("DD0003"));  // outside the range

  list_.SetSQL("select * from dd_hzb where ddbh= :d");
  list_.SetParam("d", "DD0002");
  list_.Open();
  Store().TickListed(list_, true);
  EXPECT_TRUE(Ticked("DD0002"));
  EXPECT_FALSE(Ticked("DD0001"));
  EXPECT_EQ(Store().Ticked(list_), QStringList{"DD0002"});
}

TEST_F(DocBatchStoreTest, StatusChangeWritesHeaderAndLinesAndTheListShowsIt) {
  Db().Execute("update dd_hzb set sfxz=0 where ddbh='DD0002'");
  AddScratch("DD0001", "A", 1, 1, "未打印");
  list_.SetSQL("select * from dd_hzb where ddzt= :z order by ddbh");  // filtered by status
  list_.SetParam("z", "未打印");
  list_.Open();
  Store().ChangeStatus(list_, "已发货");
  EXPECT_EQ(Scalar("select ddzt from dd_hzb where ddbh='DD0001'").toString(), "已发货");
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD0001' and ddzt='已发货'").toInt(),
            12);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD0002' and ddzt='已发货'").toInt(), 0);
  EXPECT_EQ(Scalar("select ddzt from dd_mxbls").toString(), "未打印");
  // Still listed, with the new status, until the next query.
  ASSERT_EQ(list_.RecordCount(), 3);
  EXPECT_EQ(list_.RecNo(), 0);
  EXPECT_EQ(list_.AsString("ddzt"), "已发货");
}

TEST_F(DocBatchStoreTest, TwoOrdersOf12And3LinesPrintAsFourGroups) {
  AppGlobal->strdyhs = "5";
  PrintDocKind = dkQuotation;
  PrintDocNo = "BJ1";
  list_.Open();
  ASSERT_TRUE(Store().PreparePrint(Store().Ticked(list_)));

  EXPECT_EQ(PrintDocKind, dkQuotation);  // a batch print sets no print context
  EXPECT_EQ(PrintDocNo, "BJ1");
  Query khb(&Db());
  khb.SetSQL("select * from tb_khb order by iid");
  khb.Open();
  QStringList groups;
  for (khb.First(); !khb.Eof(); khb.Next()) {
    groups << khb.AsString("zdjh");
    const bool first = khb.AsString("ddbh") == "DD0001";
    EXPECT_EQ(khb.AsString("ddsl"), first ? "78" : "6");  // plain number text
    EXPECT_EQ(khb.AsString("ddje"), first ? "117.00" : "9.00");
    EXPECT_EQ(khb.AsString("jedx"), first ? "壹佰壹拾柒元整" : "玖元整");
    EXPECT_EQ(khb.AsString("czy"), "李四");
    EXPECT_EQ(khb.AsString("gsmc"), Scalar("select gsmc from dd_yfgsmcb").toString());
  }
  EXPECT_EQ(groups, (QStringList{"DD0001_1", "DD0001_2", "DD0001_3", "DD0002_1"}));

  Query mxb(&Db());
  mxb.SetSQL("select * from tb_mxb order by iid");
  mxb.Open();
  ASSERT_EQ(mxb.RecordCount(), 15);
  QList<int> ixh;
  QStringList keys;
  for (mxb.First(); !mxb.Eof(); mxb.Next()) {
    ixh << mxb.AsInteger("ixh");
    keys << mxb.AsString("zdjh");
  }
  EXPECT_EQ(ixh, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}));
  EXPECT_EQ(keys.count("DD0001_1"), 5);
  EXPECT_EQ(keys.count("DD0001_3"), 2);
  mxb.MoveTo(1);
  EXPECT_EQ(mxb.AsString("ddsl"), "2");
  EXPECT_EQ(mxb.AsString("dj"), "1.50");
  EXPECT_EQ(mxb.AsString("ddje"), "3.00");
  EXPECT_TRUE(mxb.IsNull("yjrq"));

  // The keys stay on the stored rows; the header keeps the last group's.
  EXPECT_EQ(Scalar("select zdjh from dd_hzb where ddbh='DD0001'").toString(), "DD0001_3");
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where zdjh='DD0001_2'").toInt(), 5);
  EXPECT_EQ(Store().TemplateFile(), "sdgdd.rmf");
}

TEST_F(DocBatchStoreTest, AGroupSizeThatIsNoNumberStopsTheBatchBeforeAnyWrite) {
  AppGlobal->strdyhs = "五";
  Db().Execute("insert into tb_khb(ddbh) values('old')");
  EXPECT_FALSE(Store().PreparePrint({"DD0001"}));
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(Count("tb_khb"), 1);
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where zdjh<>''").toInt(), 0);
}

}  // namespace
