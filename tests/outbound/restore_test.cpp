// A restore installs the program's tables with the file's data and nothing
// else of the file: planted code never reaches the live database, and a save
// afterwards behaves as on a database the program made.
#include <QDir>
#include <QFile>
#include <QStringList>

#include "OutboundFixture.h"
#include "platform/program/ProgramFolder.h"
#include "shell/DatabaseCopy.h"
#include "shell/data/Schema.h"
#include "shell/data/Statistics.h"
#include "shell/data/dbware.h"
#include "support/TestFiles.h"

namespace {

// Every object of a database's schema, one "type name table sql" line each.
QStringList SchemaObjects(Connection& conn) {
  Query q(&conn);
  q.SetSQL(
      QStringLiteral("select type||' '||name||' '||tbl_name||' '||coalesce(sql,'') as o "
                     "from sqlite_master order by type, name"));
  q.Open();
  QStringList objects;
  for (q.First(); !q.Eof(); q.Next()) objects << q.AsString(QStringLiteral("o"));
  return objects;
}

// The data of every table, as SQLite's .dump writes it: each value quoted with
// its type, rows in key order, the key sequences included.
QStringList DataDump(Connection& conn) {
  Query tables(&conn);
  tables.SetSQL(QStringLiteral("select name from sqlite_master where type='table' order by name"));
  tables.Open();
  QStringList dump;
  for (tables.First(); !tables.Eof(); tables.Next()) {
    const QString table = tables.AsString(QStringLiteral("name"));
    Query columns(&conn);
    columns.SetSQL(QStringLiteral("select name from pragma_table_info(:t) order by name"));
    columns.SetParam(QStringLiteral("t"), table);
    columns.Open();
    QStringList quoted;
    for (columns.First(); !columns.Eof(); columns.Next())
      quoted << QStringLiteral("quote(\"%1\")").arg(columns.AsString(QStringLiteral("name")));
    Query rows(&conn);
    rows.SetSQL(QStringLiteral("select %1 as r from \"%2\" order by rowid")
                    .arg(quoted.join(QStringLiteral("||','||")), table));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
      dump << table + QLatin1Char(':') + rows.AsString(QStringLiteral("r"));
  }
  return dump;
}

class Restore : public OutboundFixture {
 protected:
  // A backup of the database at from (the live one by default) as the backup
  // window makes it, then changed by the given statements run on the file.
  QString Backup(const QString& name, const QStringList& statements = {},
                 const QString& from = DatabasePath()) {
    const QString path = Folder() + name;
    EXPECT_EQ(CopyDatabase(from, path), CopyResult::Ok);
    Connection file;
    file.Open(path);
    for (const QString& sql : statements) file.Execute(sql);
    return path;
  }
  QStringList DatFiles() { return QDir(Folder() + QStringLiteral("dat")).entryList(QDir::Files); }
  // An outbound note of A 3 @ 10 from order O, saved as the editor saves it.
  void SaveNote() {
    AddScratch(QStringLiteral("CK2401150001"), QStringLiteral("A"), 3, 10);
    Save(Header());
  }
};

TEST_F(Restore, InstallsTheDataOfAFileWithObjectsOfItsOwnAndNothingElse) {
  QStringList freshObjects;
  {
    CreateDatabase(Folder() + QStringLiteral("fresh.mdb"));
    Connection fresh;
    fresh.Open(Folder() + QStringLiteral("fresh.mdb"));
    freshObjects = SchemaObjects(fresh);
  }
  // The outbound header table with a check no row passes; empty in the file,
  // so the file's own integrity check still passes.
  const QString failingHeaders =
      Scalar(QStringLiteral("select sql from sqlite_master where name='dd_ckhzb'"))
          .toString()
          .chopped(1) +
      QStringLiteral(", check (0))");
  const struct Case {
    const char* what;
    QStringList statements;
  } cases[] = {
      {"trigger",
       {"create trigger planted after update on dd_kcb begin update dd_kcb set kcsl=-999; end",
        "create trigger planted_insert after insert on dd_ckmxb begin "
        "update dd_kcb set kcsl=-999; end"}},
      {"check (0)", {"drop table dd_ckhzb", failingHeaders}},
      {"view with an unknown collation",
       {"create view planted as select spbh collate planted_order from dd_kcb"}},
      {"extra table and index",
       {"create table planted(x)", "insert into planted values(1)",
        "create index planted_stock on dd_kcb(kcsl desc)"}},
      {"WAL mode", {"pragma journal_mode=wal"}},
  };
  const QString pristine = Backup(QStringLiteral("pristine.mdb"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString source = Backup(QStringLiteral("planted.mdb"), c.statements, pristine);
    const RestoreOutcome outcome = RestoreDatabase(Db(), source);
    ASSERT_EQ(outcome.result, RestoreResult::Ok) << outcome.cause.toStdString();
    EXPECT_EQ(SchemaObjects(Db()), freshObjects);
    EXPECT_EQ(Scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(DatFiles(), QStringList({QStringLiteral("djdb.mdb")}));
    // The file's data is there, and a save moves only its own stock.
    EXPECT_EQ(Count(QStringLiteral("dd_mxb")), 2);
    SaveNote();
    EXPECT_EQ(Stock(QStringLiteral("A")), 7);
    EXPECT_EQ(Stock(QStringLiteral("B")), 10);
    EXPECT_EQ(Count(QStringLiteral("dd_ckhzb")), 1);
    QFile::remove(source);
  }
  // A later start finds the database as the program left it.
  Db().Close();
  Db().Open(DatabasePath());
  EXPECT_EQ(Scalar(QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("delete"));
  EXPECT_EQ(DatFiles(), QStringList({QStringLiteral("djdb.mdb")}));
}

TEST_F(Restore, ARealBackupComesBackValueForValue) {
  SaveNote();
  // Keys freed by a delete stay unused after the restore as before it.
  Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','现金'),('付款方式',"
                              "'支票'),('送货方式',:nul)"),
               {{QStringLiteral("nul"), QVariant()}});
  Db().Execute(QStringLiteral("delete from dd_fzb where nr='支票' or bz='送货方式'"));
  Db().Execute(QStringLiteral("update dd_kcb set kcsl=2.5, spmc=:t where spbh='C'"),
               {{QStringLiteral("t"), QStringLiteral("垫片 \"大\" 'x'\n第二行")}});
  const QString source = Backup(QStringLiteral("backup.mdb"));
  QStringList expected;
  {
    Connection file;
    file.Open(source);
    expected = DataDump(file);
  }
  SaveNote();  // changed after the backup, undone by the restore
  Db().Execute(QStringLiteral("delete from dd_khmcb"));
  ASSERT_EQ(RestoreDatabase(Db(), source).result, RestoreResult::Ok);
  EXPECT_EQ(DataDump(Db()), expected);
  EXPECT_GT(expected.size(), 100);
  Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','汇票')"));
  EXPECT_EQ(Scalar(QStringLiteral("select max(iid) from dd_fzb")).toInt(), 4);
}

TEST_F(Restore, RowsThatDoNotFitTheProgramsColumnsAreRefusedWithTheirCause) {
  const struct Case {
    const char* what;
    QStringList statements;
    const char* cause;
  } cases[] = {
      {"a text key",
       {"alter table dd_fzb rename to dd_fzb_old",
        "create table dd_fzb as select * from dd_fzb_old", "drop table dd_fzb_old",
        "insert into dd_fzb(iid,bz,nr) values('x','付款方式','支票')"},
       "所选文件的数据表 dd_fzb 第 2 行不符合本系统的数据格式：datatype mismatch"},
      {"a word for a quantity",
       {"update dd_kcb set kcsl='很多' where spbh='B'"},
       "所选文件的数据表 dd_kcb 的列 kcsl 中有不符合本系统数据类型的数据"},
      {"a binary value",
       {"update dd_spmcb set spmc=x'00ff' where spbh='A'"},
       "所选文件的数据表 dd_spmcb 的列 spmc 中有不符合本系统数据类型的数据"},
      {"two operators of one code",
       {"drop index ux_userk_dm",
        "insert into userk(dm,loginuser,userid) values('ADMIN','x','x9')"},
       "UNIQUE constraint failed: userk.dm"},
  };
  Db().Execute(QStringLiteral("insert into dd_fzb(bz,nr) values('付款方式','现金')"));
  const QByteArray before = ReadFile(DatabasePath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString source = Backup(QStringLiteral("unfit.mdb"), c.statements);
    const RestoreOutcome outcome = RestoreDatabase(Db(), source);
    EXPECT_EQ(outcome.result, RestoreResult::NotSystemDatabase);
    EXPECT_TRUE(outcome.cause.contains(QString::fromUtf8(c.cause))) << outcome.cause.toStdString();
    EXPECT_EQ(ReadFile(DatabasePath()), before);
    EXPECT_EQ(DatFiles(), QStringList({QStringLiteral("djdb.mdb")}));
    QFile::remove(source);
  }
  // An empty text in a numeric column is an emptied field, not a foreign value.
  const QString emptied = Backup(QStringLiteral("emptied.mdb"),
                                 {QStringLiteral("update dd_kcb set sx='' where spbh='A'")});
  EXPECT_EQ(RestoreDatabase(Db(), emptied).result, RestoreResult::Ok);
}

// The file's whole statistics come along where they hold; a figure that
// cannot hold (more rows than its table) is gathered anew, so the next start
// has nothing left to gather and the windows read with the figures at once.
TEST_F(Restore, TheFilesStatisticsComeAlongSoTheStartHasNothingToGather) {
  SaveNote();
  GatherStatistics(Db(), StatisticsToGather(Db()));
  const auto figures = [](Connection& conn) {
    Query q(&conn);
    q.SetSQL(QStringLiteral("select idx||' '||stat as f from sqlite_stat1 order by idx"));
    q.Open();
    QStringList lines;
    for (q.First(); !q.Eof(); q.Next()) lines << q.AsString(QStringLiteral("f"));
    return lines;
  };
  const QStringList gathered = figures(Db());
  ASSERT_FALSE(gathered.isEmpty());
  const QString index = gathered.first().section(QLatin1Char(' '), 0, 0);
  const QString source = Backup(QStringLiteral("started.mdb"),
                                {QStringLiteral("update sqlite_stat1 set stat='999999 1' where "
                                                "idx='%1'")
                                     .arg(index)});
  Db().Execute(QStringLiteral("delete from sqlite_stat1"));
  ASSERT_EQ(RestoreDatabase(Db(), source).result, RestoreResult::Ok);
  EXPECT_EQ(figures(Db()), gathered);
  EXPECT_TRUE(StatisticsAreWhole(Db()));
  EXPECT_TRUE(StatisticsToGather(Db()).empty());
}

}  // namespace
