#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <mutex>

#include "masterdata/StockStore.h"
#include "platform/db/MovingBar.h"
#include "platform/db/OrderMarks.h"
#include "platform/db/Query.h"
#include "platform/db/ReadsGiveWay.h"
#include "platform/db/StatementOrder.h"
#include "platform/program/ProgramFolder.h"
#include "platform/text/NumberText.h"
#include "shell/data/dbware.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"
#include "support/SlowReads.h"
#include "support/UnwritableFile.h"

namespace {

class DbTest : public ProgramFixture {};

TEST_F(DbTest, TextComparesIgnoreCaseAndCodesAreUnique) {
  Query q(&Db());
  q.SetSQL("select * from userk where dm=:dm");
  q.SetParam("dm", "ADMIN");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("dm"), "admin");
  EXPECT_THROW(Db().Execute("insert into userk (dm) values ('Admin')"), DbError);
}

// A search text with a NUL in it is matched as it stands: "%" NUL "x" "%"
// must not be cut to "%" and match every row.
TEST_F(DbTest, LikeKeepsControlCharactersOfTheSearchText) {
  Db().Execute("insert into dd_fzb(bz,nr) values('付款方式','现金'),('付款方式','转账')");
  struct Case {
    QString pattern;
    int hits;
  } cases[] = {
      {"%现%", 1},
      {"%", 2},
      {QString(QChar(0)) + "现%", 0},
      {"%" + QString(QChar(0)) + "现%", 0},
      {"%现" + QString(QChar(0)) + "%", 0},
      {"%\t%", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        Db().Scalar("select count(*) from dd_fzb where nr like :p", {{"p", c.pattern}}).toInt(),
        c.hits)
        << c.pattern.toStdString();
  const QString withNul = "现" + QString(QChar(0)) + "金";
  Db().Execute("insert into dd_fzb(bz,nr) values('付款方式',:n)", {{"n", withNul}});
  EXPECT_EQ(
      Db().Scalar("select count(*) from dd_fzb where nr like :p", {{"p", "%" + withNul}}).toInt(),
      1);
}

// like() on runs of equal texts, as an index hands them over, and with a
// pattern that changes from row to row: each row as its own match gives.
TEST_F(DbTest, LikeOnRunsOfEqualTextsAndChangingPatterns) {
  Db().Execute(
      "insert into dd_fzb(bz,nr) values('a','现金'),('a','现金'),('a','转账'),('a','现金'),"
      "('b',null),('b','XJ'),('b','xj'),('b','xj')");
  const struct {
    const char* pattern;
    int hits;
  } cases[] = {{"现%", 3}, {"x%", 3}, {"%", 7}, {"%账", 1}, {"X_", 3}};
  for (const auto& c : cases)
    EXPECT_EQ(Db().Scalar("select count(*) from dd_fzb where nr like :p order by nr",
                          {{"p", QString::fromUtf8(c.pattern)}})
                  .toInt(),
              c.hits)
        << c.pattern;
  // Row by row: 现金 with 现% (1), 现金 with 转% (0), 转账 with 现% (0), 现金 with
  // 转% (0), null, XJ with 转% (0), xj with 现% (0), xj with 转% (0).
  EXPECT_EQ(Db().Scalar("select sum(nr like case when iid % 2 = 0 then '转%' else '现%' end) "
                        "from (select * from dd_fzb order by iid)")
                .toInt(),
            1);
}

// exact_number(x) lets a write store only numbers shown exactly in 15 digits.
TEST_F(DbTest, ExactNumberRefusesAWriteBeyondFifteenDigits) {
  EXPECT_EQ(Db().Scalar("select exact_number(999999999999999.0)").toDouble(), 999999999999999.0);
  EXPECT_TRUE(Db().Scalar("select exact_number(null)").isNull());
  EXPECT_EQ(Db().Scalar("select exact_number('abc')").toString(), "abc");
  for (const char* sql : {"select exact_number(1e15)", "select exact_number(-1e300*1e300)",
                          "select exact_number(1000000000000000)"})
    EXPECT_THROW(Db().Scalar(sql), DbError) << sql;
}

// Sums as SQLite's own, but reals add up without a floating-point tail.
TEST_F(DbTest, SumAddsRealsWithoutATailAndKeepsIntegersExact) {
  Db().Execute("create temp table figures(v)");
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i+1 from n where i<100000) "
      "insert into figures select 658.3413 from n");
  EXPECT_EQ(PlainNumberText(Db().Scalar("select sum(v) from figures").toDouble()), "65834130");
  const struct {
    const char* sql;
    QVariant expected;
  } cases[] = {
      {"select typeof(sum(x)) from (select 1 as x union all select 2)", "integer"},
      {"select sum(x) from (select 9007199254740993 as x union all select 0)",
       qint64(9007199254740993)},
      {"select typeof(sum(x)) from (select 1 as x union all select 2.5)", "real"},
      {"select sum(x) from (select 1 as x union all select 2.5 union all select null)", 3.5},
      {"select sum(x) from (select '' as x union all select 2)", 2.0},
      {"select typeof(sum(v)) from figures where 0", "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(Db().Scalar(c.sql), c.expected) << c.sql;
  EXPECT_THROW(Db().Scalar("select sum(x) from (select 9223372036854775807 as x union all "
                           "select 1)"),
               DbError);
}

// A commit is on disk with the journal's removal: the folder is synced too.
TEST_F(DbTest, CommitsSyncTheJournalsFolder) {
  EXPECT_EQ(Db().Scalar("pragma synchronous").toInt(), 3);  // EXTRA
  EXPECT_EQ(Db().Scalar("pragma journal_mode").toString(), "delete");
}

// A text that holds no statement is refused in the program's words at every
// call, on every path that compiles one; nothing is kept for it.
TEST_F(DbTest, ATextHoldingNoStatementIsRefusedEveryTime) {
  for (const char* text : {"", "   ", "\n\t", "-- a remark alone", "/* a remark */ ", ";"}) {
    const QString sql = QString::fromUtf8(text);
    for (int time = 0; time < 2; ++time) {
      EXPECT_THROW(Db().Prepare(sql), DbError) << text;
      EXPECT_THROW(Db().OpenCursor(sql), DbError) << text;
      EXPECT_THROW(Db().Execute(sql), DbError) << text;
      EXPECT_THROW(Db().Scalar(sql), DbError) << text;
      Query list(&Db());
      list.SetFetchOnDemand(time == 1);
      list.SetSQL(sql);
      EXPECT_THROW(list.Open(), DbError) << text;
    }
    try {
      Db().Scalar(sql);
    } catch (const DbError& e) {
      EXPECT_TRUE(e.Shown().startsWith(QStringLiteral("没有要执行的语句")))
          << e.Shown().toStdString();
    }
  }
  EXPECT_EQ(Db().Scalar("select 7").toInt(), 7);
}

// A write the file does not take (a read-only file or folder, a full disk)
// fails in the program's words, its cause named, and writes nothing.
TEST_F(DbTest, AWriteTheFileDoesNotTakeNamesItsCause) {
  const struct {
    UnwritableFile::Cause cause;
    const char* said;
  } cases[] = {
      {UnwritableFile::Cause::ReadOnlyFile, "数据库文件是只读的"},
      {UnwritableFile::Cause::ReadOnlyFolder, "数据库所在的文件夹不能写入"},
      {UnwritableFile::Cause::FullDisk, "数据库所在的磁盘已满"},
  };
  const int operators = Count("userk");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const UnwritableFile unwritable(c.cause);
    Connection conn;
    conn.Open(DatabasePath());
    try {
      Transaction t(conn);
      conn.Execute("insert into userk (dm) values ('u1')");
      t.Commit();
      ADD_FAILURE() << "the write went through";
    } catch (const DbError& e) {
      EXPECT_TRUE(e.Shown().startsWith(QString::fromUtf8(c.said))) << e.Shown().toStdString();
    }
  }
  EXPECT_EQ(Count("userk"), operators);
}

