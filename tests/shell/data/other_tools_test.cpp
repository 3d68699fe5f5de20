// The file as another SQLite tool meets it (the sqlite3 shell, as a database
// browser): its check never finds rows missing, its writes never leave an
// index out of the program's order, and a file an earlier version wrote is
// brought there by the start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

#include "platform/db/Query.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/data/Schema.h"
#include "support/ProgramFixture.h"

namespace {

struct ToolRun {
  bool ok = false;
  QString output;  // what it printed, errors included
};

// The sqlite3 shell on the file, as a technician runs it.
ToolRun Sqlite3(const QString& file, const QString& sql) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (tool.isEmpty()) return {false, QStringLiteral("the sqlite3 tool is not installed")};
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(tool, {QStringLiteral("-bail"), file, sql});
  process.waitForFinished(120000);
  return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
          QString::fromUtf8(process.readAll()).trimmed()};
}

const QString kRefused = QStringLiteral("no such collation sequence");

// Names whose GBK order differs from their code point order (中 < 北 < 张 < 阿
// there), mixed with ASCII, in letter-case pairs, and outside GBK.
const QStringList kNames = {"张三",  "阿里", "北京", "中国abc", "Zoo",   "abc",  "ABC",
                            "abc张", "ab",   "a阿",  "😀",       "北京Z", "北京a"};
// The order the lists have shown them in: ASCII ignoring letter case, then
// Chinese by GBK code, characters outside GBK last; ties by entry.
const QStringList kListOrder = {"ab",   "abc",   "ABC",   "abc张", "a阿",     "Zoo", "阿里",
                                "北京", "北京a", "北京Z", "张三",  "中国abc", "😀"};

class OtherToolsTest : public ProgramFixture {
 protected:
  // A line of each name and its party and goods, written as the program writes them.
  void WriteNames() {
    TestShop shop = Shop();
    for (qsizetype i = 0; i < kNames.size(); ++i) {
      const QString code = QStringLiteral("K%1").arg(i);
      shop.Customer(code, kNames[i]);
      shop.Goods(QStringLiteral("G%1").arg(i)).Name(kNames[i]).Unit(kNames[i]);
      shop.Stored(SalesOrderKind(), QStringLiteral("DD2601020%1").arg(100 + i))
          .Party(code)
          .Line(QStringLiteral("G%1").arg(i), 1, 2)
          .Save();
    }
  }

  QStringList Column(const QString& sql, const Params& params = {}) {
    Query q(&Db());
    q.SetSQL(sql);
    for (const auto& [name, value] : params) q.SetParam(name, value);
    q.Open();
    QStringList values;
    for (q.First(); !q.Eof(); q.Next()) values << q.Value(q.FieldName(0)).toString();
    return values;
  }

