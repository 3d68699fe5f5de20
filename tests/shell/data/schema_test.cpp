/*
 * Checks the database file the fixture hands each test: its tables, column types, defaults, seed
 * rows and indexes, and how EnsureSchema brings a file made to look like an earlier version's up
 * to date. An upgrade test typically drops or replaces objects through Db().Execute, sees
 * SchemaIsCurrent turn false, runs EnsureSchema, then sees it true and compares the text SQLite
 * keeps in sqlite_master. Statistics are a step of their own: StatisticsToGather picks the indexes
 * and GatherStatistics fills them in after the schema is current. Expected definitions are literal
 * text, so a change to a table or index in the schema has to be repeated here.
 */
#include "shell/data/Schema.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "app/SubsystemCatalogue.h"
#include "platform/db/Query.h"
#include "shell/data/DaySums.h"
#include "shell/data/DeclaredIndexes.h"
#include "shell/data/Statistics.h"
#include "support/ProgramFixture.h"

namespace {

class SchemaTest : public ProgramFixture {
 protected:
  struct ColumnInfo {
    QString type;
    QString defaultValue;
    bool notNull = false;
  };

  std::map<QString, ColumnInfo> Columns(const QString& table) {
    std::map<QString, ColumnInfo> columns;
    Query q(&Db());
    q.SetSQL(QStringLiteral("pragma table_info(%1)").arg(table));
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
      columns[q.AsString("name").toLower()] = {
          q.AsString("type").toLower(), q.AsString("dflt_value"), q.AsInteger("notnull") != 0};
    return columns;
  }