TEST(WriteFailureCauseTest, NamesTheCausesOfAFailedWriteAndNoOther) {
  const struct {
    int code;
    bool named;
  } cases[] = {
      {SQLITE_READONLY, true},    {SQLITE_READONLY_DIRECTORY, true},
      {SQLITE_CANTOPEN, true},    {SQLITE_FULL, true},
      {SQLITE_IOERR_WRITE, true}, {SQLITE_IOERR_FSYNC, true},
      {SQLITE_IOERR_READ, false}, {SQLITE_IOERR_SHORT_READ, false},
      {SQLITE_BUSY, false},       {SQLITE_CONSTRAINT_UNIQUE, false},
  };
  for (const auto& c : cases) EXPECT_EQ(!WriteFailureCause(c.code).isEmpty(), c.named) << c.code;
}

TEST_F(DbTest, TransactionGuardRollsBackUnlessCommitted) {
  {
    Transaction t(Db());
    Db().Execute("insert into userk (dm) values ('u1')");
    {
      Transaction inner(Db());
      Db().Execute("insert into userk (dm) values ('u2')");
      inner.Commit();
    }
  }
  EXPECT_EQ(Count("userk"), 1);
  {
    Transaction t(Db());
    Db().Execute("insert into userk (dm) values ('u1')");
    t.Commit();
  }
  EXPECT_EQ(Count("userk"), 2);
}

// A table emptied in parts steps its bar and lets the windows paint as it
// goes (a plain delete of a whole table runs without a step), takes every row
// however its keys are spread, and stays one change with its transaction.
TEST_F(DbTest, ClearInPartsTakesEveryRowStepByStepInTheCallersTransaction) {
  struct Bar : ProgressSink {
    int total = -1;
    std::vector<int> steps;
    void Start(int t) override { total = t; }
    void Step(int done) override { steps.push_back(done); }
    void Finish() override {}
  };
  const auto fill = [&] {
    Db().Execute("insert into x_cwmxb(iid,khbh) values(3,'a'),(4,'b'),(90000,'z')");
    Db().Execute(
        "with recursive n(i) as (select 10 union all select i+1 from n where i<6000) "
        "insert into x_cwmxb(iid,khbh) select i,'k'||i from n where i%7<>0");
  };
  fill();
  const int rows = Count("x_cwmxb");
  int paints = 0;
  Connection::WhileWaiting = [&] { ++paints; };
  const auto restore = qScopeGuard([] { Connection::WhileWaiting = nullptr; });
  {
    Transaction t(Db());
    Bar bar;
    ClearInParts(Db(), "x_cwmxb", bar, 7);
    EXPECT_EQ(Count("x_cwmxb"), 0);
    EXPECT_EQ(bar.total, 7);
    EXPECT_EQ(bar.steps, std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GT(paints, 0);
  }  // not committed
  EXPECT_EQ(Count("x_cwmxb"), rows);
  paints = 0;
  Db().Execute("delete from x_cwmxb");
  EXPECT_EQ(paints, 0);  // why it is done in parts
  fill();
  Bar bar;
  ClearInParts(Db(), "x_cwmxb", bar, 1);
  EXPECT_EQ(Count("x_cwmxb"), 0);
  Bar empty;
  ClearInParts(Db(), "x_cwmxb", empty, 3);
  EXPECT_EQ(empty.total, 3);
  EXPECT_EQ(empty.steps, std::vector<int>({3}));
}

TEST_F(DbTest, EditAppendDeleteWriteBackByKey) {
  Query q(&Db());
  q.SetSQL("select * from userk");
  q.Open();
  q.Append();
  q.SetValue("dm", "u7");
  q.SetValue("loginuser", "张三");
  q.Post();
  EXPECT_GT(q.AsInteger("iid"), 1);
  EXPECT_EQ(Scalar("select loginuser from userk where dm='u7'").toString(), "张三");
  ASSERT_TRUE(q.Locate("dm", "U7"));
  q.Edit();
  q.SetValue("loginuser", "李四");
  q.Post();
  EXPECT_EQ(Scalar("select loginuser from userk where dm='u7'").toString(), "李四");
  q.Delete();
  EXPECT_EQ(Count("userk"), 1);
}

// One query given the statements of two tables in turn (two editors' grids
// once shared one): each edit reaches the table its statement reads.
TEST_F(DbTest, AQueryWritesToTheTableOfItsCurrentStatement) {
  Db().Execute("create table t_a(iid integer primary key, sl real)");
  Db().Execute("create table t_b(iid integer primary key, sl real)");
  Db().Execute("insert into t_a(sl) values(1)");
  Db().Execute("insert into t_b(sl) values(2)");
  Query q(&Db());
  for (int round = 0; round < 2; ++round) {
    for (const char* table : {"t_a", "t_b"}) {
      q.Close();
      q.SetSQL(QString("select * from %1 order by iid").arg(table));
      q.Open();
      q.SetValue("sl", 10 * (round + 1) + (table[2] == 'a' ? 1 : 2));
      q.Post();
    }
    EXPECT_EQ(Scalar("select sl from t_a").toInt(), 10 * (round + 1) + 1);
    EXPECT_EQ(Scalar("select sl from t_b").toInt(), 10 * (round + 1) + 2);
  }
  // Lines added go to the current table too.
  q.Append();
  q.SetValue("sl", 7);
  q.Post();
  EXPECT_EQ(Count("t_b"), 2);
  EXPECT_EQ(Count("t_a"), 1);
}

// A write the query cannot place is refused loudly, never shown and dropped.
TEST_F(DbTest, AnEditNoTableHoldsIsRefused) {
  Db().Execute("create table t_a(iid integer primary key, sl real, spbh text)");
  Db().Execute("create table t_b(iid integer primary key, spbh text, spmc text)");
  Db().Execute("insert into t_a(sl,spbh) values(1,'G1')");
  Db().Execute("insert into t_b(spbh,spmc) values('G1','螺丝')");
  Query q(&Db());
  // Once a single table's statement, then a join of two: no table to write to.
  q.SetSQL("select * from t_a");
  q.Open();
  q.Close();
  q.SetSQL("select t_a.iid,t_a.sl,t_b.spmc from t_a,t_b where t_a.spbh=t_b.spbh");
  q.Open();
  q.SetValue("sl", 5);
  EXPECT_THROW(q.Post(), DbError);
  q.Cancel();
  // A chosen update table: its own columns are written, another table's are refused.
  q.Close();
  q.SetUpdateTable("t_a");
  q.Open();
  q.SetValue("sl", 6);
  q.Post();
  EXPECT_EQ(Scalar("select sl from t_a").toInt(), 6);
  q.SetValue("spmc", "螺母");
  try {
    q.Post();
    ADD_FAILURE() << "no refusal";
  } catch (const DbError& e) {
    EXPECT_TRUE(e.message().contains("spmc")) << e.message().toStdString();
  }
  q.Cancel();
  EXPECT_EQ(Scalar("select spmc from t_b").toString(), "螺丝");
  // The chosen table kept over a statement that does not read it: refused as well.
  q.Close();
  q.SetSQL("select * from t_b");
  q.Open();
  q.SetValue("spmc", "螺母");
  EXPECT_THROW(q.Post(), DbError);
  q.Cancel();
  EXPECT_EQ(Scalar("select spmc from t_b").toString(), "螺丝");
}

TEST_F(DbTest, IidIsNeverReused) {
  Db().Execute("insert into userk (dm) values ('a1')");
  const auto last = Db().LastInsertId();
  Db().Execute("delete from userk");
  Db().Execute("insert into userk (dm) values ('a2')");
  EXPECT_GT(Db().LastInsertId(), last);
}

TEST_F(DbTest, ChineseTextOrdersByPinyin) {
  for (const char* name : {"张", "阿", "北", "Zoo", "apple"})
    Db().Execute("insert into userk (dm, loginuser) values (:d, :n)",
                 {{"d", QString::fromUtf8(name)}, {"n", QString::fromUtf8(name)}});
  Query q(&Db());
  q.SetSQL("select loginuser from userk where dm<>'admin' order by loginuser");
  q.Open();
  QStringList order;
  for (q.First(); !q.Eof(); q.Next()) order << q.AsString("loginuser");
  EXPECT_EQ(order, QStringList({"apple", "Zoo", "阿", "北", "张"}));
}

// The stock list's live status is a calculated field, filled as the rows are
// fetched and again when a row is posted.
TEST_F(DbTest, CalculatedFieldsAreFilledOnOpenAndPost) {
  Db().Execute(
      "insert into dd_kcb(spbh,kcsl,sx,xx) values('A1',0,50,10),('A2',30,50,10),('A3',51,50,10)");
  Query q(&Db());  // as the stock window's list
  PrepareStockList(q);
  q.SetSQL("select * from dd_kcb order by spbh");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.ValueAt(0, "kczt2").toString(), "不足");
  EXPECT_EQ(q.ValueAt(1, "kczt2").toString(), "正常");
  EXPECT_EQ(q.ValueAt(2, "kczt2").toString(), "过量");
  q.MoveTo(0);
  q.SetValue("kcsl", 60);
  q.Post();
  EXPECT_EQ(q.AsString("kczt2"), "过量");
}

