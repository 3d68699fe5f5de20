// Totals counted beside a window's first rows: at once when quick, otherwise
// on a connection of their own with the program's functions and collation;
// a superseded or abandoned count never arrives, and ending mid-count is safe;
// every write of the program goes before a count, which follows it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include "platform/db/DeferredSums.h"
#include "platform/db/ReadsGiveWay.h"
#include "support/DeferredCounts.h"
#include "support/ProgramFixture.h"
#include "support/SlowReads.h"

namespace {

// Never ends unless interrupted: the sum of an endless count.
const SumsStatement kEndless{
    "with recursive c(x) as (select 1 union all select x+1 from c) select sum(x) as s from c", {}};

class DeferredSumsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Names in GBK order differ from their code point order; amounts whose
    // plain sum has a floating-point tail.
    Db().Execute(
        "insert into dd_fzb(bz,nr,iid) values('单位','北京',1),('单位','阿里',2),"
        "('单位','Zoo',3),('单位',null,4)");
  }

  // Collects what a count hands back.
  struct Landed {
    explicit Landed(DeferredSums& sums) {
      QObject::connect(&sums, &DeferredSums::CountingStarted, [this] { ++started; });
      QObject::connect(&sums, &DeferredSums::Arrived,
                       [this](const Sums& s) { arrived.push_back(s); });
      QObject::connect(&sums, &DeferredSums::Failed, [this](const QString& m) { failed << m; });
    }
    int started = 0;
    std::vector<Sums> arrived;
    QStringList failed;
  };

  // The program's own functions and collation: like() with a pattern, the
  // GBK order of Chinese names, the compensated sum() of reals.
  const SumsStatement statement_{
      "select sum(0.1) as tenths, count(*) as named, sum(nr like :p) as liked,"
      " sum(nr < :b) as before from dd_fzb, (select 1 union all select 2 union all select 3)"
      " where nr is not null",
      {{"p", "%京%"}, {"b", "北京"}}};
};

TEST_F(DeferredSumsTest, AQuickCountArrivesAtOnceAndASlowOneFromItsOwnConnectionAlike) {
  DeferredSums quick(Db());
  Landed atOnce(quick);
  quick.Start(statement_);
  ASSERT_EQ(atOnce.arrived.size(), 1u);  // before Start returned
  EXPECT_EQ(atOnce.started, 0);
  EXPECT_FALSE(quick.Counting());

  EveryCountDeferred deferred;
  DeferredSums later(Db());
  Landed off(later);
  later.Start(statement_);
  EXPECT_EQ(off.started, 1);
  EXPECT_TRUE(off.arrived.empty());
  EXPECT_TRUE(later.Counting());
  ASSERT_TRUE(WaitUntil([&] { return !off.arrived.empty(); }));
  EXPECT_FALSE(later.Counting());
  ASSERT_EQ(off.arrived.size(), 1u);
  const Sums& a = atOnce.arrived[0];
  const Sums& b = off.arrived[0];
  EXPECT_EQ(b.fields, QStringList({"tenths", "named", "liked", "before"}));
  for (const QString& f : a.fields) EXPECT_EQ(a.AsFloat(f), b.AsFloat(f)) << f.toStdString();
  EXPECT_EQ(b.AsFloat("tenths"), 0.9);  // no floating-point tail
  EXPECT_EQ(b.AsFloat("named"), 9);     // the null name left out
  EXPECT_EQ(b.AsFloat("liked"), 3);     // "%京%"
  EXPECT_EQ(b.AsFloat("before"), 6);  // 阿里 before 北京 in GBK order (not in Unicode's), Zoo too
  EXPECT_TRUE(off.failed.isEmpty());
}

TEST_F(DeferredSumsTest, ASumOverNoRowsReadsZeroAndAnUnknownFieldIsAnError) {
  EveryCountDeferred deferred;
  DeferredSums sums(Db());
  Landed landed(sums);
  sums.Start({"select sum(iid) as expr1001 from dd_fzb where nr= :n", {{"n", "无"}}});
  ASSERT_TRUE(WaitUntil([&] { return !landed.arrived.empty(); }));
  EXPECT_TRUE(landed.arrived[0].values[0].isNull());
  EXPECT_EQ(landed.arrived[0].AsFloat("EXPR1001"), 0);
  EXPECT_THROW(landed.arrived[0].AsFloat("expr1002"), DbError);
}

// A new count abandons the one under way: only the newest figures arrive,
// however the two finish.
TEST_F(DeferredSumsTest, ASupersededCountNeverArrives) {
  EveryCountDeferred deferred;
  DeferredSums sums(Db());
  Landed landed(sums);
  sums.Start(kEndless);
  sums.Start({"select count(*) as n from dd_fzb", {}});
  sums.Start({"select count(*) as n from dd_fzb where nr is not null", {}});
  ASSERT_TRUE(WaitUntil([&] { return !landed.arrived.empty(); }));
  EXPECT_EQ(landed.started, 3);
  ASSERT_EQ(landed.arrived.size(), 1u);
  EXPECT_EQ(landed.arrived[0].AsFloat("n"), 3);
  EXPECT_TRUE(landed.failed.isEmpty());
}

