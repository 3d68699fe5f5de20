// The salesmen's sums kept per day beside the outbound notes: whatever writes
// the notes (an insert, a return, a note moved to another salesman or day, a
// delete, a REPLACE, a rolled-back save), the kept rows are the notes' own
// sums by salesman and day; a file without them, or with them changed, gets
// them again at the start, and a check finds kept rows that differ.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <vector>

#include "platform/db/Progress.h"
#include "platform/db/Query.h"
#include "queries/SummaryKinds.h"
#include "shell/data/Schema.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"

namespace {

class KeptSumsTest : public ProgramFixture {
 protected:
  DeclaredDaySums Sums() const { return DaySumsOf(SalesmanSales()); }

  // Rows as comparable text: the salesman as the collation sees him, the day,
  // then each sum with its type.
  QStringList Rows(const QString& sql) {
    Query q(&Db());
    q.SetSQL(sql);
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList cells;
      for (int c = 0; c < q.FieldCount(); ++c) {
        const QVariant v = q.Value(q.FieldName(c));
        cells << (v.isNull()                        ? QStringLiteral("<null>")
                  : c == 0                          ? EqualityKey(v.toString())
                  : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) + "r"
                                                    : v.toString());
      }
      rows << cells.join('|');
    }
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // The notes' sums by salesman and day, as the summary states its figures.
  QStringList Stated() {
    return Rows(
        "select ywy,drq,sum(sl-thsl),sum(je-thje),sum(llje-thllje) from dd_ckhzb group by ywy,drq");
  }
  QStringList Kept() {
    return Rows("select ywy,drq,expr1001,expr1002,expr1003 from " + Sums().name);
  }

  void AddNote(const QVariant& salesman, const QVariant& day, const QVariant& quantity,
               const QVariant& amount, const QVariant& profit) {
    Db().Execute("insert into dd_ckhzb(xsdh,ywy,drq,sl,je,llje) values(:n,:ywy,:drq,:sl,:je,:llje)",
                 {{"n", QString("CK%1").arg(++notes_)},
                  {"ywy", salesman},
                  {"drq", day},
                  {"sl", quantity},
                  {"je", amount},
                  {"llje", profit}});
  }

  int notes_ = 0;
};

TEST_F(KeptSumsTest, EveryWriteOfTheNotesKeepsTheirSumsBySalesmanAndDay) {
  // One name in three cases, none, an empty one; a day with a time, no day;
  // a figure missing; tenths, whose sums depend on their order only in the
  // last bits.
  AddNote("Li", "2026-01-05", 1.5, 10.1, 2.2);
  AddNote("LI", "2026-01-05", 2, 20.2, 3.3);
  AddNote("li", "2026-01-06", 3, 30.3, QVariant());
  AddNote(QVariant(), "2026-01-05", 4, 40.4, 4.4);
  AddNote("", "2026-01-05", 5, 50.5, 5.5);
  AddNote("张三", "2026-01-05 10:00:00", 6, 60.6, 6.6);
  AddNote("张三", QVariant(), 7, 70.7, 7.7);
  AddNote("张三", "2026-01-05", QVariant(), 80.8, 8.8);
  EXPECT_EQ(Kept(), Stated());
  EXPECT_EQ(Kept().size(), 7);

  const char* const writes[] = {
      // A return, a note moved to another salesman and to another day.
      "update dd_ckhzb set thsl=1, thje=5.05, thllje=1.1 where xsdh='CK1'",
      "update dd_ckhzb set ywy='张三' where xsdh='CK2'",
      "update dd_ckhzb set drq='2026-01-07' where xsdh='CK3'",
      "update dd_ckhzb set ywy='LI', drq=null where xsdh='CK5'",
      // A column the sums don't read.
      "update dd_ckhzb set ddzt='已打印', bzsm='x'",
      // Every figure of a day missing, then there again.
      "update dd_ckhzb set sl=null where drq='2026-01-05'",
      "update dd_ckhzb set sl=9 where drq='2026-01-05'",
      // Deletes: a note, then a salesman's whole day.
      "delete from dd_ckhzb where xsdh='CK4'",
      "delete from dd_ckhzb where ywy='li' and drq='2026-01-05'",
  };
  for (const char* write : writes) {
    SCOPED_TRACE(write);
    Db().Execute(write);
    EXPECT_EQ(Kept(), Stated());
  }
  // A save undone leaves the sums as they were.
  const QStringList before = Kept();
  Db().Begin();
  AddNote("Li", "2026-01-06", 1, 1, 1);
  Db().Execute("update dd_ckhzb set je=je*2");
  Db().Rollback();
  EXPECT_EQ(Kept(), before);

  Db().Execute("delete from dd_ckhzb");
  EXPECT_TRUE(Kept().isEmpty());
}

