#include <gtest/gtest.h>

#include "documents/DocBatchStore.h"
#include "documents/ScratchLines.h"
#include "platform/ui/Guarded.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"
#include "support/DocKinds.h"

namespace {

// Every kind with a batch window.
class DocBatchStoreTest : public KindFixture {
 protected:
  void SetUp() override {
    KindFixture::SetUp();
    AddOrder({No(1), Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 12});
    AddOrder({No(2), Today().addDays(-1), "80002", "上海", "sh", "021", "", "", "未打印", "", 3});
    AddOrder({No(3), Today().addDays(-40), "80003", "广州", "gz", "020", "", "", "未打印", "", 1});
    Db().Execute(KindSql(Kind(), "update {header} set sfxz=1"));
    list_.SetConnection(&Db());
    list_.SetSQL(KindSql(Kind(), "select * from {header} where drq>= :rq0 order by {no}"));
    list_.SetParam("rq0", Today().addDays(-30));
  }
  // A list read on demand keeps its cursor on the connection: closed before
  // the fixture closes the database.
  void TearDown() override {
    list_.Close();
    KindFixture::TearDown();
  }
  // The store as the batch window runs it: a refusal is shown.
  struct ShownStore : DocBatchStore {
    using DocBatchStore::DocBatchStore;
    bool PreparePrint(const QStringList& numbers) {
      return ShowingRefusals([&] { DocBatchStore::PreparePrint(numbers); });
    }
  };
  ShownStore Store() { return ShownStore(Kind(), Db(), *AppGlobal); }
  bool Ticked(const QString& no) {
    return Scalar(KindSql(Kind(), "select sfxz from {header} where {no}= :d"), {{"d", no}})
        .toBool();
  }

  // A value of the kind's tables (KindSql names), with :d bound to number.
  QVariant Value(const char* sql, const QString& number = QString()) {
    const QString text = KindSql(Kind(), sql);
    return text.contains(":d") ? Scalar(text, {{"d", number}}) : Scalar(text);
  }