// 1,000 orders, numbered so that text order is entry order.
class OnDemandTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    Transaction t(Db());
    for (int i = 1; i <= kOrders; ++i)
      Db().Execute("insert into dd_hzb (ddbh, khmc, ddje) values (:n, :m, :j)",
                   {{"n", QStringLiteral("DD%1").arg(i, 4, 10, QChar('0'))},
                    {"m", i % 2 ? QStringLiteral("甲") : QStringLiteral("乙")},
                    {"j", double(i)}});
    t.Commit();
    list_.SetConnection(&Db());
    list_.SetFetchOnDemand(true);
    list_.SetSQL("select * from dd_hzb where khmc= :m or :m='' order by ddbh");
    list_.SetParam("m", "");
    list_.Open();
  }
  // The list's cursor belongs to the connection the fixture's tear-down deletes.
  void TearDown() override {
    list_.Close();
    DbTest::TearDown();
  }
  static constexpr int kOrders = 1000;
  Query list_;
};

TEST_F(OnDemandTest, OpenReadsTheFirstRowsAndWalkingReadsOn) {
  EXPECT_LT(list_.FetchedCount(), kOrders);
  EXPECT_GT(list_.FetchedCount(), 50);
  EXPECT_TRUE(list_.CanFetchMore());
  EXPECT_FALSE(list_.IsEmpty());
  int walked = 0;
  double sum = 0;
  for (list_.First(); !list_.Eof(); list_.Next(), ++walked) sum += list_.AsFloat("ddje");
  EXPECT_EQ(walked, kOrders);
  EXPECT_EQ(sum, kOrders * (kOrders + 1) / 2.0);
  EXPECT_FALSE(list_.CanFetchMore());

  list_.Open();
  EXPECT_EQ(list_.ValueAt(900, "ddbh").toString(), "DD0901");
  ASSERT_TRUE(list_.Locate("ddbh", "DD0999"));
  EXPECT_EQ(list_.RecNo(), 998);
  list_.Open();
  EXPECT_EQ(list_.RecordCount(), kOrders);
  list_.Open();
  list_.Last();
  EXPECT_EQ(list_.AsString("ddbh"), "DD1000");
}

// The count of an on-demand set comes from the database, its rows unread,
// one row past the most asked for at most, whatever the statement's order,
// texts or subqueries hold; a sort or a set read to its end counts its rows.
// A list read a screen at a time ends its statement with each read, so that
// at rest it holds nothing of the file (another program writes at once), and
// reads on from its last row: in an order without ties through a seek past
// that row, else by running its statement again; either way the rows come
// as its own statement gives them, nulls, letter case and ties included, a
// row deleted or added between two reads too.
TEST_F(OnDemandTest, AListAtRestHoldsNoReadOfTheFileAndReadsOnFromItsLastRow) {
  Db().Execute("update dd_hzb set khmc=null where iid % 7 = 0");
  Db().Execute("update dd_hzb set khmc='a' where iid % 11 = 0");
  Db().Execute("update dd_hzb set khmc='A', ddje=null where iid % 13 = 0");
  // At rest: the walk that marks a list for its far pages has ended too.
  const auto atRest = [&](const std::string& step) {
    ASSERT_TRUE(WaitUntil([&] { return !Db().Reads()->Reading(); })) << step;
    EXPECT_EQ(StatementsUnderWay(Db().Handle()).join("; ").toStdString(), "") << step;
    EXPECT_TRUE(OtherProgramWritesAtOnce(DatabasePath())) << step;
  };
  for (const char* sql : {
           "select * from dd_hzb order by ddbh",
           "select * from dd_hzb order by ddbh desc",
           "select * from dd_hzb order by khmc desc, ddje",
           "select * from dd_hzb where ddje > 3 or ddje is null order by ddje desc",
           "select * from dd_hzb order by khmc",
           "select h.ddbh, h.khmc, h.ddje from dd_hzb h join dd_hzb g on g.iid = h.iid "
           "order by h.khmc",
           "select ddbh, khmc from dd_hzb union all select ddbh, khmc from dd_hzb order by 2",
           "select khmc, count(*) as n, sum(ddje) as j from dd_hzb group by khmc order by khmc",
       }) {
    SCOPED_TRACE(sql);
    Query list(&Db());
    list.SetFetchOnDemand(true);
    list.SetSQL(sql);
    list.Open();
    atRest("open");
    // Read on in small steps; the order's statement read whole is the measure.
    Query whole(&Db());
    whole.SetSQL(list.OrderedSql());
    whole.Open();
    const int rows = whole.RecordCount();
    while (list.CanFetchMore() && list.FetchMore(37) > 0) atRest("read on");
    ASSERT_EQ(list.FetchedCount(), rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < whole.FieldCount(); ++c)
        ASSERT_EQ(list.ValueAt(r, c), whole.ValueAt(r, c)) << "row " << r << " field " << c;
    // A sort, a far row and a Locate leave nothing open either.
    list.Open();
    list.SortBy(0, false);
    atRest("sort");
    list.ValueAt(rows * 3 / 4, 0);
    atRest("far row");
    list.Locate(list.FieldName(0), whole.ValueAt(rows - 2, 0));
    atRest("locate");
  }
  // Rows deleted or added past the last row read between two reads: the
  // list reads on as the file then holds.
  list_.Open();
  const int read = list_.FetchedCount();
  const QString last = list_.ValueAt(read - 1, "ddbh").toString();
  Db().Execute("delete from dd_hzb where ddbh=:n", {{"n", last}});
  Db().Execute("delete from dd_hzb where ddbh='DD0900'");
  Db().Execute("insert into dd_hzb (ddbh, khmc, ddje) values ('DD0800x', 'a', 1)");
  while (list_.CanFetchMore() && list_.FetchMore(100) > 0) {
  }
  QStringList numbers;
  for (int r = read - 1; r < list_.FetchedCount(); ++r)
    numbers << list_.ValueAt(r, "ddbh").toString();
  EXPECT_EQ(numbers.first(), last);
  EXPECT_EQ(numbers.count(last), 1);
  EXPECT_FALSE(numbers.contains("DD0900"));
  EXPECT_EQ(numbers.indexOf("DD0800x"), numbers.indexOf("DD0800") + 1);
  EXPECT_EQ(list_.FetchedCount(), kOrders);
}