  // Gives the first field of each row, in the order the statement delivers them. A caller that
  // compares with an ordered list therefore needs an "order by" of its own.
  QStringList Column(const QString& sql) {
    Query q(&Db());
    q.SetSQL(sql);
    q.Open();
    QStringList values;
    for (q.First(); !q.Eof(); q.Next()) values << q.Value(q.FieldName(0)).toString();
    return values;
  }
};

// These groups are spliced into the strings of kExpectedTables, so they must stay above it:
// objects at namespace scope in one file are initialised from top to bottom. They carry no space
// at either end; the strings around them supply it, and a lost space would join two column names
// into one that no table has.
const QString kParty = "khbh khmc khdz lxr lxdh";
const QString kGoods = "spbh spmc xhgg sppyzjh dw";
const QString kAncestry = "jiid fid fid2 fid3 fid4 fid5 fid6 fid7 fid8";

// Every table with the columns its definition and its readers name.
const std::vector<std::pair<QString, QString>> kExpectedTables = {
    {"userk", "iid dm loginuser userid pd"},
    {"yhqxb", "loginuser funcename funccname"},
    {"fcd", "ownerename ownercname"},
    {"scd", "ownerename funcename funccname"},
    {"dd_fzb", "iid bz nr"},
    {"dd_yfgsmcb", "gsmc gsdz gsdh gscz gslxr gskhyh gszh gssh"},
    {"dd_khmcb",
     "iid khbh khmc khdz lxr lxdh pyzjh khyh gszh gssh czhm lb " + kAncestry + " bzsm zdkhbh"},
    {"dd_gysmcb",
     "iid gysbh gysmc gysdz lxr lxdh pyzjh khyh gszh gssh czhm lb " + kAncestry + " bzsm zdgysbh"},
    {"dd_spmcb", "iid spbh spmc xhgg dw jhdj xsdj pyzjh lb " + kAncestry + " bzsm zdspbh sfxz"},
    {"dd_ywyb", "iid xm lxdh sfzh addr"},
    {"jf_qyb", "ID PID Caption2 kmh kmm"},
    {"jf_qybgys", "ID PID Caption2 kmh kmm"},
    {"jf_qybsp", "ID PID Caption2 kmh kmm"},
    {"dd_kcb", "iid spbh spmc xhgg sppyzjh dw kcsl qcsl dj kcje kczt sx xx sfxz"},
    {"dd_ckpdb", "iid spbh spmc xhgg dw kcsl pdsl yksl drq czy bzsm"},
    {"j_ddb", "khbh khmc spbh spmc xhgg dj"},
    {"j_ckb", "khbh khmc spbh spmc xhgg dj"},
    {"j_bjb", "khbh khmc spbh spmc xhgg dj"},
    {"dd_hzb",
     "iid ddbh khbh khmc khdz pyzjh lxr lxdh ywy ddsl ddje yfkje wfkje fhje drq czy bzsm htbh "
     "fkfs shfs ddzt sfxz zdjh"},
    {"dd_mxb", "iid ddbh " + kParty + " khpyzjh ywy " + kGoods +
                   " ddsl dj ddje jhdj yjrq yjsl wjsl drq czy bzsm htbh fkfs shfs ddzt sfxz zdjh "
                   "qtfy"},
    {"dd_mxbls", "iid ddbh " + kParty + " khpyzjh ywy " + kGoods +
                     " ddsl dj ddje jhdj yjrq yjsl wjsl drq czy bzsm htbh fkfs shfs ddzt zdjh"},
    {"dd_wjb", "iid ddbh wjmc wjpath drq czy bzsm"},
    {"dd_ckhzb",
     "iid ddbh xsdh khbh khmc khdz pyzjh lxr lxdh ywy sl je thsl thje llje thllje drq czy bzsm "
     "htbh ddzt sfxz zdjh"},
    {"dd_ckmxb", "iid ddbh xsdh " + kParty + " khpyzjh ywy " + kGoods +
                     " sl dj je jhdj thsl thje drq czy bzsm htbh ddzt sfxz zdjh qtfy"},
    {"dd_ckmxbls", "iid ddbh xsdh " + kParty + " khpyzjh ywy " + kGoods +
                       " sl dj je jhdj yjrq drq czy bzsm htbh ddzt zdjh"},
    {"dd_ckmxblsdel",
     "iid ddbh xsdh " + kParty + " khpyzjh ywy " + kGoods + " sl dj je drq czy bzsm"},
    {"dd_ckwjb", "iid xsdh wjmc wjpath drq czy bzsm"},
    {"dd_ckhzbth", "ddbh xsdh khbh khmc khdz pyzjh lxr lxdh ywy sl je llje drq czy bzsm htbh ddzt"},
    {"dd_ckmxbth", "iid ddbh xsdh " + kParty + " khpyzjh ywy " + kGoods +
                       " sl dj je jhdj drq czy bzsm htbh ddzt"},
    {"dd_ckmxblsth", "iid ddbh xsdh " + kParty + " khpyzjh ywy " + kGoods +
                         " sl dj je jhdj drq czy bzsm htbh ddzt zdjh"},
    {"dd_bjhzb",
     "ddbh khbh khmc khdz pyzjh lxr lxdh ywy ddsl ddje drq czy bzsm htbh fkfs shfs ddzt"},
    {"dd_bjmxb",
     "iid ddbh " + kParty + " khpyzjh ywy " + kGoods + " ddsl dj ddje jhdj drq czy bzsm htbh ddzt"},
    {"dd_bjmxbls", "iid ddbh " + kParty + " khpyzjh ywy " + kGoods +
                       " ddsl dj ddje jhdj drq czy bzsm htbh ddzt yjrq zdjh"},
    {"dd_bjwjb", "iid ddbh wjmc wjpath drq czy bzsm"},
    {"dd_hthzb",
     "ddbh khbh khmc khdz pyzjh lxr lxdh ywy ddsl ddje drq czy bzsm htbh fkfs shfs jhdd jhrq "
     "ddzt sfxz"},
    {"dd_htmxb",
     "iid ddbh " + kParty + " khpyzjh ywy " + kGoods + " ddsl dj ddje jhdj drq czy bzsm htbh ddzt"},
    {"dd_htmxbls", "iid ddbh " + kParty + " khpyzjh ywy " + kGoods +
                       " ddsl dj ddje jhdj drq czy bzsm htbh ddzt yjrq zdjh"},
    {"dd_htwjb", "iid ddbh wjmc wjpath drq czy bzsm"},
    {"dd_cghzb",
     "iid ddbh cgdh khbh khmc khdz pyzjh lxr lxdh ywy sl je yfkje wfkje drq czy bzsm htbh ddzt "
     "sfxz zdjh"},
    {"dd_cgmxb", "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods +
                     " sl dj je jhdj yjsl wjsl drq czy bzsm htbh ddzt sfxz zdjh qtfy"},
    {"dd_cgmxbls", "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods +
                       " sl dj je jhdj yjrq drq czy bzsm htbh ddzt zdjh"},
    {"dd_cgwjb", "iid cgdh wjmc wjpath drq czy bzsm"},
    {"dd_rkhzb",
     "iid ddbh cgdh khbh khmc khdz pyzjh lxr lxdh ywy sl je thsl thje yfkje wfkje drq czy bzsm "
     "htbh ddzt sfxz zdjh"},
    {"dd_rkmxb", "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods +
                     " sl dj je jhdj thsl thje drq czy bzsm htbh ddzt sfxz zdjh qtfy ckmc"},
    {"dd_rkmxbls", "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods +
                       " sl dj je jhdj yjrq drq czy bzsm htbh ddzt zdjh"},
    {"dd_rkmxblsdel",
     "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods + " sl dj je drq czy bzsm"},
    {"dd_rkhzbth", "ddbh cgdh khbh khmc khdz pyzjh lxr lxdh ywy sl je drq czy bzsm htbh ddzt"},
    {"dd_rkmxbth", "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods +
                       " sl dj je jhdj drq czy bzsm htbh ddzt"},
    {"dd_rkmxblsth", "iid ddbh cgdh " + kParty + " khpyzjh ywy " + kGoods +
                         " sl dj je jhdj drq czy bzsm htbh ddzt zdjh"},
    {"dd_hkb", "iid zddh sgdh qkdh khbh khmc lxdh zy hkje djrq bz skfs czy bzsm"},
    {"x_zyb", "iid zymc"},
    {"x_hkdyb", "djh drq dwmc skfs je jedx zy czy cn"},
    {"x_cwhzb",
     "iid khbh khmc lxr lxdh czhm ksrq jsrq dzrq sqje sqye bqxsje bqfkje bqjyje ye zdr zdjh "
     "bzsm"},
    {"x_cwmxb",
     "iid khbh khmc djh drq strdrq pxdrq spmc xhgg dw sl dj je yfkje qkje ye ksrq jsrq zdjh "
     "bzsm"},
    {"dd_mxbqk", "iid ddbh " + kParty + " khpyzjh ywy " + kGoods +
                     " ddsl dj ddje yjsl wjsl yjrq drq czy bzsm htbh"},
    {"dd_jxcb", "iid spbh spmc xhgg dw ckmc qcsl jhsl jhthsl cksl ckthsl kcsl kcje"},
    {"tb_khb",
     "zdjh ddbh khbh khmc khdz pyzjh lxr lxdh ywy ywylxdh ddsl ddje jedx drq czy bzsm htbh ddzt "
     "fkfs shfs jhrq jhdd gsmc gsdz gsdh j_czhm j_khyh j_gszh j_gssh y_czhm y_khyh y_gszh "
     "y_gssh y_lxr"},
    {"tb_mxb", "iid zdjh ixh ddbh khbh khmc khdz khpyzjh lxr lxdh ywy " + kGoods +
                   " ddsl dj ddje jhdj yjrq yjsl wjsl drq strdrq yfkje qkje ye czy bzsm ddzt"},
};

// Three sets of table names have to agree: those the file holds, those listed above and those
// TableNames gives. They are lower-cased first, since a QSet compares exactly. sqlite_sequence is
// left out because SQLite makes it itself to remember the highest row ids of autoincrement tables.
TEST_F(SchemaTest, EveryTableHasTheColumnsItsReadersName) {
  QSet<QString> stored, kept;
  for (const QString& t :
       Column("select name from sqlite_master where type='table' and name<>'sqlite_sequence'"))
    stored << t.toLower();
  // The sums kept beside a table are made from it, not named by the system.
  for (const DeclaredDaySums& sums : DeclaredDaySumsList())
    for (const QString& table : DaySumsTables(sums)) kept << table.toLower();
  // With an empty set the subtraction below would do nothing, and the exception made for the sums
  // tables would go untested.
  EXPECT_FALSE(kept.isEmpty());
  stored -= kept;
  QSet<QString> expected;
  for (const auto& [table, columns] : kExpectedTables) {
    expected << table;
    const auto actual = Columns(table);
    for (const QString& column : columns.split(' ', Qt::SkipEmptyParts))
      EXPECT_TRUE(actual.count(column.toLower()))
          << table.toStdString() << "." << column.toStdString();
  }
  // Tables are compared in both directions, so a table added to the schema has to be added to the
  // list as well. Columns are checked in one direction: a column the list does not name passes,
  // such as thsl of dd_ckmxbls, which a later test drops and expects back.
  EXPECT_EQ(stored, expected);
  QSet<QString> named;
  for (const QString& t : TableNames()) named << t.toLower();
  EXPECT_EQ(named, expected);
}

// The rules go by column name over every table, so a new table that uses one of these names falls
// under them without a change here. A name in none of the branches is not checked.
TEST_F(SchemaTest, TypesAndDefaultsFollowTheColumnKinds) {
  for (const QString& table : TableNames()) {
    for (const auto& [name, column] : Columns(table)) {
      const std::string where = (table + "." + name).toStdString();
      // SQLite makes a primary key an alias of the row id when its type is exactly "integer"; a
      // type such as "int" would give an ordinary column.
      if (name == "iid") {
        EXPECT_EQ(column.type, "integer") << where;
      } else if (name == "sfxz") {
        // A null would satisfy neither sfxz=0 nor sfxz<>0, the condition of the ticked indexes.
        // With "not null" and the default 0, a row inserted without a tick counts as unticked.
        EXPECT_TRUE(column.notNull) << where;
        EXPECT_EQ(column.defaultValue, "0") << where;
      } else if (QStringList{"drq", "yjrq", "djrq", "ksrq", "jsrq", "dzrq", "pxdrq"}.contains(
                     name)) {
        EXPECT_EQ(column.type, "text") << where;  // "yyyy-MM-dd", compared and sorted as text
      } else if (QStringList{"thsl", "thje", "thllje", "qcsl"}.contains(name)) {
        EXPECT_EQ(column.type, "real") << where;
        EXPECT_EQ(column.defaultValue, "0") << where;
      }
    }
  }
  // Amounts are numbers in the documents, formatted text in the print buffers.
  EXPECT_EQ(Columns("dd_hzb")["ddje"].type, "real");
  EXPECT_EQ(Columns("dd_hkb")["hkje"].type, "real");
  EXPECT_EQ(Columns("tb_mxb")["ddje"].type, "text");
  EXPECT_EQ(Columns("tb_mxb")["ixh"].type, "integer");
  EXPECT_EQ(Columns("dd_hthzb")["jhrq"].type, "text");  // any typed text
}

// Stores 'Abc' in one text column at a time and looks it up as 'aBC', which succeeds when the
// column itself is declared with a collation that ignores letter case. Date columns are skipped:
// they hold digits and hyphens, so letter case does not arise.
TEST_F(SchemaTest, EveryTextColumnComparesIgnoringCase) {
  const QStringList dates = {"drq", "yjrq", "djrq", "ksrq", "jsrq", "dzrq", "pxdrq"};
  Transaction probe(Db());  // rolled back: the probe rows never reach the file
  for (const QString& table : TableNames()) {
    for (const auto& [name, column] : Columns(table)) {
      if (column.type != "text" || dates.contains(name)) continue;
      // The insert names a single column, so a new "not null" column without a default would make
      // it throw for its table. Rows from earlier rounds hold a null or a default in the column
      // now probed, so the count stays at 1.
      Db().Execute(QStringLiteral("insert into %1 (%2) values ('Abc')").arg(table, name));
      EXPECT_EQ(
          Scalar(QStringLiteral("select count(*) from %1 where %2='aBC'").arg(table, name)).toInt(),
          1)
          << (table + "." + name).toStdString();
    }
  }
}

// The first loop leaves one row in each table with a status column, and the checks after it read
// those rows. bzsm is just a column to name in the insert, so a table with ddzt needs bzsm too.
// The print buffers (tb_) are not part of this rule.
TEST_F(SchemaTest, InsertsWithoutStatusOrReturnsGetTheirDefaults) {
  for (const QString& table : TableNames()) {
    const auto columns = Columns(table);
    if (!columns.count("ddzt") || table.startsWith("tb_")) continue;
    Db().Execute(QStringLiteral("insert into %1 (bzsm) values ('x')").arg(table));
    EXPECT_EQ(Scalar(QStringLiteral("select ddzt from %1").arg(table)).toString(), "未打印")
        << table.toStdString();
  }
  // These four tables have a ddzt column, so each holds the one row inserted above, with return
  // quantity, return amount and tick left to their defaults.
  for (const char* table : {"dd_ckhzb", "dd_ckmxb", "dd_rkhzb", "dd_rkmxb"}) {
    Query q(&Db());
    q.SetSQL(QStringLiteral("select * from %1").arg(table));
    q.Open();
    EXPECT_EQ(q.Value("thsl").toDouble(), 0.0);
    EXPECT_EQ(q.Value("thje").toDouble(), 0.0);
    EXPECT_EQ(q.Value("sfxz").toInt(), 0);
    // A null converts to 0.0 as well, so the comparisons above cannot tell it from a stored zero;
    // this check does. The difference matters in SQL, where arithmetic with a null gives null.
    // thllje and qcsl get the same pair of checks below.
    EXPECT_FALSE(q.IsNull("thje"));
  }
  EXPECT_EQ(Scalar("select thllje from dd_ckhzb").toDouble(), 0.0);
  EXPECT_FALSE(Scalar("select thllje from dd_ckhzb").isNull());
  Db().Execute("insert into dd_kcb (spbh, kcsl) values ('G1', 5)");
  EXPECT_FALSE(Scalar("select qcsl from dd_kcb").isNull());
  EXPECT_EQ(Scalar("select qcsl from dd_kcb").toDouble(), 0.0);
  // An expected date left out stays empty, not a zero date.
  EXPECT_TRUE(Scalar("select yjrq from dd_mxbls").isNull());
}

// The catalogue is read in iid order, which is the order the seeding inserted it in, so both the
// entries and their sequence are fixed here. Moving an item within its menu fails this test just
// as removing it does.
TEST_F(SchemaTest, SeedsTheAdministratorTheCompanyAndTheRightsCatalogue) {
  Query admin(&Db());
  admin.SetSQL("select * from userk");
  admin.Open();
  ASSERT_EQ(admin.RecordCount(), 1);
  EXPECT_EQ(admin.AsString("dm"), "admin");
  EXPECT_EQ(admin.AsString("pd"), "1");
  EXPECT_EQ(admin.AsString("userid").size(), 3);
  EXPECT_FALSE(admin.AsString("loginuser").isEmpty());

  EXPECT_EQ(Count("dd_yfgsmcb"), 1);

  EXPECT_EQ(Column("select ownerename from fcd order by iid"),
            QStringList({"m_jcsjgl", "m_ddgl", "m_ddcx", "m_xtwh"}));
  EXPECT_EQ(Column("select ownercname from fcd order by iid"),
            QStringList({"基础数据管理", "订单管理(日常管理)", "查询管理", "系统维护管理"}));
  // One sub-function per menu item the rights pass enables, filed under its menu.
  const std::vector<std::pair<QString, QString>> menus = {
      {"m_jcsjgl", "s_khgl s_gysgl s_spsz s_ywygl s_jcsz"},
      {"m_ddgl",
       "s_bjdgl s_ddgl s_htgl s_cggl N1 s_ckdgl s_cgddgl s_xsddgl s_yskgl s_yfkgl N30 s_ddpl "
       "s_ckpl s_cgpl N4 s_htpl N3 N17 N18"},
      {"m_ddcx", "N34 s_ddwjcx s_ckhzcx N9 N13 N22 N23 N24 N28 N26 N27 NJXC NJXC2"},
      {"m_xtwh", "N49 N50 N51"},
  };
  int items = 0;
  for (const auto& [menu, names] : menus) {
    Query q(&Db());
    q.SetSQL("select funcename from scd where ownerename=:m order by iid");
    q.SetParam("m", menu);
    q.Open();
    QStringList got;
    for (q.First(); !q.Eof(); q.Next()) got << q.AsString("funcename");
    EXPECT_EQ(got, names.split(' ')) << menu.toStdString();
    items += got.size();
  }
  // The loop sees only the four menus it asks for; the total catches an item filed under some
  // other menu. The lists above hold 5, 19, 13 and 3 names, so scd has 40 rows.
  EXPECT_EQ(Count("scd"), items);
  EXPECT_EQ(Scalar("select funccname from scd where funcename='s_yfkgl'").toString(),
            "财务应收款对账管理(和客户对账)");
  EXPECT_EQ(Scalar("select funccname from scd where funcename='NJXC2'").toString(),
            "单个商品进销存明细表");

  // The administrator holds every catalogue item, as "全部授权" would write it.
  EXPECT_EQ(Count("yhqxb"), Count("fcd") + Count("scd"));
  EXPECT_EQ(Scalar("select count(*) from yhqxb where loginuser<>'admin'").toInt(), 0);
  // Name and caption must both match. Together with the count above (4 menus and 40 items make 44
  // rights) this leaves no room for a right outside the catalogue, and a caption changed in the
  // catalogue alone would show up here.
  EXPECT_EQ(Scalar("select count(*) from scd where not exists (select 1 from yhqxb where "
                   "yhqxb.funcename=scd.funcename and yhqxb.funccname=scd.funccname)")
                .toInt(),
            0);
  EXPECT_EQ(Scalar("select count(*) from fcd where not exists (select 1 from yhqxb where "
                   "yhqxb.funcename=fcd.ownerename and yhqxb.funccname=fcd.ownercname)")
                .toInt(),
            0);
}

// The lookup and the unique constraint both use the collation of the column dm. So 'ADMIN' finds
// the seeded 'admin', and 'Admin' collides with it instead of becoming a second user.
TEST_F(SchemaTest, UserCodesIgnoreCaseAndStayUnique) {
  Query q(&Db());
  q.SetSQL("select * from userk where dm=:dm");
  q.SetParam("dm", "ADMIN");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("dm"), "admin");
  EXPECT_THROW(Db().Execute("insert into userk (dm, loginuser, userid, pd) values "
                            "('Admin', 'x', '002', '1')"),
               DbError);
  EXPECT_EQ(Count("userk"), 1);
  // Customer codes are kept unique by their editors, not by the database.
  Db().Execute("insert into dd_khmcb (khbh) values ('80001')");
  EXPECT_NO_THROW(Db().Execute("insert into dd_khmcb (khbh) values ('80001')"));
}

// Dates are bound as QDate and stored as "yyyy-MM-dd" text. Comparing that text gives calendar
// order because month and day are padded to two digits: unpadded, "2024-9-30" would sort after
// "2024-10-01". The rows go in out of order so that the sorted result owes nothing to insertion
// order.
TEST_F(SchemaTest, DateRangesAreInclusiveAndOrderChronologically) {
  for (const QDate& d : {QDate(2024, 1, 5), QDate(2023, 12, 31), QDate(2024, 10, 1),
                         QDate(2024, 9, 30), QDate(2024, 1, 6)})
    Db().Execute("insert into dd_hzb (ddbh, drq) values (:n, :d)",
                 {{"n", d.toString("yyyyMMdd")}, {"d", d}});
  const QDate day(2024, 1, 5);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where drq>=:d and drq<=:d", {{"d", day}}).toInt(),
            1);
  // From 2024-01-05 onwards there are four rows (01-05, 01-06, 09-30, 10-01), and up to that day
  // two (2023-12-31 and 01-05). The counts add up to 6 for 5 rows because both ends include the
  // day itself.
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where drq>=:d", {{"d", day}}).toInt(), 4);
  EXPECT_EQ(Scalar("select count(*) from dd_hzb where drq<=:d", {{"d", day}}).toInt(), 2);
  EXPECT_EQ(Column("select drq from dd_hzb order by drq"),
            QStringList({"2023-12-31", "2024-01-05", "2024-01-06", "2024-09-30", "2024-10-01"}));
}

