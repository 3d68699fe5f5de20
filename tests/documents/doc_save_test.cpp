// The family save over two kinds: the sales order, and a kind defined here on
// the outbound tables that moves stock, logs deleted lines and relinks its
// source orders, as the outbound note configures the family.
#include <gtest/gtest.h>

#include "documents/DocSave.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "platform/ui/Guarded.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "support/ProgramFixture.h"

namespace {

// Recomputes yjsl from the stored lines instead of adding to it, so running it twice for a pair
// does no harm. With no line left the sum is null, and ifnull makes it 0.
const char* const kRelinkSql =
    "update dd_mxb set yjsl=(select ifnull(sum(sl),0) from dd_ckmxb c where c.ddbh=dd_mxb.ddbh "
    "and c.spbh=dd_mxb.spbh) where ddbh= :ddbh and spbh= :spbh";

// Built once on the first call and then shared, so the reference stays valid and the address is
// the same for each test.
const DocEditKind& StockMovingKind() {
  static const DocEditKind kind = [] {
    DocEditKind k;
    k.prefix = "CK";
    k.printKind = dkOutbound;
    k.scratchTable = "dd_ckmxbls";
    k.lineTable = "dd_ckmxb";
    k.headerTable = "dd_ckhzb";
    k.deletedLog = "dd_ckmxblsdel";
    k.numberColumn = "xsdh";
    k.sourceColumn = "ddbh";
    k.qtyColumn = "sl";
    k.amountColumn = "je";
    k.storedColumns = QString(
                          "ddbh,xsdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,"
                          "sppyzjh,dw,sl,dj,je,jhdj,drq,czy,bzsm,htbh,ddzt")
                          .split(',');
    k.edit9 = Edit9Role::SourceNumber;
    k.priceMemory = "j_ckb";
    k.captions.partyCodeEmpty = "客户编号不能为空！";
    k.captions.partyNameEmpty = "客户名称不能为空！";
    k.save.lineColumns = QString(
                             "ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,sl,"
                             "dj,je,czy,bzsm,jhdj,htbh,ddzt")
                             .split(',');
    // Each saved piece lowers the stock by one; the -1 given for this kind in the list of test
    // parameters has to agree.
    k.save.stock = MovesStock(-1);
    k.save.relink = [](Connection& conn, const QString& order, const QString& goods) {
      conn.Execute(kRelinkSql, {{"ddbh", order}, {"spbh", goods}});
    };
    return k;
  }();
  return kind;
}

// Holds a function instead of a reference, so a kind is built when a test asks for it, not while
// the parameters are being listed.
struct KindCase {
  const char* name;
  const DocEditKind& (*kind)();
  int stockDirection;  // what a saved line does to the stock
};

// googletest finds this by its name and prints the kind's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class DocSaveTest : public ProgramFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    OperatorName = "张三";
    AppGlobal->strdcjg = "是";
    // Each of the three goods starts with 100 in stock and nothing delivered on source order DD1,
    // so the expected stock is 100 + direction x quantity.
    for (const char* code : {"A", "B", "C"}) {
      Db().Execute("insert into dd_spmcb(spbh,spmc,dw,jhdj,xsdj) values(:c,:c,'个',1,2)",
                   {{"c", QString(code)}});
      Db().Execute("insert into dd_kcb(spbh,kcsl) values(:c,100)", {{"c", QString(code)}});
      // The source order's lines that the stock-moving kind relinks.
      Db().Execute("insert into dd_mxb(ddbh,spbh,ddsl,yjsl) values('DD1',:c,50,0)",
                   {{"c", QString(code)}});
    }
  }
  const DocEditKind& Kind() const { return GetParam().kind(); }
  QString No() const { return Kind().prefix + "2401150001"; }

  // Takes table and column names from the kind, so the same test body fits both kinds. The amount
  // is stored as quantity x price without rounding.
  void AddScratch(const QString& code, double qty, double price) {
    const DocEditKind& k = Kind();
    Params v{{k.numberColumn, No()},
             {"spbh", code},
             {"spmc", code},
             {"dw", "个"},
             {k.qtyColumn, qty},
             {"dj", price},
             {k.amountColumn, qty * price},
             {"czy", "李四"},
             {"jhdj", 1.0}};
    // A kind without a source column has an empty name here, which would break the insert.
    if (!k.sourceColumn.isEmpty()) v.push_back({k.sourceColumn, "DD1"});
    QStringList names, params;
    // Column names and placeholders come from one pass over the same list, so they cannot get out
    // of step.
    for (const auto& [name, value] : v) names << name, params << ":" + name;
    Db().Execute(QString("insert into %1(%2) values(%3)")
                     .arg(k.scratchTable, names.join(','), params.join(',')),
                 v);
  }
  DocHeader Header() const {
    DocHeader h;
    h.date = "2024-01-15";
    h.number = No();
    h.source = "DD1";
    h.partyCode = "80001";
    h.partyName = "北京销售";
    return h;
  }
  // For tests that do not look at the print context; it is dropped on return.
  bool Save(const DocHeader& h) {
    PrintContext printed;
    return DocSave(Kind(), Db(), *AppGlobal).Save(h, OperatorName, printed);
  }
  double Stock(const QString& code) {
    return Scalar("select kcsl from dd_kcb where spbh= :c", {{"c", code}}).toDouble();
  }
  double Delivered(const QString& code) {
    return Scalar("select yjsl from dd_mxb where ddbh='DD1' and spbh= :c", {{"c", code}})
        .toDouble();
  }
  // Gives an empty string when the document has no line for the goods, which tests use to see that
  // a line is gone.
  QString Line(const QString& column, const QString& code) {
    return Scalar(QString("select %1 from %2 where %3= :n and spbh= :c")
                      .arg(column, Kind().lineTable, Kind().numberColumn),
                  {{"n", No()}, {"c", code}})
        .toString();
  }
  QString Head(const QString& column) {
    return Scalar(QString("select %1 from %2 where %3= :n")
                      .arg(column, Kind().headerTable, Kind().numberColumn),
                  {{"n", No()}})
        .toString();
  }
  // Every row of every table a save may touch, as text.
  QStringList Snapshot() {
    // Rows are read in iid order and start with their table's name, so two snapshots are equal
    // only when the same rows stand in the same tables. A kind that names no price memory is given
    // j_ddb.
    const DocEditKind& k = Kind();
    QStringList rows;
    for (const QString& table :
         {k.scratchTable, k.lineTable, k.headerTable, QString("dd_kcb"), QString("dd_mxb"),
          k.priceMemory.isEmpty() ? QString("j_ddb") : k.priceMemory}) {
      Query q(&Db());
      q.SetSQL("select * from " + table + " order by iid");
      q.Open();
      for (q.First(); !q.Eof(); q.Next()) {
        QStringList cells{table};
        for (int c = 0; c < q.FieldCount(); ++c) cells << q.Value(q.FieldName(c)).toString();
        rows << cells.join('|');
      }
    }
    return rows;
  }
};