TEST_F(OnDemandTest, CountUpToAsksTheDatabaseAndReadsNoRows) {
  const int read = list_.FetchedCount();
  EXPECT_EQ(list_.CountUpTo(5000), kOrders);
  EXPECT_EQ(list_.CountUpTo(kOrders), kOrders);
  EXPECT_EQ(list_.CountUpTo(kOrders - 1), kOrders);
  EXPECT_EQ(list_.CountUpTo(300), 301);
  EXPECT_EQ(list_.FetchedCount(), read);
  const struct {
    const char* sql;
    int rows;
  } cases[] = {
      {"select * from dd_hzb where khmc <> 'order by x' order by ddbh desc", kOrders},
      {"select * from (select * from dd_hzb order by ddje limit 900) Order  By ddbh", 900},
      {"select ddbh from dd_hzb where ddje > 100 union all select ddbh from dd_hzb order by 1",
       kOrders + kOrders - 100},
      {"select * from dd_hzb order by ddbh limit 700", 700},
      {"select * from dd_hzb order by ddbh limit 10 offset 995", 5},
      {"select khmc, count(*) as n from dd_hzb group by khmc order by n", 2},
  };
  Query q(&Db());
  q.SetFetchOnDemand(true);
  for (const auto& c : cases) {
    q.SetSQL(c.sql);
    q.Open();
    EXPECT_EQ(q.CountUpTo(5000), c.rows) << c.sql;
    EXPECT_EQ(q.CountUpTo(699), std::min(c.rows, 700)) << c.sql;
    EXPECT_EQ(q.RecordCount(), c.rows) << c.sql;
    EXPECT_EQ(q.CountUpTo(5000), c.rows) << c.sql;
    EXPECT_EQ(q.CountUpTo(1), std::min(c.rows, 2)) << c.sql;
  }
  q.Close();
  list_.SortBy(list_.FieldIndex("ddje"), false);
  EXPECT_EQ(list_.CountUpTo(5000), kOrders);
  EXPECT_LT(list_.FetchedCount(), kOrders);
  list_.SetParam("m", "甲");
  list_.Open();
  EXPECT_EQ(list_.CountUpTo(5000), kOrders / 2);
}

TEST_F(OnDemandTest, ACursorSurvivesWritesAndItsConnectionClosing) {
  // Writes and a rolled back transaction on the same connection while rows remain unread.
  {
    Transaction t(Db());
    Db().Execute("update dd_hzb set bzsm='x' where ddbh='DD0001'");
  }
  Db().Execute("update dd_hzb set bzsm='y' where ddbh='DD0002'");
  EXPECT_EQ(list_.RecordCount(), kOrders);
  list_.Open();
  ASSERT_TRUE(list_.CanFetchMore());
  Db().Close();
  EXPECT_FALSE(list_.CanFetchMore());
  EXPECT_EQ(list_.RecordCount(), list_.FetchedCount());
  list_.Close();
  Db().Open(DatabasePath());
}

TEST_F(OnDemandTest, SetAllRowsWritesEveryRowOfTheSelectInOneStatement) {
  list_.Close();
  list_.SetParam("m", "乙");
  list_.Open();
  list_.MoveTo(3);
  int statements = 0;
  Db().OnPrepare = [&](const QString&) { ++statements; };
  list_.SetAllRows("sfxz", true);
  Db().OnPrepare = nullptr;
  EXPECT_LE(statements, 2);  // the update and the select read again
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where sfxz=1").toInt(), kOrders / 2);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where sfxz=1 and khmc='甲'").toInt(), 0);
  EXPECT_EQ(list_.RecNo(), 3);
  EXPECT_EQ(list_.AsInteger("sfxz"), 1);
}

// A count and a write of every listed row move a bar with their rows, the
// write's one short of its end until it is done; a bar that throws (停止)
// ends the write with nothing written.
TEST_F(OnDemandTest, ACountAndAWriteOfEveryRowMoveTheirBar) {
  struct Stop {};
  struct Bar : ProgressSink {
    int total = -1, last = 0, stopAt = -1;
    void Start(int t) override { total = t; }
    void Step(int done) override {
      EXPECT_GE(done, last);
      last = done;
      if (stopAt >= 0 && done >= stopAt) throw Stop{};
    }
    void Finish() override {}
  };
  Bar counted;
  EXPECT_EQ(list_.CountUpTo(300, counted), 301);
  EXPECT_EQ(counted.total, 301);
  EXPECT_EQ(counted.last, 301);

  Bar ticked;
  RunCountingRows(Db(), ticked, kOrders, [&] { list_.SetAllRows("sfxz", true); });
  EXPECT_GT(ticked.last, 0);
  EXPECT_LT(ticked.last, kOrders);
  Bar stopped;
  stopped.stopAt = 1;
  EXPECT_THROW(RunCountingRows(Db(), stopped, kOrders, [&] { list_.SetAllRows("sfxz", false); }),
               Stop);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where sfxz=1").toInt(), kOrders);
}

// A count whose first row comes only after most rows are passed over, and a
// read whose first row comes only after every row is sorted, heed their bar
// within the statement: a bar that throws there (停止) ends it with its
// exception, the rows read before kept and read on from later.
TEST_F(OnDemandTest, ACountOrAReadThatSortsFirstHeedsItsBarBeforeItsFirstRow) {
  struct Stop {};
  struct StopAt : ProgressSink {
    int at = 0;
    void Start(int) override {}
    void Step(int done) override {
      if (done == at) throw Stop{};
    }
    void Finish() override {}
  } stop;
  Query last(&Db());
  last.SetFetchOnDemand(true);
  last.SetSQL("select ddbh from dd_hzb where ddje > :d");
  last.SetParam("d", kOrders - 200);
  last.Open();
  ASSERT_TRUE(last.CanFetchMore());
  EXPECT_THROW(last.CountUpTo(kOrders, stop), Stop);

  Query sorted(&Db());
  sorted.SetFetchOnDemand(true);
  sorted.SetSQL("select ddbh, ddje from dd_hzb order by ddje desc");
  sorted.Open();
  const int read = sorted.FetchedCount();
  ASSERT_TRUE(sorted.CanFetchMore());
  stop.at = read;
  EXPECT_THROW(sorted.FetchMore(100, stop), Stop);
  EXPECT_EQ(sorted.FetchedCount(), read);
  EXPECT_GE(sorted.FetchMore(100), 100);
  EXPECT_EQ(sorted.ValueAt(read, "ddje").toInt(), kOrders - read);
}

TEST_F(OnDemandTest, SortRunsTheSelectAgainInTheNewOrder) {
  list_.MoveTo(10);
  list_.SortBy(list_.FieldIndex("ddje"), false);
  EXPECT_LT(list_.FetchedCount(), kOrders);
  EXPECT_EQ(list_.ValueAt(0, "ddbh").toString(), "DD1000");
  EXPECT_EQ(list_.AsString("ddbh"), "DD1000");  // its row is not among the rows read
  list_.SortBy({{list_.FieldIndex("khmc"), true}, {list_.FieldIndex("ddbh"), true}});
  EXPECT_EQ(list_.ValueAt(0, "ddbh").toString(), "DD0001");
  EXPECT_EQ(list_.ValueAt(kOrders / 2, "ddbh").toString(), "DD0002");  // 甲 before 乙
  list_.MoveTo(1);
  list_.SortBy(list_.FieldIndex("ddbh"), true);
  EXPECT_EQ(list_.AsString("ddbh"), "DD0003");  // the cursor stays on its row
  EXPECT_EQ(list_.RecNo(), 2);
  // Reopening drops the sort.
  list_.Open();
  EXPECT_EQ(list_.AsString("ddbh"), "DD0001");
}