// Emptying the table is the case that matters. Without autoincrement SQLite takes the highest id
// present plus one, so after the delete a new row would get id 1 again. With it the highest id
// ever given is remembered: after 1 and 2 the third row gets 3, and a number kept elsewhere cannot
// come to mean another row.
TEST_F(SchemaTest, RowIdsAreNeverReused) {
  for (const char* table : {"dd_hzb", "dd_mxbls", "tb_mxb"}) {
    Db().Execute(QStringLiteral("insert into %1 (ddbh) values ('A')").arg(table));
    Db().Execute(QStringLiteral("insert into %1 (ddbh) values ('B')").arg(table));
    const qint64 last = Db().LastInsertId();
    Db().Execute(QStringLiteral("delete from %1").arg(table));
    Db().Execute(QStringLiteral("insert into %1 (ddbh) values ('C')").arg(table));
    EXPECT_GT(Db().LastInsertId(), last) << table;
  }
}

TEST_F(SchemaTest, LinkAndFilterColumnsAreIndexed) {
  // Joins the table's indexes with the columns of each. A column counts wherever it stands in an
  // index: ddbh of dd_hzb, for example, is also found as the second column of ix_dd_hzb_drq.
  const auto indexed = [&](const QString& table, const QString& column) {
    return Scalar(
               "select count(*) from pragma_index_list(:t) l, pragma_index_info(l.name) i "
               "where i.name=:c",
               {{"t", table}, {"c", column}})
               .toInt() > 0;
  };
  for (const auto& [table, column] :
       std::vector<std::pair<QString, QString>>{{"dd_hzb", "ddbh"},
                                                {"dd_hzb", "drq"},
                                                {"dd_hzb", "khbh"},
                                                {"dd_mxb", "ddbh"},
                                                {"dd_mxb", "spbh"},
                                                {"dd_ckmxb", "xsdh"},
                                                {"dd_cgmxb", "cgdh"},
                                                {"dd_rkmxb", "cgdh"},
                                                {"dd_hkb", "qkdh"},
                                                {"dd_hkb", "zddh"},
                                                {"dd_hkb", "djrq"},
                                                {"tb_mxb", "zdjh"},
                                                {"dd_kcb", "spbh"},
                                                {"dd_spmcb", "spbh"},
                                                {"dd_gysmcb", "gysbh"},
                                                {"dd_ckhzbth", "ddbh"}})
    EXPECT_TRUE(indexed(table, column)) << table.toStdString() << "." << column.toStdString();
  // The counter-check: a column in no index gives a count of zero, so the lambda does not simply
  // answer true.
  EXPECT_FALSE(indexed("dd_hzb", "bzsm"));
}