  Query list_;
};

// Every kind whose batch window prints.
class DocBatchPrintTest : public DocBatchStoreTest {};

std::vector<KindCase> PrintingBatches() {
  std::vector<KindCase> kinds;
  for (const KindCase& c : KindsWith(&KindCase::batch))
    if (c.batch().prints) kinds.push_back(c);
  return kinds;
}

TEST_P(DocBatchStoreTest, TicksAreClearedForTheRangeAndSetForTheListedRows) {
  Store().ClearTicks(Today().addDays(-30), Today());
  EXPECT_FALSE(Ticked(No(1)));
  EXPECT_FALSE(Ticked(No(2)));
  EXPECT_TRUE(Ticked(No(3)));  // outside the range

  list_.SetSQL(KindSql(Kind(), "select * from {header} where {no}= :d"));
  list_.SetParam("d", No(2));
  list_.Open();
  Store().TickListed(list_, true);
  EXPECT_TRUE(Ticked(No(2)));
  EXPECT_FALSE(Ticked(No(1)));
  EXPECT_EQ(Store().Ticked(list_), QStringList{No(2)});
}

// Clearing a period's ticks finds the ticked headers in the index that holds
// them alone; it clears exactly those the plain condition over every header
// does: on the period's edge days, outside it, with no date or an empty one,
// with any tick value, over periods that cut a day, hold nothing or all.
TEST_P(DocBatchStoreTest, ClearingThroughTheTickedIndexClearsWhatEveryHeaderWould) {
  const QString index = KindSql(Kind(), "ix_{header}_ticked");
  EXPECT_EQ(IndexColumns(Db(), index), "drq");
  Db().Execute(KindSql(Kind(),
                       "insert into {header} ({no}, drq, sfxz) values ('T1', '2026-01-01', 1), "
                       "('T2', '2026-01-31', 2), ('T3', '2025-12-31', 1), ('T4', '2026-02-01', "
                       "-1), ('T5', null, 1), ('T6', '', 1), ('T7', '2026-01-15', 0), ('T8', "
                       "'2026-01-15 10:00', 1), ('T9', '2030-12-30', 1)"));
  const QString ticks =
      Value(
          "select group_concat({no}||'='||sfxz) from (select {no},sfxz from {header} order by "
          "iid)")
          .toString();
  const auto ticked = [&] {
    return Value(
               "select group_concat({no}) from (select {no} from {header} not indexed where "
               "sfxz<>0 order by {no})")
        .toString();
  };
  const auto restore = [&] {
    for (const QString& pair : ticks.split(',')) {
      Db().Execute(KindSql(Kind(), "update {header} set sfxz= :t where {no}= :d"),
                   {{"t", pair.section('=', 1).toInt()}, {"d", pair.section('=', 0, 0)}});
    }
  };
  const std::pair<QDate, QDate> periods[] = {
      {QDate(2026, 1, 1), QDate(2026, 1, 31)},  {QDate(2026, 1, 15), QDate(2026, 1, 15)},
      {QDate(2026, 1, 2), QDate(2026, 1, 30)},  {QDate(2016, 1, 1), QDate(2026, 12, 31)},
      {QDate(2000, 1, 2), QDate(2030, 12, 30)}, {QDate(1990, 1, 1), QDate(1990, 12, 31)},
      {Today().addDays(-30), Today()},
  };
  for (const auto& [from, to] : periods) {
    restore();
    Store().ClearTicks(from, to);
    const QString throughIndex = ticked();
    restore();
    Db().Execute(KindSql(Kind(),
                         "update {header} not indexed set sfxz=0 where drq>= :rq0 and "
                         "drq<= :rq1 and sfxz<>0"),
                 {{"rq0", from}, {"rq1", to}});
    EXPECT_EQ(throughIndex, ticked()) << from.toString().toStdString();
    // The index holds the ticked headers, no more and no fewer.
    EXPECT_EQ(Value(qPrintable(QStringLiteral("select count(*) from {header} indexed by %1 where "
                                              "sfxz<>0 and drq>=''")
                                   .arg(index)))
                  .toInt(),
              Value("select count(*) from {header} not indexed where sfxz<>0 and drq>=''").toInt());
  }
  EXPECT_EQ(Scalar("pragma integrity_check").toString(), "ok");
}

TEST_P(DocBatchStoreTest, StatusChangeWritesHeaderAndLinesAndTheListShowsIt) {
  Db().Execute(KindSql(Kind(), "update {header} set sfxz=0 where {no}= :d"), {{"d", No(2)}});
  AddScratch(No(1), "A", 1, 1, "未打印");
  list_.SetSQL(KindSql(
      Kind(), "select * from {header} where ddzt= :z order by {no}"));  // filtered by status
  list_.SetParam("z", "未打印");
  list_.Open();
  Store().ChangeStatus(list_, "已发货");
  EXPECT_EQ(Value("select ddzt from {header} where {no}= :d", No(1)).toString(), "已发货");
  EXPECT_EQ(Value("select count(*) from {lines} where {no}= :d and ddzt='已发货'", No(1)).toInt(),
            12);
  EXPECT_EQ(Value("select count(*) from {lines} where {no}= :d and ddzt='已发货'", No(2)).toInt(),
            0);
  EXPECT_EQ(Value("select ddzt from {scratch}").toString(), "未打印");
  // Still listed, with the new status, until the next query.
  ASSERT_EQ(list_.RecordCount(), 3);
  EXPECT_EQ(list_.RecNo(), 0);
  EXPECT_EQ(list_.AsString("ddzt"), "已发货");
}

// A list of many rows read a screen at a time, sorted by a title click: the
// ticked rows come from the database in the list's order and their status
// changes, none of the rows after the first screen read.
TEST_P(DocBatchStoreTest, TicksAndStatusOfALongListLeaveItsRowsUnread) {
  Db().Execute(KindSql(Kind(),
                       "with recursive n(i) as (select 10 union all select i + 1 from n where i < "
                       "2009) insert into {header} ({no}, drq, ddzt, sfxz) select printf('X%04d', "
                       "i), :d, '未打印', i % 500 = 7 from n"),
               {{"d", Today()}});
  Db().Execute(KindSql(Kind(),
                       "insert into {lines} ({no}, spbh, ddzt) values ('X1007', 'A', "
                       "'未打印'), ('X0007', 'A', '未打印')"));
  list_.SetFetchOnDemand(true);
  list_.Open();
  list_.SortBy(list_.FieldIndex(Kind().numberColumn), false);
  const int read = list_.FetchedCount();
  ASSERT_LT(read, 2000);
  EXPECT_EQ(Store().Ticked(list_), QStringList({"X2007", "X1507", "X1007", "X0507", No(2), No(1)}));
  Store().ChangeStatus(list_, "已发货");
  EXPECT_EQ(list_.FetchedCount(), read);
  EXPECT_EQ(list_.RecNo(), 0);
  EXPECT_EQ(Value("select count(*) from {header} where ddzt='已发货'").toInt(), 6);
  EXPECT_EQ(Value("select group_concat({no}||ddzt) from {lines} where {no} like 'X%'").toString(),
            "X1007已发货,X0007未打印");
  EXPECT_EQ(list_.ValueAt(2, "ddzt").toString(), "已发货");  // X2007, read
  EXPECT_EQ(list_.ValueAt(0, "ddzt").toString(), "未打印");
  list_.Locate(Kind().numberColumn, "X0507");
  EXPECT_EQ(list_.AsString("ddzt"), "已发货");
  list_.Locate(Kind().numberColumn, "X0508");
  EXPECT_EQ(list_.AsString("ddzt"), "未打印");
}

TEST_P(DocBatchPrintTest, TwoOrdersOf12And3LinesPrintAsFourGroups) {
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
    const bool first = khb.AsString("ddbh") == No(1);
    EXPECT_EQ(khb.AsString("ddsl"), first ? "78" : "6");  // plain number text
    EXPECT_EQ(khb.AsString("ddje"), first ? "117.00" : "9.00");
    EXPECT_EQ(khb.AsString("jedx"), first ? "壹佰壹拾柒元整" : "玖元整");
    EXPECT_EQ(khb.AsString("czy"), "李四");
    EXPECT_EQ(khb.AsString("gsmc"), Scalar("select gsmc from dd_yfgsmcb").toString());
  }
  EXPECT_EQ(groups, (QStringList{No(1) + "_1", No(1) + "_2", No(1) + "_3", No(2) + "_1"}));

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
  EXPECT_EQ(keys.count(No(1) + "_1"), 5);
  EXPECT_EQ(keys.count(No(1) + "_3"), 2);
  mxb.MoveTo(1);
  EXPECT_EQ(mxb.AsString("ddsl"), "2");
  EXPECT_EQ(mxb.AsString("dj"), "1.50");
  EXPECT_EQ(mxb.AsString("ddje"), "3.00");
  EXPECT_TRUE(mxb.IsNull("yjrq"));