// A sort reads its first screen alone, in one statement with the select's own
// order after the sort keys; the rows after it come from the whole order, the
// same rows in the same order as the buffered rows sorted in memory.
TEST_F(OnDemandTest, ASortReadsItsFirstScreenAloneAndTheRestInTheSameOrder) {
  const char* names[] = {"甲", "乙", "abc", "ABD", "张三", "Abc", "阿"};
  for (int i = 1; i <= kOrders; i += 3)
    Db().Execute("update dd_hzb set khmc=:m, ddje=:j where ddbh=:n",
                 {{"m", QString::fromUtf8(names[i % 7])},
                  {"j", double(i % 11)},
                  {"n", QStringLiteral("DD%1").arg(i, 4, 10, QChar('0'))}});
  Query plain(&Db());
  plain.SetSQL(list_.SQL());
  plain.SetParam("m", "");
  const int khmc = list_.FieldIndex("khmc"), ddje = list_.FieldIndex("ddje");
  const std::vector<std::vector<Query::SortKey>> sorts = {
      {{khmc, true}}, {{khmc, false}}, {{ddje, false}}, {{khmc, true}, {ddje, false}}};
  for (const auto& keys : sorts) {
    list_.Open();
    QStringList statements;
    Db().OnPrepare = [&](const QString& sql) { statements << sql; };
    list_.SortBy(keys);
    Db().OnPrepare = nullptr;
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements[0].endsWith(",ddbh,\"iid\" limit 256")) << statements[0].toStdString();
    EXPECT_FALSE(statements[0].contains("(select")) << statements[0].toStdString();
    EXPECT_EQ(list_.FetchedCount(), 256);
    EXPECT_TRUE(list_.CanFetchMore());
    plain.Open();
    plain.SortBy(keys);
    ASSERT_EQ(list_.RecordCount(), kOrders);
    for (int row = 0; row < kOrders; ++row)
      ASSERT_EQ(list_.ValueAt(row, "ddbh"), plain.ValueAt(row, "ddbh")) << row;
  }
}

// Opened in its own order with ties (many orders of one customer by name), a
// set that reads its first screen alone reads 256 rows and then the rest of
// one order: every row once, the ties in key order, as the whole order read
// at once; a sort afterwards runs as before.
TEST_F(OnDemandTest, AFirstScreenAloneAndTheRowsAfterItAreOneOrder) {
  Query lines(&Db());
  lines.SetFetchOnDemand(true);
  lines.SetFirstScreenAlone(true);
  lines.SetSQL("select * from dd_hzb where khmc= :m or :m='' order by khmc");
  lines.SetParam("m", "");
  QStringList statements;
  Db().OnPrepare = [&](const QString& sql) { statements << sql; };
  lines.Open();
  Db().OnPrepare = nullptr;
  ASSERT_EQ(statements.size(), 1);
  // The order written out as the index the planner walks holds it, the key last.
  EXPECT_TRUE(statements[0].contains("order by khmc,") &&
              statements[0].endsWith(",\"iid\" limit 256"))
      << statements[0].toStdString();
  EXPECT_EQ(lines.FetchedCount(), 256);
  Query whole(&Db());
  whole.SetSQL("select * from dd_hzb order by khmc,iid");
  whole.Open();
  ASSERT_EQ(lines.RecordCount(), kOrders);
  for (int row = 0; row < kOrders; ++row)
    ASSERT_EQ(lines.ValueAt(row, "iid"), whole.ValueAt(row, "iid")) << row;
  lines.SortBy(lines.FieldIndex("ddje"), false);
  EXPECT_EQ(lines.ValueAt(0, "ddbh").toString(), "DD1000");
  // A set without an order of its own reads as before.
  lines.SetSQL("select * from dd_hzb where khmc= :m or :m=''");
  statements.clear();
  Db().OnPrepare = [&](const QString& sql) { statements << sql; };
  lines.Open();
  Db().OnPrepare = nullptr;
  EXPECT_EQ(statements, QStringList({"select * from dd_hzb where khmc= :m or :m=''"}));
  lines.Close();
}

// Locate on a set read on demand finds the row a walk over every row finds
// (letter case, letters a text compare folds beyond ASCII, ties, a null, a
// number for a text, a filtered and a sorted set); a text the statement does
// not list is found missing without reading past the rows already read.
TEST_F(OnDemandTest, LocateFindsWhatAWalkFindsAndMissesWithoutReadingOn) {
  // The rows past those read are looked at a part of 41 rows at a time.
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(256, 50'000, 41);
  const std::pair<int, QString> renamed[] = {
      {700, "kx1"},   {710, QString(QChar(0x212A)) + "x2"}, {720, "éa"},  {730, "tie-a"},
      {741, "TIE-A"}, {750, QString(QChar(0x017F)) + "x3"}, {760, "123"}, {770, QString()}};
  for (const auto& [i, number] : renamed)
    Db().Execute("update dd_hzb set ddbh=:v where ddbh=:n",
                 {{"v", number.isNull() ? QVariant() : QVariant(number)},
                  {"n", QStringLiteral("DD%1").arg(i, 4, 10, QChar('0'))}});
  const QVariant wanted[] = {"DD0500", "dd0900", "KX1",    "kx2",  "ÉA", "tie-a", "SX3",
                             123,      "DD0002", "DD0003", "NOPE", "",   "DD10",  "ddbh"};
  const int ddbh = list_.FieldIndex("ddbh"), khmc = list_.FieldIndex("khmc");
  const std::vector<std::vector<Query::SortKey>> sorts = {
      {}, {{ddbh, false}}, {{khmc, true}}, {{khmc, false}, {ddbh, true}}};
  for (const QString party : {"", "甲"})
    for (const auto& keys : sorts)
      for (const QVariant& value : wanted) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 keys / %3")
                         .arg(party)
                         .arg(keys.size())
                         .arg(value.toString())
                         .toStdString());
        list_.SetParam("m", party);
        list_.Open();
        if (!keys.empty()) list_.SortBy(keys);
        Query plain(&Db());
        plain.SetSQL(list_.OrderedSql());
        plain.SetParams(list_.ParamValues());
        plain.Open();
        const bool walked = plain.Locate("ddbh", value);
        const int read = list_.FetchedCount(), at = list_.RecNo();
        ASSERT_EQ(list_.Locate("ddbh", value), walked);
        if (walked) {
          EXPECT_EQ(list_.RecNo(), plain.RecNo());
          EXPECT_EQ(list_.Value("iid"), plain.Value("iid"));
        } else {
          EXPECT_EQ(list_.RecNo(), at);
          if (!value.toString().isEmpty()) {
            EXPECT_EQ(list_.FetchedCount(), read);
          }
        }
      }
}