TEST_F(SchemaTest, PrefixSearchOnAnIndexedCodeFindsChineseCodes) {
  // The same statement run again must not lose rows to an index range that
  // assumes another text order than the columns'.
  for (const char* code : {"张三01", "阿01", "Zb1", "zA2"})
    Db().Execute("insert into dd_khmcb (khbh, khmc) values (:k, 'x')",
                 {{"k", QString::fromUtf8(code)}});
  // "张%" stands twice to run the same statement again with the same pattern. "z%" and "Z%" each
  // find Zb1 and zA2, as like folds ASCII letter case. "%01" finds 张三01 and 阿01, and "_b1" finds
  // Zb1; a pattern that starts with a wildcard gives no prefix for an index range, so these two
  // show the result without one.
  const std::pair<const char*, int> cases[] = {{"张%", 1}, {"张%", 1},   {"阿%", 1}, {"z%", 2},
                                               {"Z%", 2},  {"张三%", 1}, {"%01", 2}, {"_b1", 1}};
  for (const auto& [pattern, hits] : cases)
    EXPECT_EQ(Scalar("select count(*) from dd_khmcb where khbh like :k",
                     {{"k", QString::fromUtf8(pattern)}})
                  .toInt(),
              hits)
        << pattern;
}

TEST_F(SchemaTest, AnEarlierVersionsFileGetsItsMissingTablesColumnsAndIndexes) {
  // Stored before the table is cut down, so the test can see what the upgrade does to existing
  // rows: the column added back reads 0 in this row, and its sl of 2 is untouched.
  Db().Execute("insert into dd_ckmxbls (xsdh, spbh, sl) values ('CK1', 'A', 2)");
  Db().Execute("drop index ix_dd_ckmxbls_xsdh_spbh");
  // An earlier version indexed the outbound lines by goods code alone.
  Db().Execute("drop index ix_dd_ckmxb_spbh_drq");
  Db().Execute("create index ix_dd_ckmxb_spbh on dd_ckmxb (spbh)");
  Db().Execute("alter table dd_ckmxbls drop column thsl");
  Db().Execute("alter table dd_ckmxb drop column sfxz");
  Db().Execute("drop table dd_ckwjb");
  EnsureSchema(Db());
  const auto columns = Columns("dd_ckmxbls");
  ASSERT_TRUE(columns.count("thsl"));
  EXPECT_EQ(columns.at("thsl").defaultValue, "0");
  EXPECT_EQ(Scalar("select thsl from dd_ckmxbls where xsdh='CK1'").toDouble(), 0.0);
  EXPECT_EQ(Scalar("select sl from dd_ckmxbls where xsdh='CK1'").toDouble(), 2.0);
  ASSERT_TRUE(Columns("dd_ckmxb").count("sfxz"));
  // SQLite adds a "not null" column to an existing table only when it has a default other than
  // null. The default 0 is therefore what lets an older file receive this column.
  EXPECT_TRUE(Columns("dd_ckmxb").at("sfxz").notNull);
  EXPECT_FALSE(Columns("dd_ckwjb").empty());
  EXPECT_EQ(
      Scalar("select count(*) from sqlite_master where name='ix_dd_ckmxbls_xsdh_spbh'").toInt(), 1);
  // SQLite writes the start of the statement itself and keeps the text from the index name onwards
  // as it was given, hence the capitals of "CREATE INDEX" beside a small "on". The comparison
  // covers spelling and spaces, so reformatting a definition in the schema shows up here.
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_ckmxb_spbh_drq'").toString(),
            "CREATE INDEX ix_dd_ckmxb_spbh_drq on dd_ckmxb (spbh,drq,sl)");
  // The narrow index can go because the new one leads with the same column: a search by spbh alone
  // is served by (spbh,drq,sl) too. Kept, it would have to be maintained on each write for
  // nothing.
  EXPECT_EQ(Scalar("select count(*) from sqlite_master where name='ix_dd_ckmxb_spbh'").toInt(), 0);
  EnsureSchema(Db());  // a second start changes nothing
  EXPECT_EQ(Columns("dd_ckmxbls").size(), columns.size());
}