// SQLite deletes the row a REPLACE replaces without firing a delete trigger
// (unless recursive_triggers is on, which a tool's connection will not set):
// the day the replaced row left is summed again all the same.
TEST_F(KeptSumsTest, AReplaceInEitherFormKeepsTheDayItTookTheRowFrom) {
  AddNote("Li", "2026-01-05", 1.5, 10.1, 2.2);
  AddNote("Li", "2026-01-05", 2, 20.2, 3.3);
  AddNote("张三", "2026-01-06", 3, 30.3, 4.4);
  ASSERT_EQ(Kept(), Stated());
  const QString iid = "(select iid from dd_ckhzb where xsdh='%1')";
  const QString columns = " into dd_ckhzb(iid,xsdh,ywy,drq,sl,je,llje) values(";
  const QString replaced = "insert or replace" + columns, replaceInto = "replace" + columns;
  const QString writes[] = {
      // Another salesman, another day, the same day, in both forms.
      replaced + iid.arg("CK1") + ",'CK1','王五','2026-01-05',1.5,10.1,2.2)",
      replaceInto + iid.arg("CK2") + ",'CK2','Li','2026-01-09',2,20.2,3.3)",
      replaced + iid.arg("CK3") + ",'CK3','张三','2026-01-06',5,50.5,6.6)",
      replaceInto + iid.arg("CK1") + ",'CK1','li','2026-01-09',7,70.7,NULL)",
      // A note's row id taken by another note: the note that held it goes.
      "update or replace dd_ckhzb set iid=" + iid.arg("CK3") + " where xsdh='CK2'",
      // Writes that replace nothing: a new note, a REPLACE of a fresh row id,
      // an insert ignored, an upsert that updates.
      replaceInto + "NULL,'CK4','赵六','2026-01-05',1,1,1)",
      replaced + "1000,'CK5','赵六','2026-01-05',2,2,2)",
      "insert or ignore" + columns + iid.arg("CK5") + ",'CK5','Li','2026-01-07',9,9,9)",
      "insert" + columns + iid.arg("CK4") +
          ",'CK4','Li','2026-01-07',9,9,9) on conflict(iid) do update set ywy='钱七'",
      // The note replaced by itself.
      replaceInto + iid.arg("CK5") + ",'CK5','赵六','2026-01-05',2,2,2)",
  };
  for (const QString& write : writes) {
    SCOPED_TRACE(write.toStdString());
    Db().Execute(write);
    EXPECT_EQ(Kept(), Stated());
  }
  // Every note written over: a write later keeps them too.
  Db().Execute("delete from dd_ckhzb where xsdh<>'CK5'");
  EXPECT_EQ(Kept(), Stated());
  EXPECT_EQ(Kept().size(), 1);
}

// What the triggers did not see (a tool that dropped them to write, a kept
// row changed by hand) the check finds, whichever row differs, and the
// remade rows are the notes' sums; sums as the notes give them match, one
// salesman's name in any letter case.
TEST_F(KeptSumsTest, TheCheckFindsKeptRowsThatDifferFromTheNotes) {
  AddNote("Li", "2026-01-05", 1.5, 10.1, 2.2);
  AddNote("LI", "2026-01-06", 2, 20.2, 3.3);
  AddNote("张三", "2026-01-06", 3, 30.3, QVariant());
  AddNote(QVariant(), QVariant(), 4, 40.4, 4.4);
  const QString name = Sums().name;
  EXPECT_TRUE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress()));
  const struct Case {
    const char* what;
    QString write;
  } cases[] = {
      {"a sum changed", "update " + name + " set expr1002=expr1002+0.01 where drq='2026-01-06'"},
      {"a sum gone", "update " + name + " set expr1003=null where ywy='Li'"},
      {"a day gone", "delete from " + name + " where ywy='张三'"},
      {"the last day gone", "delete from " + name + " where drq is null"},
      {"a day too many", "insert into " + name + " values('王五','2026-01-07',1,1,1)"},
      {"a day moved", "update " + name + " set drq='2026-01-08' where drq='2026-01-05'"},
      {"every row gone", "delete from " + name},
      {"a note written unseen",
       "drop trigger tr_" + name + "_update; update dd_ckhzb set je=je+1 where ywy='li'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& write : c.write.split("; ")) Db().Execute(write);
    EXPECT_FALSE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress()));
    RemakeDaySums(Db(), Sums(), NoProgress());
    EXPECT_EQ(Kept(), Stated());
    EXPECT_TRUE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress()));
    EXPECT_TRUE(SchemaIsCurrent(Db()));
  }
}