// Far rows of a long list: once its count is known, a row far past those
// read is the row the plain statement gives at that position (ties, nulls,
// letter case, a descending term, a title sort, a compound and a grouped
// select), read with its page alone; the end of an order that ends with the
// key comes from the order reversed, never from a walk to it.
TEST_F(OnDemandTest, FarRowsAreThePlainStatementsRowsAtTheirPositions) {
  // 3,000 more orders: names with ties, nulls and letter case, amounts tied.
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
      "insert into dd_hzb (ddbh, khmc, ddje) select printf('DX%05d', i), "
      "case i % 6 when 0 then '甲' when 1 then 'abc' when 2 then 'ABC' when 3 then null "
      "when 4 then 'Abd' else '乙' end, i % 7 from n");
  const struct {
    const char* sql;
    bool reversed;  // an order that ends with the key
  } cases[] = {
      {"select * from dd_hzb where khmc= :m or :m='' order by ddbh", false},
      {"select * from dd_hzb where khmc= :m or :m='' order by khmc,iid", true},
      {"select * from dd_hzb where khmc= :m or :m='' order by khmc desc,ddje,iid", true},
      {"select * from dd_hzb where khmc= :m or :m='' order by khmc,ddje desc,iid", true},
      {"select * from dd_hzb where khmc= :m or :m='' order by ddje", false},
      {"select ddbh,khmc from dd_hzb where ddje > 3 union all select ddbh,khmc from dd_hzb "
       "order by 2,1",
       false},
  };
  const int khmc = list_.FieldIndex("khmc");
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  // Read at their places, and from the marks of a walk (one every 50 rows).
  for (const bool marked : {false, true})
    for (const auto& c : cases)
      for (const bool sorted : {false, true}) {
        SCOPED_TRACE(std::string(c.sql) + (sorted ? " sorted" : "") + (marked ? " marked" : ""));
        OrderMarks::SetSpacing(50, marked ? 0 : 50'000, 77);
        list_.SetSQL(c.sql);
        list_.SetParam("m", "");
        list_.Open();
        if (sorted) list_.SortBy(khmc, false);  // a title sort: its order ends with the key
        Query plain(&Db());
        plain.SetSQL(list_.OrderedSql());
        plain.SetParams(list_.ParamValues());
        plain.Open();
        const int rows = plain.RecordCount();
        EXPECT_EQ(list_.KnownCount(), std::nullopt);
        EXPECT_EQ(list_.CountRows(), rows);
        EXPECT_EQ(list_.KnownCount(), rows);
        const bool union_ = QString(c.sql).contains("union");
        EXPECT_EQ(list_.MarkingFarRows(), marked && !union_);
        if (list_.MarkingFarRows()) ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
        QStringList statements;
        Db().OnPrepare = [&](const QString& sql) { statements << sql; };
        for (const int row : {rows - 1, rows - 2, rows - 256, rows - 257, rows / 2 + 1, 1500, 700})
          for (const char* field : {"ddbh", "khmc"})
            ASSERT_EQ(list_.ValueAt(row, field), plain.ValueAt(row, field)) << row << field;
        Db().OnPrepare = nullptr;
        EXPECT_LT(list_.FetchedCount(), 500);
        // The last page of an order that ends with the key: its first rows reversed.
        ASSERT_FALSE(statements.isEmpty());
        if ((c.reversed || sorted) && !union_ && !marked) {
          EXPECT_TRUE(statements.front().endsWith("offset 0")) << statements.front().toStdString();
        }
        // Walking on and back over a page's edge, and to the ends.
        list_.MoveTo(rows - 258);
        for (int row = rows - 258; row < rows; ++row, list_.Next())
          ASSERT_EQ(list_.Value("ddbh"), plain.ValueAt(row, "ddbh")) << row;
        EXPECT_TRUE(list_.Eof());
        list_.Prior();
        EXPECT_EQ(list_.RecNo(), rows - 2);
        list_.First();
        list_.Last();
        EXPECT_EQ(list_.RecNo(), rows - 1);
        EXPECT_EQ(list_.Value("ddbh"), plain.ValueAt(rows - 1, "ddbh"));
        list_.MoveTo(rows + 10);
        EXPECT_EQ(list_.RecNo(), rows - 1);
        EXPECT_EQ(list_.RecordCount(), rows);
        EXPECT_LT(list_.FetchedCount(), 500);
      }
}

// Marks a walk took hold while nothing is written: a write drops them (here
// one that moves a row across the marks, the count unchanged), a far row is
// then the new statement's row at its place, and a new walk marks the list
// again.
TEST_F(OnDemandTest, MarksAreDroppedByAWriteAndTakenAgain) {
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(10, 0, 33);
  const auto plainRow = [&](int row) {
    return Scalar(
               QStringLiteral("select ddbh from dd_hzb order by ddbh limit 1 offset %1").arg(row))
        .toString();
  };
  list_.Open();
  EXPECT_EQ(list_.CountRows(), kOrders);
  // Each write moves a row from before the far rows read to among them.
  for (const auto& [from, to] : {std::pair("DD0300", "DD0850a"), std::pair("DD0400", "DD0850b")}) {
    ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
    list_.DropFarRows();
    EXPECT_EQ(list_.ValueAt(700, "ddbh").toString(), plainRow(700));
    Db().Execute("update dd_hzb set ddbh=:to where ddbh=:from", {{"from", from}, {"to", to}});
    EXPECT_FALSE(list_.FarRowsMarked());
    list_.DropFarRows();
    for (const int row : {620, 800, 900})
      EXPECT_EQ(list_.ValueAt(row, "ddbh").toString(), plainRow(row));
  }
  ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
  list_.DropFarRows();
  for (const int row : {620, 800, 900})
    EXPECT_EQ(list_.ValueAt(row, "ddbh").toString(), plainRow(row));
}

// A restore puts another file in place through the connection's own backup,
// which moves neither its change count nor the file's data version: a list
// marked before it reads nothing more, neither from its marks nor at a far
// row's place, and read again its far rows are the restored file's.
TEST_F(OnDemandTest, AListReadBeforeARestoreReadsNothingOfTheRestoredFileAsItsOwn) {
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(10, 0, 33);
  const QString saved = Folder() + "saved.mdb";
  ASSERT_TRUE(QFile::copy(Db().Path(), saved));
  // Row 700 is DD0701 in the saved file, DD0901 in the one it replaces.
  Db().Execute("delete from dd_hzb where ddbh<'DD0201'");
  list_.Open();
  EXPECT_EQ(list_.CountRows(), kOrders - 200);
  ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
  list_.DropFarRows();
  EXPECT_EQ(list_.ValueAt(700, "ddbh").toString(), "DD0901");
  Db().RestoreFrom(saved);
  EXPECT_FALSE(list_.FarRowsMarked());
  EXPECT_FALSE(list_.CanFetchMore());
  for (const int row : {700, 750, 790})
    EXPECT_TRUE(list_.ValueAt(row, "ddbh").isNull())
        << row << list_.ValueAt(row, "ddbh").toString().toStdString();
  list_.Open();
  EXPECT_EQ(list_.CountRows(), kOrders);
  ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
  for (const int row : {700, 750, 900})
    EXPECT_EQ(list_.ValueAt(row, "ddbh").toString(),
              QStringLiteral("DD%1").arg(row + 1, 4, 10, QChar('0')));
}