// An index of some rows alone (the ticked headers by date) is made with its
// condition, and a file that lacks it, or has an index of that name over every
// row, gets it at start; it stays beside the wider index that leads with its
// column.
TEST_F(SchemaTest, APartialIndexIsMadeAndBroughtUpToDateWithItsCondition) {
  const auto sql = [&] {
    return Scalar("select sql from sqlite_master where name='ix_dd_hzb_ticked'").toString();
  };
  const QString made = sql();
  EXPECT_EQ(made, "CREATE INDEX ix_dd_hzb_ticked on dd_hzb (drq) where sfxz<>0");
  EXPECT_EQ(IndexColumns(Db(), "ix_dd_hzb_drq"), "drq,ddbh,ddsl,ddje");
  Db().Execute(
      "insert into dd_hzb (ddbh, drq, sfxz) values ('D1', '2026-01-02', 1), ('D2', "
      "'2026-01-03', 0)");
  // The two statements given here use the right name and column and differ from the wanted index
  // in the condition alone: one has none, the other says sfxz=1. Comparing names and columns would
  // call such a file current, so the condition has to be part of the comparison.
  for (const char* earlier : {"", "create index ix_dd_hzb_ticked on dd_hzb (drq)",
                              "create index ix_dd_hzb_ticked on dd_hzb (drq) where sfxz=1"}) {
    Db().Execute("drop index ix_dd_hzb_ticked");
    if (*earlier) Db().Execute(earlier);
    EXPECT_FALSE(SchemaIsCurrent(Db())) << earlier;
    EnsureSchema(Db());
    EXPECT_TRUE(SchemaIsCurrent(Db())) << earlier;
    EXPECT_EQ(sql(), made) << earlier;
    // "indexed by" makes SQLite report an error when the index cannot serve the statement, rather
    // than choose another way. A partial index serves when the query implies its condition, so
    // sfxz<>0 is repeated here. Of the two rows D1 is ticked and D2 is not, which leaves "D1".
    EXPECT_EQ(
        Scalar("select group_concat(ddbh) from dd_hzb indexed by ix_dd_hzb_ticked where sfxz<>0 "
               "and drq>=''")
            .toString(),
        "D1");
  }
  EnsureSchema(Db());  // a second start changes nothing
  EXPECT_EQ(sql(), made);
}