  // The keys stay on the stored rows; the header keeps the last group's.
  EXPECT_EQ(Value("select zdjh from {header} where {no}= :d", No(1)).toString(), No(1) + "_3");
  EXPECT_EQ(Value("select count(*) from {lines} where zdjh= :d", No(1) + "_2").toInt(), 5);
  if (&Kind() == &SalesOrderKind()) {
    EXPECT_EQ(Store().TemplateFile(), "sdgdd.rmf");
  }
}

// 停止 during the preparation (a sink that throws in the second document's
// line count, page groups or buffers): the page groups and the old buffers
// stay as they were.
TEST_P(DocBatchPrintTest, AStoppedPreparationWritesNothing) {
  AppGlobal->strdyhs = "5";
  Db().Execute("insert into tb_khb(ddbh) values('old')");
  for (const int at : {1, 3, 5}) {
    SCOPED_TRACE(at);
    struct StopAt final : ProgressSink {
      struct Stopped {};
      explicit StopAt(int at) : at(at) {}
      void Start(int) override {}
      void Step(int done) override {
        if (done == at) throw Stopped{};
      }
      void Finish() override {}
      int at;
    } stop(at);
    EXPECT_THROW(DocBatchStore(Kind(), Db(), *AppGlobal).PreparePrint({No(1), No(2)}, stop),
                 StopAt::Stopped);
    EXPECT_EQ(Count("tb_khb"), 1);
    EXPECT_EQ(Count("tb_mxb"), 0);
    EXPECT_EQ(Value("select count(*) from {lines} where zdjh<>''").toInt(), 0);
  }
}

TEST_P(DocBatchPrintTest, AGroupSizeThatIsNoNumberStopsTheBatchBeforeAnyWrite) {
  AppGlobal->strdyhs = "五";
  Db().Execute("insert into tb_khb(ddbh) values('old')");
  EXPECT_FALSE(Store().PreparePrint({No(1)}));
  EXPECT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(Count("tb_khb"), 1);
  EXPECT_EQ(Value("select count(*) from {lines} where zdjh<>''").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DocBatchStoreTest, ::testing::ValuesIn(KindsWith(&KindCase::batch)),
                         KindName);

INSTANTIATE_TEST_SUITE_P(Kinds, DocBatchPrintTest, ::testing::ValuesIn(PrintingBatches()),
                         KindName);

}  // namespace