// The walk that marks a long list reads a part at a time, so another program's
// write waits for one part, not the whole walk, which goes on after it.
TEST_F(OnDemandTest, AnotherProgramsWriteWaitsForOnePartOfAWalk) {
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 8000) "
      "insert into dd_hzb (ddbh, khmc, ddje) select printf('EE%05d', i), 'x', i from n");
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(10, 0, 500);
  SlowReads slow(std::chrono::milliseconds(10));
  list_.Open();
  ASSERT_TRUE(WaitUntil([&] { return SlowReads::Reading(2); }));
  QElapsedTimer waited;
  waited.start();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 30000);
  EXPECT_EQ(
      sqlite3_exec(other, "update dd_hzb set bzsm='x' where iid=1", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(other);
  const qint64 writeMs = waited.elapsed();
  EXPECT_TRUE(Db().Reads()->Reading()) << "the walk ended before the write";
  ASSERT_TRUE(WaitUntil([&] { return !Db().Reads()->Reading(); }, 60000));
  EXPECT_LT(writeMs * 3, waited.elapsed()) << writeMs << " ms of " << waited.elapsed();
}

// A title sort the walk can only sort (no index gives its order) marks the
// list in one statement, one sort of every row, where a part at a time would
// sort every row past each part again; an order an index gives is still read
// a part at a time, no part sorting the list. The far rows read from the
// marks are the plain statement's.
TEST_F(OnDemandTest, AWalkSortsTheListOnceWhereNoIndexGivesItsOrder) {
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
      "insert into dd_hzb (ddbh, khmc, ddje) select printf('DX%05d', i), "
      "case i % 4 when 0 then 'abc' when 1 then 'ABC' when 2 then null else '甲' end, "
      "case when i % 9 = 0 then null else i % 37 end from n");
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  const auto hook = qScopeGuard([] { OrderMarks::AfterPart = nullptr; });
  OrderMarks::SetSpacing(10, 0, 97);
  std::mutex mutex;
  int statements = 0, sorts = 0;
  OrderMarks::AfterPart = [&](sqlite3_stmt* stmt) {
    std::lock_guard lock(mutex);
    ++statements;
    sorts += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_SORT, 1);
  };
  const int ddje = list_.FieldIndex("ddje");
  const struct {
    int column;  // -1: the list's own order, by its key
    bool ascending;
    bool sorted;  // no index gives the order
  } cases[] = {{ddje, true, true}, {ddje, false, true}, {-1, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << (c.ascending ? " asc" : " desc"));
    list_.SetSQL(c.column < 0 ? "select * from dd_hzb where khmc= :m or :m='' order by iid"
                              : "select * from dd_hzb where khmc= :m or :m='' order by ddbh");
    list_.SetParam("m", "");
    const auto counted = [&] {
      std::lock_guard lock(mutex);
      statements = sorts = 0;
    };
    counted();
    list_.Open();
    ASSERT_EQ(list_.CountRows(), kOrders + 3000);
    if (c.column >= 0) {
      // The walk of the list as it opened ends first.
      ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
      counted();
      list_.SortBy(c.column, c.ascending);
    }
    ASSERT_TRUE(list_.MarkingFarRows());
    ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
    {
      std::lock_guard lock(mutex);
      if (c.sorted) {
        EXPECT_EQ(statements, 1);
        EXPECT_EQ(sorts, 1);
      } else {
        EXPECT_GT(statements, 30);
        EXPECT_EQ(sorts, 0);
      }
    }
    Query plain(&Db());
    plain.SetSQL(list_.OrderedSql());
    plain.SetParams(list_.ParamValues());
    plain.Open();
    const int rows = plain.RecordCount();
    for (const int row : {rows / 2, rows / 2 + 1, 1234, 2999, rows - 700})
      for (const char* field : {"iid", "ddje"})
        ASSERT_EQ(list_.ValueAt(row, field), plain.ValueAt(row, field)) << row << field;
    EXPECT_LT(list_.FetchedCount(), 600);
  }
}