// The statement rows and summaries are read by party alone: an earlier
// version's indexes on their dates and page-group keys go at start and are
// not made again.
TEST_F(SchemaTest, TheStatementRowsLoseTheIndexesNothingReads) {
  Db().Execute("create index ix_x_cwmxb_drq on x_cwmxb (drq)");
  Db().Execute("create index ix_x_cwmxb_zdjh on x_cwmxb (zdjh)");
  Db().Execute("create index ix_x_cwhzb_zdjh on x_cwhzb (zdjh)");
  // Nothing is missing from the file at this point; it has three indexes too many. SchemaIsCurrent
  // has to notice those as well, or the start would leave them in place.
  EXPECT_FALSE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  // origin='c' keeps the indexes made by a "create index" statement and leaves out those SQLite
  // makes for a primary key or unique constraint. A single name in the result means the other
  // indexes are gone and the party index was kept.
  EXPECT_EQ(Scalar("select group_concat(name) from pragma_index_list('x_cwmxb') where "
                   "origin='c'")
                .toString(),
            "ix_x_cwmxb_khbh");
  EXPECT_EQ(Scalar("select group_concat(name) from pragma_index_list('x_cwhzb') where "
                   "origin='c'")
                .toString(),
            "ix_x_cwhzb_khbh");
}

// An earlier version's date indexes of the order headers and lines held the
// date alone (or the headers' the date and figures): the start widens them to
// carry the number and the summed columns.
TEST_F(SchemaTest, AnIndexOfAnEarlierVersionOverFewerColumnsIsRebuilt) {
  // Confirms that the untouched file counts as current, so the false result further down comes
  // from the indexes replaced in between.
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  Db().Execute("insert into dd_hzb (ddbh, drq, ddsl, ddje) values ('D1', '2026-01-02', 2, 6)");
  Db().Execute("drop index ix_dd_hzb_drq");
  Db().Execute("create index ix_dd_hzb_drq on dd_hzb (drq)");
  Db().Execute("drop index ix_dd_mxb_drq");
  Db().Execute("create index ix_dd_mxb_drq on dd_mxb (drq)");
  Db().Execute("drop index ix_dd_ckhzb_drq");
  // Here the missing column is in the middle: the wanted index is (drq,xsdh,sl,je). It shows that
  // a definition differing elsewhere than at its end is replaced too.
  Db().Execute("create index ix_dd_ckhzb_drq on dd_ckhzb (drq,sl,je)");
  EXPECT_FALSE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_hzb_drq'").toString(),
            "CREATE INDEX ix_dd_hzb_drq on dd_hzb (drq,ddbh,ddsl,ddje)");
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_mxb_drq'").toString(),
            "CREATE INDEX ix_dd_mxb_drq on dd_mxb (drq,ddbh)");
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_ckhzb_drq'").toString(),
            "CREATE INDEX ix_dd_ckhzb_drq on dd_ckhzb (drq,xsdh,sl,je)");
  // The upgrade touches the index and not the rows: the one header stored beforehand still adds up
  // to its amount of 6.
  EXPECT_EQ(Scalar("select sum(ddje) from dd_hzb").toDouble(), 6.0);
}

// An earlier version found the order headers by party code alone and the
// outbound headers by party and date: the start gives both the party index
// that carries quantity and amount, and drops the narrower one.
TEST_F(SchemaTest, AnEarlierVersionsPartyIndexesAreWidened) {
  // Two kinds of difference are set up. The old index of dd_hzb has a name of its own, so the
  // start has to make the new one and drop the old. The old index of dd_ckhzb already has the
  // wanted name, so it has to be replaced under that name.
  Db().Execute("drop index ix_dd_hzb_khbh_drq");
  Db().Execute("create index ix_dd_hzb_khbh on dd_hzb (khbh)");
  Db().Execute("drop index ix_dd_ckhzb_khbh_drq");
  Db().Execute("create index ix_dd_ckhzb_khbh_drq on dd_ckhzb (khbh,drq)");
  EXPECT_FALSE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_hzb_khbh_drq'").toString(),
            "CREATE INDEX ix_dd_hzb_khbh_drq on dd_hzb (khbh,drq,ddsl,ddje)");
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_ckhzb_khbh_drq'").toString(),
            "CREATE INDEX ix_dd_ckhzb_khbh_drq on dd_ckhzb (khbh,drq,sl,je)");
  EXPECT_EQ(Scalar("select count(*) from sqlite_master where name='ix_dd_hzb_khbh'").toInt(), 0);
}

