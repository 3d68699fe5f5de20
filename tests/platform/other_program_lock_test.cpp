// The program's connection behind another program's lock: a transaction that
// fails at any step, its commit included, leaves nothing open and the next
// save works; every transaction waits for the other program the same way,
// whether it reads first or not; an open, a statement and a count each wait
// once, within the limit, and one action of the user waits once whatever it
// runs; a count no longer wanted stops at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QTimer>

#include "platform/db/DeferredSums.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/ui/WaitCursor.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"
#include "support/SlowReads.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// These tests measure the wait itself: the program's own limit.
class OtherProgramLockTest : public ProgramFixture {
 protected:
  ProgramsBusyLimit limit_;
  int Entries(Connection& conn) {
    return conn.Scalar("select count(*) from dd_fzb where bz='送货方式'").toInt();
  }
  void Save(int rows) {
    Transaction t(Db());
    for (int i = 0; i < rows; ++i)
      Db().Execute("insert into dd_fzb(bz,nr) values('送货方式', :n)", {{"n", i}});
    t.Commit();
  }
  // Nothing of a transaction is open on the program's connection.
  void ExpectNothingOpen() {
    EXPECT_EQ(sqlite3_get_autocommit(Db().Handle()), 1);
    EXPECT_EQ(Db().TransactionDepth(), 0);
    EXPECT_FALSE(Db().Reads()->Writing());
  }
  // Whether a program of its own can read the file now, without waiting.
  bool OthersCanRead() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(Db().Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const bool read =
        sqlite3_exec(db, "select count(*) from dd_fzb", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return read;
  }
};

// Another program reads for longer than the limit: the save's commit fails
// with its message, and nothing of the transaction stays open, so what is
// written after it is stored for good and the next save works.
TEST_F(OtherProgramLockTest, AFailedCommitRollsBackAndLeavesNothingOpen) {
  {
    OtherProgram reader(Db().Path(), OtherProgram::Hold::Read, seconds(20));
    QElapsedTimer timer;
    timer.start();
    try {
      Save(3);
      FAIL() << "the commit went through behind another program's read";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.message().contains("locked")) << e.message().toStdString();
    }
    EXPECT_GE(timer.elapsed(), Connection::BusyLimitMs() - 100);
    EXPECT_LT(timer.elapsed(), Connection::BusyLimitMs() + 2000);
    ExpectNothingOpen();
    EXPECT_TRUE(OthersCanRead());  // the failed commit keeps no pending lock
  }
  EXPECT_EQ(Entries(Db()), 0);
  Save(2);
  Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','单条')");
  ExpectNothingOpen();
  const QString path = Db().Path();
  Db().Close();
  Db().Open(path);
  EXPECT_EQ(Entries(Db()), 3);
}