  // Every index of table, each asked for the row's value in its first column:
  // the row must be found through each.
  void ExpectFoundThroughEveryIndex(const QString& table, qint64 iid) {
    for (const QString& index :
         Column(QStringLiteral("select name from pragma_index_list(:t)"), {{"t", table}})) {
      const QString column = IndexColumns(Db(), index).section(',', 0, 0);
      const QVariant value =
          Scalar(QStringLiteral("select %1 from %2 where iid=:i").arg(column, table), {{"i", iid}});
      QString where = value.isNull() ? QStringLiteral("%1 is null") : QStringLiteral("%1=:v");
      where = where.arg(column);
      // A partial index holds the row when the row meets its condition.
      const QString condition =
          Scalar(
              "select substr(sql, instr(lower(sql), ') where ') + 8) from sqlite_master where "
              "name=:n and lower(sql) like '%) where %'",
              {{"n", index}})
              .toString();
      const int held = condition.isEmpty() ? 1
                                           : Scalar(QStringLiteral("select count(*) from %1 not "
                                                                   "indexed where (%2) and iid=:i")
                                                        .arg(table, condition),
                                                    {{"i", iid}})
                                                 .toInt();
      if (!condition.isEmpty()) where += QStringLiteral(" and (%1)").arg(condition);
      EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1 indexed by %2 where %3 and iid=:i")
                           .arg(table, index, where),
                       {{"v", value}, {"i", iid}})
                    .toInt(),
                held)
          << table.toStdString() << " through " << index.toStdString();
    }
  }

  // What the lists and lookups show of the names, the same on every file.
  void ExpectTheProgramsOrderAndLookups() {
    EXPECT_EQ(Column("select khmc from dd_mxb indexed by ix_dd_mxb_khmc order by khmc, iid"),
              kListOrder);
    EXPECT_EQ(Column("select khmc from dd_khmcb where khmc is not null order by khmc, iid"),
              kListOrder);
    // The editors' unit list: each unit once (the first entered of a letter-case pair).
    EXPECT_EQ(Column("select distinct dw from dd_spmcb indexed by ix_dd_spmcb_dw order by dw"),
              kListOrder.filter(QRegularExpression("^(?!ABC$)")));
    // Lookups by name and code fold ASCII letter case alone.
    for (const auto& [name, hits] : std::vector<std::pair<QString, int>>{
             {"abc", 2}, {"AbC", 2}, {"北京", 1}, {"北京z", 1}, {"a阿", 1}, {"A阿", 1}, {"阿", 0}})
      EXPECT_EQ(Scalar("select count(*) from dd_mxb where khmc=:n", {{"n", name}}).toInt(), hits)
          << name.toStdString();
    EXPECT_EQ(Column("select khmc from dd_khmcb where khbh=:k", {{"k", "k1"}}),
              QStringList{"阿里"});
    EXPECT_EQ(Column("select khmc from dd_mxb where khmc like :p order by khmc", {{"p", "北京%"}}),
              (QStringList{"北京", "北京a", "北京Z"}));
    EXPECT_EQ(Column("select min(khmc) || '|' || max(khmc) from dd_hzb where khmc<>''"),
              QStringList{"ab|😀"});
  }

  // The file as an earlier version left it: its text columns declared in
  // SQLite's NOCASE, which its connections replaced by the program's order,
  // so its indexes hold that order.
  void MakeEarlierVersionsFile() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().Path().toUtf8().constData(), &db), SQLITE_OK);
    const auto compare = [](void*, int la, const void* a, int lb, const void* b) {
      return CollateUtf8(QByteArrayView(static_cast<const char*>(a), la),
                         QByteArrayView(static_cast<const char*>(b), lb));
    };
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, compare);
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, compare);
    const int version = Scalar("pragma schema_version").toInt();
    const QString sql =
        QStringLiteral(
            "begin; pragma writable_schema=on; update sqlite_master set "
            "sql=replace(sql,'collate %1','collate nocase') where type='table'; "
            "pragma schema_version=%2; pragma writable_schema=off; reindex; commit;")
            .arg(QLatin1String(kTextCollation))
            .arg(version + 1);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

// The shell's check of a file the program wrote reports no row missing from
// an index: it passes, or the shell says plainly it lacks the collation.
// What the shell would write into an index in its own order it refuses, and
// the file stays as the program wrote it.
TEST_F(OtherToolsTest, TheShellsCheckAndWritesDoTheProgramsFileNoHarm) {
  WriteNames();
  const QString file = Db().Path();
  for (const char* check : {"pragma integrity_check", "pragma quick_check"}) {
    const ToolRun run = Sqlite3(file, check);
    EXPECT_TRUE(run.output == "ok" || run.output.contains(kRefused)) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains("missing")) << run.output.toStdString();
  }
  const int lines = Count("dd_mxb");
  for (const char* write :
       {"reindex", "vacuum", "insert into dd_mxb (khmc) values ('阿里')",
        "update dd_spmcb set dw='北京' where spbh='G0'", "delete from dd_hzb where iid=1"}) {
    const ToolRun run = Sqlite3(file, write);
    EXPECT_FALSE(run.ok) << write;
    EXPECT_TRUE(run.output.contains(kRefused)) << write << ": " << run.output.toStdString();
  }
  EXPECT_EQ(Count("dd_mxb"), lines);
  ExpectTheProgramsOrderAndLookups();
}