// An earlier version's file gets the headers' party index at start, and then
// its statistics where the headers hold documents (the distinct combinations
// are read skipping their other entries only with them); a start keeps
// statistics it finds, and an empty table gets none.
TEST_F(SchemaTest, TheHeadersPartyIndexGetsItsStatisticsWhereThereAreDocuments) {
  // sqlite_stat1 does not exist until something has been analyzed, and a select from it would then
  // fail. So its presence is looked up first, and a missing table counts as no statistics.
  const auto statistics = [&](const QString& index) {
    return Scalar("select count(*) from sqlite_master where name='sqlite_stat1'").toInt() > 0
               ? Scalar("select count(*) from sqlite_stat1 where idx=:i", {{"i", index}}).toInt()
               : 0;
  };
  for (int n = 0; n < 30; ++n)
    Db().Execute(
        "insert into dd_hzb (ddbh, khbh, khmc, drq, ddsl, ddje) values (:n, 'K1', '北京', "
        "'2026-01-02', 1, 2)",
        {{"n", QString("D%1").arg(n)}});
  Db().Execute("drop index ix_dd_hzb_party");
  Db().Execute("drop index ix_dd_bjhzb_party");
  EXPECT_FALSE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  EXPECT_EQ(Scalar("select sql from sqlite_master where name='ix_dd_hzb_party'").toString(),
            "CREATE INDEX ix_dd_hzb_party on dd_hzb (khmc,khbh,pyzjh,lxdh,drq,ddsl,ddje)");
  // EnsureSchema makes the index but gathers nothing, even though the table has 30 rows. The
  // statistics appear after the separate GatherStatistics call below.
  EXPECT_EQ(statistics("ix_dd_hzb_party"), 0);
  Db().Execute("insert into dd_ckmxb (xsdh, spbh, spmc, sl) values ('CK1', 'A', '螺丝', 2)");
  GatherStatistics(Db(), StatisticsToGather(Db()));
  EXPECT_EQ(statistics("ix_dd_hzb_party"), 1);
  // dd_bjhzb holds no rows, so its party index gets no statistics although it was made again in
  // the same start.
  EXPECT_EQ(statistics("ix_dd_bjhzb_party"), 0);
  // The goods summary index of the lines is read by its distinct goods too,
  // and the other index that leads with the goods code competes with it.
  EXPECT_EQ(statistics("ix_dd_ckmxb_summary"), 1);
  EXPECT_EQ(statistics("ix_dd_ckmxb_spbh_drq"), 1);
  // Statistics go to chosen indexes and not to whole tables: this index belongs to the same table
  // as the two above, which holds a row, and still gets none.
  EXPECT_EQ(statistics("ix_dd_ckmxb_xsdh_spbh"), 0);
  EXPECT_EQ(statistics("ix_dd_cgmxb_summary"), 0);
  // The first figure is the number of rows, and each further one the average number of rows
  // sharing the leading one, two, three and so on columns. The 30 headers are alike in every
  // column of this index, so a fresh analyze would give 30 in all eight places. The ones at the
  // end mark the text as written by hand; finding them again proves that nothing was gathered
  // anew.
  Db().Execute("update sqlite_stat1 set stat='30 30 30 30 30 1 1 1' where idx='ix_dd_hzb_party'");
  EnsureSchema(Db());
  GatherStatistics(Db(), StatisticsToGather(Db()));
  EXPECT_EQ(Scalar("select stat from sqlite_stat1 where idx='ix_dd_hzb_party'").toString(),
            "30 30 30 30 30 1 1 1");
}

// The indexes the summaries and the document lists declare keep the names and
// columns a file of an earlier version holds them under: such a file is
// current, and its start rebuilds none of them. Those read by their distinct
// leading columns get statistics, with the goods-and-date index of the lines
// whose leading column they share.
TEST_F(SchemaTest, DeclaredIndexesAreThoseAnEarlierVersionsFileHolds) {
  // One index as an older file holds it: its name, the text that follows "on" in its statement,
  // and whether IndexesWithStatistics must list it.
  struct Earlier {
    const char* name;
    const char* definition;
    bool statistics;
  };
  const Earlier earlier[] = {
      {"ix_dd_ckmxb_summary", "dd_ckmxb (spbh,spmc,xhgg,khbh,khmc,drq,sl,thsl,je,thje,dj,jhdj)",
       true},
      {"ix_dd_ckhzb_summary", "dd_ckhzb (khbh,khmc,drq,sl,thsl,je,thje,llje,thllje)", false},
      {"ix_dd_ckhzb_ywy_summary", "dd_ckhzb (ywy,drq,sl,thsl,je,thje,llje,thllje)", false},
      {"ix_dd_cgmxb_summary", "dd_cgmxb (spbh,spmc,xhgg,khbh,khmc,drq,sl,je)", true},
      {"ix_dd_cghzb_summary", "dd_cghzb (khbh,khmc,drq,sl,je)", false},
      {"ix_dd_hzb_party", "dd_hzb (khmc,khbh,pyzjh,lxdh,drq,ddsl,ddje)", true},
      {"ix_dd_bjhzb_party", "dd_bjhzb (khmc,khbh,pyzjh,lxdh,drq,ddsl,ddje)", true},
      {"ix_dd_hthzb_party", "dd_hthzb (khmc,khbh,pyzjh,lxdh,drq,ddsl,ddje)", true},
      {"ix_dd_cghzb_party", "dd_cghzb (khmc,khbh,pyzjh,lxdh,drq,sl,je)", true},
      {"ix_dd_ckhzb_party", "dd_ckhzb (khmc,khbh,pyzjh,lxdh,drq,sl,je)", true},
      {"ix_dd_ckhzbth_party", "dd_ckhzbth (khmc,khbh,pyzjh,lxdh,drq,sl,je)", true},
      {"ix_dd_rkhzb_party", "dd_rkhzb (khmc,khbh,pyzjh,lxdh,drq,sl,je)", true},
      {"ix_dd_rkhzbth_party", "dd_rkhzbth (khmc,khbh,pyzjh,lxdh,drq,sl,je)", true},
  };
  std::set<QString> withStatistics;
  for (const IndexOfTable& index : IndexesWithStatistics()) withStatistics.insert(index.index);
  std::set<QString> declared;
  for (const DeclaredIndex& index : DeclaredIndexes()) declared.insert(index.name);
  std::set<QString> names;
  for (const Earlier& e : earlier) {
    names.insert(e.name);
    // Each index is made again from the text in this test, so sqlite_master afterwards holds the
    // older file's wording and not that of the current declarations. If a declaration departed
    // from it, SchemaIsCurrent below would turn false.
    Db().Execute(QString("drop index %1").arg(e.name));
    Db().Execute(QString("create index %1 on %2").arg(e.name, e.definition));
    EXPECT_EQ(withStatistics.count(e.name), e.statistics ? 1u : 0u) << e.name;
  }
  // Beside those, the ticked headers' indexes, which no earlier version made.
  std::set<QString> newer = names;
  for (const char* header : {"dd_hzb", "dd_ckhzb", "dd_cghzb", "dd_rkhzb", "dd_hthzb"})
    newer.insert(QString("ix_%1_ticked").arg(header));
  // The sets must be equal, so an index declared later has to be entered here: 13 known to earlier
  // versions and 5 for ticked headers, 18 at present. To alter one of the 13 means that older
  // files rebuild it at their next start.
  EXPECT_EQ(declared, newer);
  EXPECT_TRUE(withStatistics.count("ix_dd_ckmxb_spbh_drq"));
  // Ordering by rowid shows more than the text would: an index dropped and made again moves to a
  // later row of sqlite_master, so a needless rebuild changes this list even if the definition
  // reads the same.
  const auto objects = [&] {
    return Column("select name||' '||sql from sqlite_master order by rowid")
        .join('\n')
        .toStdString();
  };
  const std::string before = objects();
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  EXPECT_EQ(objects(), before);
}