// Abandoning or ending the owner stops the statement (an endless one here)
// and nothing arrives afterwards.
TEST_F(DeferredSumsTest, AbandoningOrEndingMidCountStopsItAndNothingArrives) {
  EveryCountDeferred deferred;
  auto sums = std::make_unique<DeferredSums>(Db());
  Landed landed(*sums);
  sums->Start(kEndless);
  sums->Abandon();
  EXPECT_FALSE(sums->Counting());
  sums->Start(kEndless);
  sums.reset();  // joins its workers: returns only because they stopped
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_TRUE(landed.arrived.empty());
  EXPECT_TRUE(landed.failed.isEmpty());
}

// A count off the UI thread is a read of the program's (Reading) from its
// start, before its thread has run, until its figures are on their way: a
// wait for the program's reads to end waits for them too.
TEST_F(DeferredSumsTest, ACountIsAReadFromItsStartUntilItsFiguresAreOnTheirWay) {
  EveryCountDeferred deferred;
  DeferredSums sums(Db());
  Landed landed(sums);
  for (size_t i = 1; i <= 20; ++i) {
    sums.Start({"select count(*) as n from dd_fzb", {}});
    EXPECT_TRUE(Db().Reads()->Reading()) << i;
    ASSERT_TRUE(WaitUntil([&] { return !Db().Reads()->Reading(); })) << i;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(landed.arrived.size(), i);
  }
}

TEST_F(DeferredSumsTest, AFailureOffTheUiThreadIsHandedBackAndOneAtOnceIsThrown) {
  const SumsStatement bad{"select exact_number(sum(iid) * 1e15) as s from dd_fzb", {}};
  DeferredSums sums(Db());
  EXPECT_THROW(sums.Start(bad), DbError);

  EveryCountDeferred deferred;
  Landed landed(sums);
  sums.Start(bad);
  ASSERT_TRUE(WaitUntil([&] { return !landed.failed.isEmpty(); }));
  EXPECT_TRUE(landed.arrived.empty());
  EXPECT_FALSE(sums.Counting());
}

// Inside a transaction of the program's connection the count sees what the
// transaction wrote: it is made at once, however large.
TEST_F(DeferredSumsTest, WithinATransactionTheCountIsMadeOnTheProgramsConnection) {
  EveryCountDeferred deferred;
  DeferredSums sums(Db());
  Landed landed(sums);
  Transaction t(Db());
  Db().Execute("insert into dd_fzb(bz,nr) values('单位','新')");
  sums.Start({"select count(*) as n from dd_fzb where nr is not null", {}});
  ASSERT_EQ(landed.arrived.size(), 1u);
  EXPECT_EQ(landed.arrived[0].AsFloat("n"), 4);
}

// A save, a delete and a restore on the program's connection while another
// window's count runs for longer than the busy limit: each is done at once,
// and the count, given way, brings the figures of the database as the write
// left it.
TEST_F(DeferredSumsTest, EveryWriteGoesBeforeARunningCountWhoseFiguresFollowIt) {
  // About 60 pages of names for the count to read, 150 ms each off the UI thread.
  Db().Execute(
      "insert into dd_fzb(bz,nr) select '单位', printf('%0500d', x) from "
      "(with recursive c(x) as (select 1 union all select x+1 from c where x<400) select x from "
      "c)");
  const SumsStatement count{"select count(*) as n, sum(length(nr)) as len from dd_fzb", {}};
  const auto figures = [&] { return Db().Scalar(count.sql).toInt(); };
  // The file as it is now, to restore after some of its rows are gone.
  const QString copy = Folder() + "copy.mdb";
  ASSERT_TRUE(QFile::copy(Db().Path(), copy));
  Db().Execute("delete from dd_fzb where iid<=100");
  const std::pair<const char*, std::function<void()>> writes[] = {
      {"save",
       [&] {
         Transaction t(Db());
         for (int i = 0; i < 3; ++i) Db().Execute("insert into dd_fzb(bz,nr) values('单位','新')");
         t.Commit();
       }},
      {"delete", [&] { Db().Execute("delete from dd_fzb where nr='新'"); }},
      {"restore", [&] { Db().RestoreFrom(copy); }},
  };
  const EveryCountDeferred deferred;
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    SlowReads slow(std::chrono::milliseconds(150));
    DeferredSums sums(Db());
    Landed landed(sums);
    const int before = figures();
    sums.Start(count);
    ASSERT_TRUE(WaitUntil([] { return SlowReads::Reading(3); }));
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(write());
    // The count alone would take about 9 s: a write that waited for it would take
    // most of that. A bound well below it holds on a loaded machine.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(sums.Counting());
    slow.Stop();
    ASSERT_TRUE(WaitUntil([&] { return !sums.Counting(); }));
    ASSERT_EQ(landed.arrived.size(), 1u);
    EXPECT_TRUE(landed.failed.isEmpty()) << landed.failed.join(' ').toStdString();
    EXPECT_EQ(landed.arrived[0].AsFloat("n"), figures());
    EXPECT_NE(figures(), before);
  }
}

}  // namespace
