// The salesmen's sums kept per day beside the outbound notes: whatever writes
// the notes (an insert, a return, a note moved to another salesman or day, a
// delete, a rolled-back save), the kept rows are the notes' own sums by
// salesman and day; a file without them, or with them changed, gets them
// again at the start.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "platform/db/Query.h"
#include "queries/SummaryKinds.h"
#include "shell/data/Schema.h"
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
        "drop trigger tr_" + name + "_update", "drop table " + name}},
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