// A savepoint that its scope can no longer release or roll back to (here
// released behind its back): the whole transaction is rolled back at once,
// the scopes around it refuse what follows, and nothing of it is stored.
TEST_F(OtherProgramLockTest, AnInnerScopeThatCannotEndRollsTheWholeTransactionBack) {
  for (const bool commitInner : {true, false}) {
    SCOPED_TRACE(commitInner ? "release fails" : "rollback to fails");
    try {
      Transaction outer(Db());
      Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','外')");
      {
        Transaction inner(Db());
        Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','内')");
        Db().Execute("release sp1");
        if (commitInner) {
          EXPECT_THROW(inner.Commit(), DbError);
        }
      }
      EXPECT_FALSE(Db().Reads()->Writing());
      EXPECT_THROW(Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','后')"), DbError);
      outer.Commit();
      FAIL() << "the outer scope committed a transaction rolled back";
    } catch (const DbError&) {
    }
    ExpectNothingOpen();
    EXPECT_EQ(Entries(Db()), 0);
    Save(1);
    EXPECT_EQ(Entries(Db()), 1);
    Db().Execute("delete from dd_fzb where bz='送货方式'");
  }
}

// Another program writes for 2 s: a save that reads before it writes waits
// for it as one that writes first does, and both go through.
TEST_F(OtherProgramLockTest, ASaveThatReadsFirstWaitsForAnotherProgramsWrite) {
  const std::pair<const char*, bool> saves[] = {{"reads first", true}, {"writes first", false}};
  for (const auto& [what, readsFirst] : saves) {
    SCOPED_TRACE(what);
    OtherProgram writer(Db().Path(), OtherProgram::Hold::Write, milliseconds(2000));
    QElapsedTimer timer;
    timer.start();
    Transaction t(Db());
    if (readsFirst) Db().Scalar("select count(*) from dd_fzb");
    Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','自提')");
    EXPECT_NO_THROW(t.Commit());
    EXPECT_GE(timer.elapsed(), 1500);
    EXPECT_LT(timer.elapsed(), Connection::BusyLimitMs());
  }
  EXPECT_EQ(Entries(Db()), 2);
}

// Another program holds the file whole for longer than the limit: an open
// fails within about the limit (one wait, not one per statement), and so
// does a write of the program beside a count that waits too; the count says
// why; a count abandoned while it waits returns at once.
TEST_F(OtherProgramLockTest, BehindAnExclusiveLockEachWaitsOnceWithinTheLimit) {
  const EveryCountDeferred deferred;
  const QString path = Db().Path();
  OtherProgram holder(path, OtherProgram::Hold::Exclusive, seconds(30));
  const auto withinLimit = [](const QElapsedTimer& timer) {
    EXPECT_GE(timer.elapsed(), Connection::BusyLimitMs() - 100);
    EXPECT_LT(timer.elapsed(), Connection::BusyLimitMs() + 1500);
  };
  {
    QElapsedTimer timer;
    timer.start();
    Connection other;
    EXPECT_THROW(other.Open(path), DbError);
    withinLimit(timer);
    EXPECT_FALSE(other.Connected());
  }
  DeferredSums sums(Db());
  QStringList failed;
  QObject::connect(&sums, &DeferredSums::Failed, [&](const QString& m) { failed << m; });
  QElapsedTimer timer;
  timer.start();
  sums.Start({"select count(*) as n from dd_fzb", {}});
  EXPECT_THROW(Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','自提')"), DbError);
  withinLimit(timer);
  EXPECT_TRUE(WaitUntil([&] { return !failed.isEmpty(); }, 3 * Connection::BusyLimitMs()));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed[0].contains("locked")) << failed[0].toStdString();

  auto closing = std::make_unique<DeferredSums>(Db());
  closing->Start({"select count(*) as n from dd_fzb", {}});
  QThread::msleep(300);
  timer.restart();
  closing.reset();  // joins its worker
  EXPECT_LT(timer.elapsed(), 300);
}

// Another program holds the file whole: one action of the user waits for it
// once, however many statements and transactions it runs, and the rest fail
// at once, each named as what it was (a read, a save); the wait cursor shows
// from the wait's first moment until the event loop runs again. A box the
// action opens (an event loop of its own) is an action of its own, and so is
// the next one.
TEST_F(OtherProgramLockTest, OneUserActionWaitsOnceWhateverItRuns) {
  ShowWaitsForOtherPrograms();
  const auto restore = qScopeGuard([] { Connection::OnWaitForOthers = nullptr; });
  OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, seconds(60));
  QElapsedTimer timer;
  qint64 cursorAt = -1;
  const auto show = Connection::OnWaitForOthers;
  Connection::OnWaitForOthers = [&] {
    show();
    if (cursorAt < 0 && WaitCursor::Shown()) cursorAt = timer.elapsed();
  };
  const auto failsLocked = [](const std::function<void()>& statement, Undone undone) {
    try {
      statement();
      ADD_FAILURE() << "went through behind another program's lock";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.Locked()) << e.message().toStdString();
      EXPECT_EQ(e.Shown(), LockedText(undone));
    }
  };
  const auto read = [this] { Db().Scalar("select count(*) from dd_fzb"); };
  timer.start();
  {
    const UserAction click;
    failsLocked(read, Undone::Read);
    EXPECT_GE(timer.elapsed(), Connection::BusyLimitMs() - 100);
    EXPECT_TRUE(WaitCursor::Shown());
    EXPECT_GE(cursorAt, 0);
    EXPECT_LT(cursorAt, 200);
    failsLocked(read, Undone::Read);
    failsLocked([this] { Save(1); }, Undone::Save);
    failsLocked([this] { Db().Execute("insert into dd_fzb(bz,nr) values('送货方式','自提')"); },
                Undone::Save);
    EXPECT_LT(timer.elapsed(), Connection::BusyLimitMs() + 1500);

    QElapsedTimer box;
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
      const UserAction inTheBox;
      box.start();
      failsLocked(read, Undone::Read);
      EXPECT_GE(box.elapsed(), Connection::BusyLimitMs() - 100);
      loop.quit();
    });
    loop.exec();
    box.restart();
    failsLocked(read, Undone::Read);  // the click's own limit is still spent
    EXPECT_LT(box.elapsed(), 500);
  }
  timer.restart();
  {
    const UserAction next;
    failsLocked(read, Undone::Read);
    EXPECT_GE(timer.elapsed(), Connection::BusyLimitMs() - 100);
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(WaitCursor::Shown());
}

// A count that is one step of SQLite's machine (a bare count) stops at once
// when its owner ends mid-read.
TEST_F(OtherProgramLockTest, ABareCountAbandonedMidReadStopsAtOnce) {
  Db().Execute(
      "insert into dd_fzb(bz,nr) select '单位', printf('%0500d', x) from "
      "(with recursive c(x) as (select 1 union all select x+1 from c where x<400) select x from "
      "c)");
  const EveryCountDeferred deferred;
  SlowReads slow(milliseconds(150));
  auto sums = std::make_unique<DeferredSums>(Db());
  sums->Start({"select count(*) as n from dd_fzb", {}});
  ASSERT_TRUE(WaitUntil([] { return SlowReads::Reading(3); }));
  QElapsedTimer timer;
  timer.start();
  sums.reset();  // joins its worker: about 60 pages would take 9 s
  EXPECT_LT(timer.elapsed(), 1000);
}

}  // namespace