// What a tool without the program's collation (a plain SQLite connection, as
// the sqlite3 shell) may do to the outbound notes: a remark, a tick or the
// print state changed by iid, by a number or by a date, it writes, their
// triggers firing only on the columns they sum; whatever would sum a day
// again or write an index over text it refuses whole. A file whose triggers
// fired on every update gets them from the start. After each case the kept
// sums are the notes', and the file is sound.
TEST_F(KeptSumsTest, AToolWithoutTheCollationChangesARemarkOrATickByIid) {
  AddNote("Li", "2026-01-05", 1.5, 10.1, 2.2);
  AddNote("张三", "2026-01-06", 2, 20.2, 3.3);
  AddNote("LI", "2026-01-06", 3, 30.3, 4.4);
  const QString remark = "update dd_ckhzb set bzsm='阿里' where iid=1";
  // The earlier version's triggers of a note's new row id: fired by any update.
  for (const QString trigger : {"rekey", "rekeyed"}) {
    const QString name = "tr_" + Sums().name + "_" + trigger;
    const QString sql =
        Scalar("select sql from sqlite_master where name=:n", {{"n", name}}).toString();
    ASSERT_TRUE(sql.contains(" of iid,rowid,oid,_rowid_ ")) << sql.toStdString();
    Db().Execute("drop trigger " + name);
    Db().Execute(QString(sql).replace(" of iid,rowid,oid,_rowid_ ", " "));
  }
  {
    OtherTool tool(Db().Path(), false);
    EXPECT_TRUE(tool.Run(remark).contains("no such collation sequence"));
  }
  EXPECT_FALSE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  ASSERT_TRUE(SchemaIsCurrent(Db()));

  const struct Case {
    QString sql;
    const char* written;  // what the program then finds, where it is written
  } cases[] = {
      {remark, "select bzsm='阿里' from dd_ckhzb where iid=1"},
      {"update dd_ckhzb set sfxz=1 where iid=2", "select sfxz=1 from dd_ckhzb where iid=2"},
      {"update dd_ckhzb set ddzt='已打印', bzsm=null where iid in (1,3)",
       "select count(*)=2 from dd_ckhzb where ddzt='已打印' and bzsm is null"},
      {"update dd_ckhzb set sfxz=0 where drq='2026-01-06'", "select sum(sfxz)=0 from dd_ckhzb"},
      {"update dd_ckhzb set bzsm='大' where je>15",
       "select count(*)=2 from dd_ckhzb where bzsm='大'"},
      {"update dd_ckhzb set sfxz=1, ddzt='未打印' where iid=3",
       "select sfxz=1 from dd_ckhzb where iid=3"},
      // A summed column, the salesman, the day, the row id: each sums a day again.
      {"update dd_ckhzb set je=je+1 where iid=1", nullptr},
      {"update dd_ckhzb set thsl=1 where iid=2", nullptr},
      {"update dd_ckhzb set ywy='王五' where iid=1", nullptr},
      {"update dd_ckhzb set drq='2026-01-07' where iid=1", nullptr},
      {"update dd_ckhzb set iid=100 where iid=1", nullptr},
      {"update dd_ckhzb set rowid=100 where iid=1", nullptr},
      {"update dd_ckhzb set bzsm='x' where ywy='Li'", nullptr},
      {"update dd_ckhzb set bzsm='x' where iid=1 and xsdh='CK1'", nullptr},
      {"insert into dd_ckhzb (xsdh,ywy,drq,je) values ('CK9','Li','2026-01-05',1)", nullptr},
      {"replace into dd_ckhzb (iid,xsdh,ywy,drq,je) values (1,'CK1','Li','2026-01-05',1)", nullptr},
      {"delete from dd_ckhzb where iid=2", nullptr},
      {"update " + Sums().name + " set expr1002=0", nullptr},
  };
  OtherTool tool(Db().Path(), false);
  const QString notes =
      "select group_concat(iid||'|'||quote(ywy)||'|'||drq||'|'||je||'|'||"
      "coalesce(bzsm,'')||'|'||sfxz||'|'||ddzt, ';') from dd_ckhzb";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql.toStdString());
    const QString before = Scalar(notes).toString();
    const QString said = tool.Run(c.sql);
    if (c.written) {
      EXPECT_EQ(said, QString());
      EXPECT_EQ(Scalar(c.written).toInt(), 1);
    } else {
      EXPECT_TRUE(said.contains("no such collation sequence: gbk_nocase")) << said.toStdString();
      EXPECT_EQ(Scalar(notes).toString(), before);
    }
    EXPECT_EQ(Kept(), Stated());
    EXPECT_TRUE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress()));
  }
  EXPECT_EQ(Scalar("pragma integrity_check").toString(), "ok");
}