// What a long start shows: its bar, each step recorded; a step may throw.
struct BarRecorder : ProgressSink {
  void Start(int all) override { total = all; }
  void Step(int done) override {
    // Throws once throwAt steps have been recorded, on the call after them: with 3, three steps
    // are kept and the fourth call throws. At 0 the recorder does not throw.
    if (throwAt > 0 && static_cast<int>(steps.size()) == throwAt)
      throw std::runtime_error("stopped");
    steps.push_back(done);
  }
  void Finish() override { finished = true; }
  // Stays at -1 until Start is called, so a bar that was not started differs from one with a total
  // of 0.
  int total = -1;
  std::vector<int> steps;
  bool finished = false;
  int throwAt = 0;
};

// On a large file the start spends nearly all its time building an index or
// two and gathering their figures: the bar moves within each build and each
// analyze, rising to its end, and a run cut off half-way through a build
// leaves the file as it was.
TEST_F(SchemaTest, TheBarMovesWithinTheBuildOfAnIndexAndItsStatistics) {
  // Fills 60,000 lines, enough for one index build to report many steps. Integer division puts
  // three lines on a document number (3, 4 and 5 all give CK1), and the remainders spread them
  // over 700 goods and 90 parties.
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i+1 from n where i<60000) "
      "insert into dd_ckmxb (xsdh, spbh, spmc, khbh, drq, sl) "
      "select 'CK'||(i/3), 'G'||(i%700), '螺丝', 'K'||(i%90), '2026-01-02', 1 from n");
  Db().Execute("drop index ix_dd_ckmxb_summary");
  Db().Execute("drop index ix_dd_ckmxb_drq");
  const int tables = static_cast<int>(TableNames().size());
  // The order counts: the first run rebuilds the two dropped indexes, and the second gathers
  // statistics on a file whose schema is complete. Both go through the same checks, so either bar
  // has to behave alike.
  for (const char* run : {"schema", "statistics"}) {
    SCOPED_TRACE(run);
    BarRecorder bar;
    if (QString(run) == "schema")
      EnsureSchema(Db(), bar);
    else
      GatherStatistics(Db(), StatisticsToGather(Db()), bar);
    ASSERT_FALSE(bar.steps.empty());
    EXPECT_TRUE(std::is_sorted(bar.steps.begin(), bar.steps.end()));
    // is_sorted accepts equal neighbours. Finding no such pair makes the steps strictly rising, so
    // a step that does not move the bar fails here.
    EXPECT_EQ(std::adjacent_find(bar.steps.begin(), bar.steps.end()), bar.steps.end());
    EXPECT_EQ(bar.steps.back(), bar.total);
    EXPECT_TRUE(bar.finished);
    // Two builds (or two analyzes) of 60,000 rows each: dozens of steps apiece.
    EXPECT_GT(static_cast<int>(bar.steps.size()), tables + 60);
  }
  EXPECT_TRUE(SchemaIsCurrent(Db()));

  // Dropped once more so that the interrupted run has one index to build.
  Db().Execute("drop index ix_dd_ckmxb_summary");
  BarRecorder stopped;
  // A step for each table before the lines, then ten within their build.
  stopped.throwAt = static_cast<int>(TableNames().indexOf("dd_ckmxb")) + 10;
  // The exception starts in the bar's Step while the index is being built, and it has to come out
  // of EnsureSchema with its own type rather than be swallowed or turned into a DbError.
  EXPECT_THROW(EnsureSchema(Db(), stopped), std::runtime_error);
  // Autocommit is on when no transaction is open, so the interrupted work was ended and not left
  // pending. The schema is then still not current, which means the half-built index was undone,
  // and the next EnsureSchema can begin afresh on the same connection.
  EXPECT_TRUE(sqlite3_get_autocommit(Db().Handle()));
  EXPECT_FALSE(SchemaIsCurrent(Db()));
  EnsureSchema(Db());
  EXPECT_TRUE(SchemaIsCurrent(Db()));
  // Forces the count through the rebuilt index. All 60,000 lines must be reached that way, so an
  // index left partly filled would give a smaller number.
  EXPECT_EQ(Scalar("select count(*) from dd_ckmxb indexed by ix_dd_ckmxb_summary").toInt(), 60000);
}

// Runs without the fixture and so registers the subsystems itself before it makes the file. The
// second CreateDatabase on the same path must throw and change nothing.
TEST(CreateDatabase, RefusesAnExistingFileAndLeavesItAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath("djdb.mdb");
  RegisterSubsystems();
  CreateDatabase(path);
  EXPECT_THROW(CreateDatabase(path), DbError);
  // Reads the file through a connection of its own after the refusal. One user means the seed rows
  // were neither added a second time nor removed.
  Connection conn;
  conn.Open(path);
  EXPECT_EQ(conn.Scalar("select count(*) from userk").toInt(), 1);
}

}  // namespace