// What the shell writes into a table with indexes over text, as the README
// says it: a change by iid of a column no index holds it writes, and the
// program's check then finds the file sound and the row through every index;
// a change of an indexed column, or one that finds its rows by a text, it
// refuses. Reading every row and dumping the file it does.
TEST_F(OtherToolsTest, TheShellWritesOnlyColumnsNoIndexHoldsByIid) {
  WriteNames();
  Shop().Goods(QStringLiteral("G0")).Stock(5);
  const QString file = Db().Path();
  for (const char* done :
       {"select * from dd_hzb", ".dump", "update dd_hzb set bzsm='阿' where drq='2026-01-02'",
        "update dd_hzb set bzsm='阿' where ddje=2",
        "insert into x_hkdyb (drq) values ('2026-01-02')", "update x_hkdyb set drq='2026-01-03'",
        "delete from x_hkdyb"}) {
    const ToolRun run = Sqlite3(file, done);
    EXPECT_TRUE(run.ok) << done << ": " << run.output.left(200).toStdString();
  }
  for (const char* refused : {"select khmc from dd_khmcb order by khmc",
                              "select count(*) from dd_khmcb", "pragma integrity_check"}) {
    const ToolRun run = Sqlite3(file, refused);
    EXPECT_TRUE(!run.ok && run.output.contains(kRefused))
        << refused << ": " << run.output.toStdString();
  }
  for (const char* name : {"dd_hzb", "dd_khmcb", "dd_spmcb", "dd_kcb"}) {
    const QString table = QString::fromUtf8(name);
    const qint64 iid = Scalar(QStringLiteral("select max(iid) from %1").arg(table)).toLongLong();
    ASSERT_GT(iid, 0) << table.toStdString();
    // The columns the table's indexes hold, and those they hold in the program's order.
    const QString indexColumns = QStringLiteral(
        "select ii.name from pragma_index_list(:t) il, pragma_index_xinfo(il.name) ii "
        "where ii.cid>=0 and ii.key");
    const QStringList indexed = Column(indexColumns, {{"t", table}});
    const QStringList inTextOrder = Column(indexColumns + QStringLiteral(" and ii.coll=:c"),
                                           {{"t", table}, {"c", QString(kTextCollation)}});
    ASSERT_FALSE(inTextOrder.isEmpty()) << table.toStdString();
    Query columns(&Db());
    columns.SetSQL("select name, type from pragma_table_info(:t) where not pk");
    columns.SetParam("t", table);
    columns.Open();
    int free = 0;
    for (columns.First(); !columns.Eof(); columns.Next()) {
      const QString column = columns.AsString("name");
      const bool text = columns.AsString("type").toLower() == "text";
      const QString value = text ? QStringLiteral("'阿里b'") : QStringLiteral("7");
      const QString byIid =
          QStringLiteral("update %1 set %2=%3 where iid=%4").arg(table, column, value).arg(iid);
      const ToolRun run = Sqlite3(file, byIid);
      const std::string what = byIid.toStdString() + ": " + run.output.toStdString();
      if (inTextOrder.contains(column)) {
        // Every change of such a column is a write into an index in the program's order.
        EXPECT_TRUE(!run.ok && run.output.contains(kRefused)) << what;
        continue;
      }
      if (indexed.contains(column)) continue;  // a date or number index: any tool keeps it
      ++free;
      EXPECT_TRUE(run.ok) << what;
      EXPECT_EQ(
          Scalar(QStringLiteral("select %1 from %2 where iid=:i").arg(column, table), {{"i", iid}})
              .toString(),
          text ? QStringLiteral("阿里b") : QStringLiteral("7"))
          << what;
    }
    EXPECT_GT(free, 0) << table.toStdString();
    const ToolRun byText = Sqlite3(
        file,
        QStringLiteral("update %1 set iid=iid where %2='阿里'").arg(table, inTextOrder.first()));
    EXPECT_TRUE(!byText.ok && byText.output.contains(kRefused)) << byText.output.toStdString();
    EXPECT_EQ(Scalar("pragma integrity_check").toString(), "ok") << table.toStdString();
    ExpectFoundThroughEveryIndex(table, iid);
  }
}