// A find past the rows read goes through a list in an order an index gives a
// part at a time, each a statement of its own sought past the one before:
// between two parts the file is free, so another program's write goes
// through at once (here one before every part), and the find reaches the hit
// as the file then holds it. An order no index gives is sorted once, in one
// statement.
TEST_F(OnDemandTest, AFindReadsAPartAtATimeAndLetsAnotherProgramWriteBetweenParts) {
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(256, 50'000, 97);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
  const auto closeOther = qScopeGuard([&] { sqlite3_close(other); });
  const auto hook = qScopeGuard([&] { Db().OnPrepare = nullptr; });
  for (const bool sorted : {false, true}) {
    SCOPED_TRACE(sorted ? "sorted by amount" : "own order");
    list_.Open();
    if (sorted) list_.SortBy(list_.FieldIndex("ddje"), true);
    // Counted, the short list is not marked: no read of ours but the find's.
    ASSERT_EQ(list_.CountRows(), kOrders);
    ASSERT_FALSE(list_.MarkingFarRows());
    int statements = 0, writes = 0;
    QString last;
    Db().OnPrepare = [&](const QString& sql) {
      last = sql;
      ++statements;
      writes += sqlite3_exec(other, "update dd_hzb set bzsm='x' where iid=1", nullptr, nullptr,
                             nullptr) == SQLITE_OK;
    };
    const int ddbh = list_.FieldIndex("ddbh");
    const int hit = *list_.FindAfterRead(
        [&](const StepRow& row) { return row.Value(ddbh).toString() == "DD0990"; }, NoProgress());
    Db().OnPrepare = nullptr;
    EXPECT_EQ(hit, 989);
    if (sorted) {
      // One sort, by SQLite's sorter: a limit would sort into a b-tree.
      EXPECT_EQ(statements, 1);
      EXPECT_FALSE(last.contains(" limit ", Qt::CaseInsensitive)) << last.toStdString();
    } else {
      EXPECT_GE(statements, (989 - list_.FetchedCount()) / 97);
    }
    EXPECT_EQ(writes, statements);
    EXPECT_EQ(list_.ValueAt(hit, "ddbh").toString(), "DD0990");
  }
}

// Another program's commit between two parts of a find, adding or removing a
// row before the hit: the hit's number is its place in the file as it then
// holds it. The last row read, its order value changed in the set since (a
// status set in place), still gives where the find goes on from.
TEST_F(OnDemandTest, AFindsHitIsItsPlaceInTheFileAfterAnotherProgramsCommit) {
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(256, 50'000, 97);
  Connection other;  // another program's, with the collation its indexes need
  other.Open(DatabasePath());
  const auto hook = qScopeGuard([&] { Db().OnPrepare = nullptr; });
  const int ddbh = list_.FieldIndex("ddbh");
  const auto find = [&] {
    return *list_.FindAfterRead(
        [&](const StepRow& row) { return row.Value(ddbh).toString() == "DD0990"; }, NoProgress());
  };
  const struct {
    const char* write;
    int place;
  } cases[] = {{"insert into dd_hzb (ddbh, khmc, ddje) values ('DD0001a', '甲', 1)", 990},
               {"delete from dd_hzb where ddbh in ('DD0001a', 'DD0002', 'DD0003')", 987}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.write);
    list_.Open();
    int statements = 0;
    Db().OnPrepare = [&](const QString&) {
      if (++statements == 3) other.Execute(c.write);
    };
    const int hit = find();
    Db().OnPrepare = nullptr;
    EXPECT_GT(statements, 3);
    EXPECT_EQ(hit, c.place);
    EXPECT_EQ(list_.ValueAt(hit, "ddbh").toString(), "DD0990");
  }
  list_.Open();
  list_.SetReadValue(list_.FetchedCount() - 1, "ddbh", "DD9999");
  EXPECT_EQ(find(), 987);
}

// A grouped set past the groups it keeps reads its far groups from marks, in
// either direction of its first term, nulls and letter case among the keys.
TEST_F(OnDemandTest, AGroupedSetsFarGroupsAreReadFromMarks) {
  const auto spacing = qScopeGuard([] { OrderMarks::SetSpacing(256, 50'000); });
  OrderMarks::SetSpacing(10, 0, 33);
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
      "insert into dd_hzb (ddbh, khmc, ddje) select printf('DX%05d', i), "
      "case i % 5 when 0 then 'abc' when 1 then 'ABC' when 2 then null when 3 then '甲' "
      "else 'b' end, i % 400 from n");
  for (const char* order : {"khmc,ddje", "khmc desc,ddje"}) {
    SCOPED_TRACE(order);
    const QString sql = QStringLiteral(
                            "select khmc,ddje,count(*) as n from dd_hzb group by khmc,ddje "
                            "order by %1")
                            .arg(order);
    list_.SetSQL(sql);
    list_.SetTieFields({"khmc", "ddje"});
    list_.SetReadsOn(100);
    list_.Open();
    Query plain(&Db());
    plain.SetSQL(sql);
    plain.Open();
    const int rows = plain.RecordCount();
    ASSERT_EQ(list_.CountRows(), rows);
    ASSERT_TRUE(list_.MarkingFarRows());
    ASSERT_TRUE(WaitUntil([&] { return list_.FarRowsMarked(); }));
    ASSERT_GT(rows, 1000);
    for (const int row : {rows - 1, rows / 2, rows - 300, 1001, 901})
      for (const char* field : {"khmc", "ddje", "n"})
        ASSERT_EQ(list_.ValueAt(row, field), plain.ValueAt(row, field)) << row << field;
    EXPECT_LT(list_.FetchedCount(), 700);
  }
}

// A grouped statement is counted by its distinct keys where that counts its
// groups (letter case and nulls grouped as the group by does), and by its
// rows where the keys are not what it lists as they are; so is a count up to
// a limit.
TEST_F(OnDemandTest, AGroupedStatementIsCountedByItsDistinctKeysWhereThatCountsItsGroups) {
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
      "insert into dd_hzb (ddbh, khmc, ddje) select printf('DX%05d', i), "
      "case i % 5 when 0 then 'abc' when 1 then 'ABC' when 2 then null when 3 then '甲' "
      "else 'b' end, i % 40 from n");
  const struct {
    const char* sql;
    bool byKeys;
  } cases[] = {
      {"select khmc,ddje,sum(ddje) as s from dd_hzb where ddje> :j group by khmc,ddje "
       "order by khmc",
       true},
      {"SELECT khmc, count(*) AS n FROM dd_hzb GROUP BY khmc", true},
      {"select khmc,sum(ddje) as s from dd_hzb where khmc in (select khmc from dd_hzb "
       "group by khmc) group by khmc order by s",
       true},
      {"select khmc,sum(ddje) as s from dd_hzb group by khmc having sum(ddje)> :j", false},
      {"select distinct khmc,ddje from dd_hzb group by khmc,ddje", false},
      {"select upper(khmc) as k,count(*) from dd_hzb group by k", false},
      {"select khmc,ddje as khmc2 from dd_hzb group by khmc,ddje", false},
      {"select substr(ddbh,1,3) as khmc,count(*) from dd_hzb group by khmc", false},
      {"select khmc,count(*) from dd_hzb group by khmc union all select '1',2", false},
      {"select khmc,ddje,count(*) from dd_hzb group by khmc,ddje order by khmc limit 7", false},
      {"select khmc,ddje from dd_hzb where ddje> :j order by khmc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    Query plain(&Db());
    plain.SetSQL(c.sql);
    if (QString(c.sql).contains(":j")) plain.SetParam("j", 10);
    plain.Open();
    const QString count = CountStatement(c.sql);
    const QString everyRow =
        QStringLiteral("select count(*) as zvcount from (%1)").arg(WithoutFinalOrder(c.sql));
    EXPECT_EQ(count != everyRow, c.byKeys) << count.toStdString();
    const Params params = QString(c.sql).contains(":j") ? Params{{"j", 10}} : Params{};
    EXPECT_EQ(Db().Scalar(count, params).toInt(), plain.RecordCount());
    // The count up to a limit (an export's) reads the same rows, a screen read first.
    list_.Close();
    list_.SetSQL(c.sql);
    list_.ClearParams();
    if (!params.empty()) list_.SetParam("j", 10);
    list_.Open();
    EXPECT_EQ(list_.CountUpTo(100000), plain.RecordCount());
    EXPECT_EQ(list_.CountUpTo(3), std::min(4, plain.RecordCount()));
  }
}

// A set that reads on keeps the rows it reads up to its limit: its count and
// a far row within the limit read on from the last row read, with no count
// or page of their own; past the limit, the count and a far row are asked by
// pages.
TEST_F(OnDemandTest, ASetThatReadsOnKeepsItsRowsUpToItsLimit) {
  list_.SetReadsOn(kOrders + 1);
  list_.Open();
  QStringList statements;
  Db().OnPrepare = [&](const QString& sql) { statements << sql; };
  EXPECT_EQ(list_.ValueAt(900, "ddbh").toString(), "DD0901");
  EXPECT_EQ(list_.CountRows(), kOrders);
  EXPECT_EQ(list_.FetchedCount(), kOrders);
  for (const QString& sql : statements)
    EXPECT_TRUE(sql.contains("zvseek") && !sql.contains("count") && !sql.contains("offset"))
        << sql.toStdString();
  // Past a limit of 200: the count and the far row asked of the database.
  list_.SetReadsOn(200);
  list_.Open();
  EXPECT_EQ(list_.CountRows(), kOrders);
  EXPECT_EQ(list_.ValueAt(900, "ddbh").toString(), "DD0901");
  EXPECT_LT(list_.FetchedCount(), 600);
  EXPECT_GE(statements.size(), 2);
  Db().OnPrepare = nullptr;
}

// A far row is the current row as any other: its values, an edit posted by
// its key, a value set after a statement of the caller's, a delete, and a
// Locate of a row far down, none of which reads the rows before it.
TEST_F(OnDemandTest, AFarRowIsEditedLocatedAndDeletedWithoutReadingUpToIt) {
  list_.TakeCount(kOrders);
  EXPECT_EQ(list_.KnownCount(), kOrders);
  list_.MoveTo(900);
  EXPECT_EQ(list_.AsString("ddbh"), "DD0901");
  list_.Edit();
  list_.SetValue("bzsm", "远处");
  list_.Post();
  EXPECT_EQ(Scalar("select bzsm from dd_hzb where ddbh='DD0901'").toString(), "远处");
  EXPECT_EQ(list_.ValueAt(900, "bzsm").toString(), "远处");
  list_.SetReadValue(901, "bzsm", "也远");
  EXPECT_EQ(list_.ValueAt(901, "bzsm").toString(), "也远");

  ASSERT_TRUE(list_.Locate("ddbh", "DD0990"));
  EXPECT_EQ(list_.RecNo(), 989);
  ASSERT_TRUE(list_.Locate("ddbh", "dd0995", true));
  EXPECT_EQ(list_.RecNo(), 994);
  EXPECT_FALSE(list_.Locate("ddbh", "DD2000"));
  EXPECT_EQ(list_.RecNo(), 994);

  list_.Delete();
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where ddbh='DD0995'").toInt(), 0);
  EXPECT_EQ(list_.AsString("ddbh"), "DD0996");
  EXPECT_EQ(list_.RecordCount(), kOrders - 1);
  list_.Last();
  EXPECT_EQ(list_.AsString("ddbh"), "DD1000");
  EXPECT_LT(list_.FetchedCount(), 500);
}

TEST(NumberText, PlainAndFixed) {
  EXPECT_EQ(PlainNumberText(1234.5), "1234.5");
  EXPECT_EQ(PlainNumberText(30), "30");
  EXPECT_EQ(PlainNumberText(0.1 + 0.2), "0.3");
  const std::pair<double, const char*> ties[] = {
      {0.125, "0.13"},      {2.675, "2.68"},
      {-0.005, "-0.01"},    {12.345, "12.35"},
      {1.005, "1.01"},      {0, "0.00"},
      {7.5, "7.50"},        {-0.004, "0.00"},
      {999.995, "1000.00"}, {1e15, "1000000000000000.00"}};
  for (const auto& [value, text] : ties) EXPECT_EQ(FixedTwoText(value), text) << value;
}

}  // namespace