// A tool that registers the collation writes notes through the triggers,
// which then add with SQLite's sum(): three notes of 0.1, 0.2 and 0.3 keep
// 0.6000000000000001 where the program's compensated sum gives 0.6. The
// start's check takes such a tail for no difference, at any size and sign,
// and still finds a kept sum a cent off.
TEST_F(KeptSumsTest, TheCheckTakesAToolsFloatingPointTailForNoDifferenceButACentForOne) {
  // Notes of one salesman's day: quantity, amount, returned amount.
  struct Note {
    double quantity, amount, returned;
  };
  std::vector<Note> thousandTenths(1000, Note{0.1, 0.1, 0});
  const struct Case {
    const char* what;
    std::vector<Note> notes;
  } cases[] = {
      {"three tenths", {{0.1, 0.1, 0}, {0.2, 0.2, 0}, {0.3, 0.3, 0}}},
      {"a thousand tenths", thousandTenths},
      {"large totals",
       {{1, 12345678901.23, 0}, {2, 98765432109.87, 0}, {3, 0.1, 0}, {4, 0.2, 0}, {5, 0.3, 0}}},
      {"returns", {{-0.1, 0, 0.1}, {-0.2, 0, 0.2}, {-0.3, 0, 0.3}}},
      {"returns beside sales", {{5, 1000.1, 0}, {-5, 0, 1000.3}, {1, 0.7, 0.1}, {-1, 0, 0.3}}},
      {"small figures", {{0.001, 0.001, 0}, {0.002, 0.002, 0}}},
  };
  const QString kept = "select expr1002 from " + Sums().name;
  bool tails = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Db().Execute("delete from dd_ckhzb");
    {
      OtherTool tool(Db().Path(), true);
      QStringList writes{"begin"};
      for (const Note& n : c.notes)
        writes << QString::asprintf(
            "insert into dd_ckhzb (xsdh,ywy,drq,sl,je,thje,llje) values "
            "('CK','Li','2026-01-05',%.17g,%.17g,%.17g,%.17g)",
            n.quantity, n.amount, n.returned, n.amount / 3);
      writes << "commit";
      for (const QString& write : writes) ASSERT_EQ(tool.Run(write), QString());
    }
    ASSERT_EQ(Kept().size(), 1);
    const double sum = Scalar(kept).toDouble();
    tails = tails || sum != Scalar("select sum(je-thje) from dd_ckhzb").toDouble();
    EXPECT_TRUE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress()));
    for (const double cent : {0.01, -0.01}) {
      Db().Execute("update " + Sums().name + " set expr1002=:s", {{"s", sum + cent}});
      EXPECT_FALSE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress())) << cent;
    }
    Db().Execute("update " + Sums().name + " set expr1002=:s", {{"s", sum}});
    EXPECT_TRUE(DaySumsMatchTheirTable(Db(), Sums(), NoProgress()));
  }
  // SQLite's sum() left a tail the program's does not somewhere above.
  EXPECT_TRUE(tails);
}

TEST_F(KeptSumsTest, AStartMakesThemAgainWhereTheFileLacksThemOrHoldsThemOtherwise) {
  AddNote("Li", "2026-01-05", 1.5, 10.1, 2.2);
  AddNote("张三", "2026-01-06", 2, 20.2, 3.3);
  const QString name = Sums().name;
  const struct Case {
    const char* what;
    QStringList statements;
  } cases[] = {
      {"an earlier version's file",
       {"drop trigger tr_" + name + "_insert", "drop trigger tr_" + name + "_delete",
        "drop trigger tr_" + name + "_update", "drop trigger tr_" + name + "_replace",
        "drop trigger tr_" + name + "_rekey", "drop trigger tr_" + name + "_rekeyed",
        "drop table " + name, "drop table " + name + "_due"}},
      {"the version before REPLACE was kept",
       {"drop trigger tr_" + name + "_replace", "drop trigger tr_" + name + "_rekey",
        "drop trigger tr_" + name + "_rekeyed", "drop trigger tr_" + name + "_insert",
        "create trigger tr_" + name + "_insert after insert on dd_ckhzb begin " +
            SumDayAgain(Sums(), "new.").join("; ") + "; end",
        "drop table " + name + "_due"}},
      {"a trigger dropped", {"drop trigger tr_" + name + "_update"}},
      {"the index dropped", {"drop index " + DaySumsIndex(Sums())}},
      {"a trigger of another tool in its place",
       {"drop trigger tr_" + name + "_insert",
        "create trigger tr_" + name + "_insert after insert on dd_ckhzb begin select 1; end"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const QString& statement : c.statements) Db().Execute(statement);
    // Notes written while they were gone.
    AddNote("王五", "2026-01-07", 3, 30.3, 4.4);
    Db().Execute("update dd_ckhzb set je=je+1 where ywy='Li'");
    EXPECT_FALSE(SchemaIsCurrent(Db()));
    EnsureSchema(Db());
    EXPECT_TRUE(SchemaIsCurrent(Db()));
    EXPECT_EQ(Kept(), Stated());
    AddNote("Li", "2026-01-05", 1, 1, 1);
    EXPECT_EQ(Kept(), Stated());
  }
}

}  // namespace