// A row the shell writes into any table it can write is found by the
// program through every index of the table; a table it cannot write it
// refuses whole, with nothing written.
TEST_F(OtherToolsTest, RowsTheShellInsertsAreFoundThroughEveryIndex) {
  WriteNames();
  int written = 0;
  for (const QString& table : TableNames()) {
    QStringList columns, values;
    Query q(&Db());
    q.SetSQL("select name, type from pragma_table_info(:t) where not pk");
    q.SetParam("t", table);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      columns << q.AsString("name");
      const QString type = q.AsString("type").toLower();
      values << (type == "text" ? (columns.last().endsWith("rq") ? "'2026-01-02'" : "'阿里'")
                                : QStringLiteral("1"));
    }
    const qint64 before = Scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong();
    const ToolRun run = Sqlite3(Db().Path(), QStringLiteral("insert into %1 (%2) values (%3)")
                                                 .arg(table, columns.join(','), values.join(',')));
    if (!run.ok) {
      EXPECT_TRUE(run.output.contains(kRefused))
          << table.toStdString() << ": " << run.output.toStdString();
      EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong(), before);
      continue;
    }
    ++written;
    ExpectFoundThroughEveryIndex(
        table, Scalar(QStringLiteral("select max(iid) from %1").arg(table)).toLongLong());
  }
  EXPECT_GT(written, 0);  // the tables whose indexes need no collation of the program's
}

// A file an earlier version wrote, and that the shell then reindexed in its
// own order and wrote a row into: the start moves it to the program's
// collation in one run, its bar moving to the end, and rebuilds its
// indexes; the shell's check then finds nothing missing, the program every
// row, and the lists keep their order.
TEST_F(OtherToolsTest, TheStartBringsAnEarlierVersionsFileThere) {
  WriteNames();
  MakeEarlierVersionsFile();
  const QString file = Db().Path();
  ASSERT_TRUE(Sqlite3(file, "reindex").ok);
  const ToolRun inserted = Sqlite3(file,
                                   "insert into dd_mxb (ddbh, khbh, khmc, spbh, drq) values "
                                   "('DD2601029999', 'K99', '北京B', 'G1', '2026-01-02')");
  ASSERT_TRUE(inserted.ok) << inserted.output.toStdString();
  EXPECT_FALSE(SchemaIsCurrent(Db()));

  // The start's bar (the upgrade window shows it while the file is not current).
  struct Bar : ProgressSink {
    int total = -1;
    std::vector<int> steps;
    void Start(int all) override { total = all; }
    void Step(int done) override { steps.push_back(done); }
    void Finish() override {}
  } bar;
  EnsureSchema(Db(), bar);
  EXPECT_GT(bar.total, static_cast<int>(TableNames().size()));  // and the rebuilds
  EXPECT_TRUE(std::is_sorted(bar.steps.begin(), bar.steps.end()));
  ASSERT_FALSE(bar.steps.empty());
  EXPECT_EQ(bar.steps.back(), bar.total);
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  EXPECT_EQ(Scalar("select count(*) from sqlite_master where sql like '%collate nocase%'").toInt(),
            0);

  const ToolRun check = Sqlite3(file, "pragma integrity_check");
  EXPECT_FALSE(check.output.contains("missing")) << check.output.toStdString();
  EXPECT_TRUE(check.output == "ok" || check.output.contains(kRefused))
      << check.output.toStdString();
  const qint64 shells = Scalar("select iid from dd_mxb where ddbh='DD2601029999'").toLongLong();
  ExpectFoundThroughEveryIndex("dd_mxb", shells);
  for (const QString& name : kNames)
    EXPECT_GE(
        Scalar("select count(*) from dd_mxb indexed by ix_dd_mxb_khmc where khmc=:n", {{"n", name}})
            .toInt(),
        1)
        << name.toStdString();
  Db().Execute("delete from dd_mxb where iid=:i", {{"i", shells}});
  ExpectTheProgramsOrderAndLookups();
}

}  // namespace