TEST_P(DocSaveTest, WritesLinesHeaderTotalsPricesAndThePrintContext) {
  AddScratch("A", 2, 1.5);
  AddScratch("B", 3, 0.125);
  PrintContext printed;
  // The operator saving, 王五, differs from 李四 on the scratch lines, so the checks below can tell
  // the header's czy from the lines' own.
  ASSERT_TRUE(DocSave(Kind(), Db(), *AppGlobal).Save(Header(), "王五", printed));
  EXPECT_EQ(printed.kind, Kind().printKind);
  EXPECT_EQ(printed.docNo, No());
  EXPECT_EQ(Line(Kind().qtyColumn, "A").toDouble(), 2);
  EXPECT_EQ(Line(Kind().amountColumn, "B").toDouble(), 0.375);  // unrounded
  EXPECT_EQ(Line("drq", "A").left(10), "2024-01-15");
  EXPECT_EQ(Line("czy", "A"), "李四");  // the line keeps who made it
  EXPECT_EQ(Line("khmc", "B"), "北京销售");
  EXPECT_EQ(Head(Kind().qtyColumn).toDouble(), 5);
  // 2 x 1.5 + 3 x 0.125 = 3.375, summed without rounding.
  EXPECT_EQ(Head(Kind().amountColumn).toDouble(), 3.375);
  EXPECT_EQ(Head("czy"), "王五");
  EXPECT_EQ(Head("ddzt"), "未打印");
  EXPECT_EQ(Scalar("select count(*) from " + Kind().priceMemory).toInt(), 2);
  // 98 for the stock-moving kind and 100 for the sales order, whose direction is 0.
  EXPECT_EQ(Stock("A"), 100 + GetParam().stockDirection * 2);
}

TEST_P(DocSaveTest, RefusalsComeBeforeAnyWrite) {
  AddScratch("A", 2, 1);
  const QStringList before = Snapshot();
  // Each case spoils one field of a good header. February 30 has the right shape but does not
  // exist, so it must be refused as a date.
  struct Case {
    void (*spoil)(DocHeader&);
    QString message;
  } cases[] = {
      {[](DocHeader& h) { h.date.clear(); }, "日期不能为空！"},
      {[](DocHeader& h) { h.partyCode.clear(); }, "客户编号不能为空！"},
      {[](DocHeader& h) { h.partyName.clear(); }, "客户名称不能为空！"},
      {[](DocHeader& h) { h.date = "2024-02-30"; },
       "“2024-02-30”不是有效的日期，请按 yyyy-MM-dd 输入！"},
  };
  for (const Case& c : cases) {
    DocHeader h = Header();
    c.spoil(h);
    try {
      Save(h);
      // Reached when Save returns instead of throwing; the test goes on to the remaining cases.
      ADD_FAILURE() << "no refusal for " << c.message.toStdString();
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), c.message);
    }
    EXPECT_EQ(Snapshot(), before);
  }
  Db().Execute("delete from " + Kind().scratchTable);
  // No scratch lines is not a refusal: Save returns false without throwing.
  EXPECT_FALSE(Save(Header()));
}

TEST_P(DocSaveTest, AFailurePartWayLeavesEveryTableAndTheScratchLinesAsTheyWere) {
  AddScratch("A", 2, 1);
  AddScratch("B", 4, 1);
  // The first save gives the second one stored lines, stock and prices to replace, so there is
  // more to restore than empty tables.
  ASSERT_TRUE(Save(Header()));
  ScratchLines(Kind(), Db()).Reload(No());
  // Changed, removed and added lines together make the failing save go through each kind of line
  // change.
  Db().Execute("update " + Kind().scratchTable + " set " + Kind().qtyColumn + "=7");
  Db().Execute("delete from " + Kind().scratchTable + " where spbh='B'");
  AddScratch("C", 1, 3);
  const QStringList before = Snapshot();
  // The header is written after lines, stock, prices and links.
  Db().Execute("create trigger fail before insert on " + Kind().headerTable +
               " begin select raise(abort,'磁盘已满'); end");
  EXPECT_THROW(Save(Header()), DbError);
  EXPECT_EQ(Snapshot(), before);
}

TEST_P(DocSaveTest, AReSaveTakesBackTheStoredLinesAndRelinksOldNewAndLoggedPairs) {
  AddScratch("A", 2, 1);
  AddScratch("B", 4, 1);
  ASSERT_TRUE(Save(Header()));
  // Remembered to see below whether the line was updated in place or written anew.
  const QString iidA = Line("iid", "A");
  ScratchLines lines(Kind(), Db());
  lines.Reload(No());
  const qint64 b =
      Scalar("select iid from " + Kind().scratchTable + " where spbh='B'").toLongLong();
  // Logged before it is deleted, while the id still names a row.
  lines.LogDeleted(b, QDate(2024, 1, 16));
  lines.Delete(b);
  // A is the sole scratch line at this point, C being added afterwards, so only A becomes 5.
  Db().Execute("update " + Kind().scratchTable + " set " + Kind().qtyColumn + "=5");
  AddScratch("C", 1, 1);
  ASSERT_TRUE(Save(Header()));

  const int d = GetParam().stockDirection;
  // For the stock-moving kind: 98 after the first save, 100 once the 2 are taken back, 95 after
  // the 5 are saved.
  EXPECT_EQ(Stock("A"), 100 + d * 5);  // 2 taken back, 5 saved
  EXPECT_EQ(Stock("B"), 100);          // taken back, not saved again
  EXPECT_EQ(Stock("C"), 100 + d * 1);
  EXPECT_EQ(Line("iid", "B"), "");
  EXPECT_EQ(Scalar("select count(*) from " + Kind().headerTable).toInt(), 1);
  if (Kind().save.linesInPlace) {
    EXPECT_EQ(Line("iid", "A"), iidA);
  }
  if (Kind().save.relink) {
    // B has no line in the new save, so its pair must come from the old lines or the log; its sum
    // is then empty and gives 0.
    EXPECT_EQ(Delivered("A"), 5);
    EXPECT_EQ(Delivered("B"), 0);  // the logged pair is relinked too
    EXPECT_EQ(Delivered("C"), 1);
  }
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, DocSaveTest,
                         ::testing::Values(KindCase{"SalesOrder", &SalesOrderKind, 0},
                                           KindCase{"StockMoving", &StockMovingKind, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
