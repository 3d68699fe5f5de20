#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "StockMovementFixture.h"
#include "platform/db/Progress.h"
#include "platform/db/Query.h"
#include "platform/db/Refusal.h"
#include "queries/StockMovementReport.h"
#include "shell/common/temp.h"

namespace {

const QDate kFrom(2026, 2, 1);
const QDate kTo(2026, 2, 28);

QString Text(const QDate& d) { return d.toString("yyyy-MM-dd"); }

// The report built the plain way, one stock row at a time with the
// statements and steps of its definition: the sums before the period, the
// opening quantity, the work row, the period sums applied one by one at the
// purchase price read before each, then the closing pass over the work rows.
void RebuildRowByRow(Connection& db, const QString& filter, const QDate& s, const QDate& e) {
  Transaction t(db);  // only to keep the test quick
  db.Execute("delete from dd_jxcb ");
  Query stock(&db);
  stock.SetSQL("select * from dd_kcb where spbh like :spbh or spmc like :spmc  order by iid ");
  stock.SetParam("spbh", "%" + filter + "%").SetParam("spmc", "%" + filter + "%");
  stock.Open();
  const auto price = [&](const QVariant& spbh) {
    return db.Scalar("select jhdj from dd_spmcb where spbh= :spbh", {{"spbh", spbh}}).toDouble();
  };
  for (stock.First(); !stock.Eof(); stock.Next()) {
    const QVariant spbh = stock.Value("spbh");
    const auto before = [&](const QString& table) {
      return db
          .Scalar("select sum(sl) as expr1001 from " + table + " where spbh= :spbh and drq< :rq0",
                  {{"spbh", spbh}, {"rq0", s}})
          .toDouble();
    };
    const double rk = before("dd_rkmxb"), rkth = before("dd_rkmxbth");
    const double ck = before("dd_ckmxb"), ckth = before("dd_ckmxbth");
    const double opening = RoundToDecimals((stock.AsFloat("qcsl") + rk - rkth) - (ck - ckth), 2);
    if (db.Scalar("select count(*) from dd_jxcb where spbh= :spbh", {{"spbh", spbh}}).toInt() == 0)
      db.Execute(
          "insert into dd_jxcb(spbh,spmc,xhgg,dw,ckmc,jhsl,jhthsl,cksl,ckthsl,kcsl,kcje,qcsl) "
          "values(:spbh,:spmc,:xhgg,:dw,'',0,0,0,0,0,0,:qcsl)",
          {{"spbh", spbh},
           {"spmc", stock.Value("spmc")},
           {"xhgg", stock.Value("xhgg")},
           {"dw", stock.Value("dw")},
           {"qcsl", opening}});
    const struct {
      const char* table;
      const char* update;
      bool plus;
    } steps[] = {
        {"dd_rkmxb", "jhsl=jhsl+ :s,kcsl=kcsl+ :s,kcje=kcje+ :v,qcsl= :q", true},
        {"dd_rkmxbth", "jhthsl=jhthsl+ :s,kcsl=kcsl- :s,kcje=kcje+ :v", false},
        {"dd_ckmxb", "cksl=cksl+ :s,kcsl=kcsl- :s,kcje=kcje+ :v", false},
        {"dd_ckmxbth", "ckthsl=ckthsl+ :s,kcsl=kcsl+ :s,kcje=kcje+ :v", true},
    };
    for (const auto& step : steps) {
      Query sum(&db);
      sum.SetSQL(QString("select sum(sl) as expr1001 from %1 where spbh= :spbh and drq>= :rq0 and "
                         "drq<= :rq1 group by spbh")
                     .arg(step.table));
      sum.SetParam("spbh", spbh).SetParam("rq0", s).SetParam("rq1", e);
      sum.Open();
      if (sum.IsEmpty()) continue;
      const double p = price(spbh);
      const double quantity = sum.AsFloat("expr1001");
      Params params{{"s", quantity}, {"v", quantity * (step.plus ? p : -p)}, {"spbh", spbh}};
      if (QString(step.table) == "dd_rkmxb") params.push_back({"q", opening});
      db.Execute(QString("update dd_jxcb set %1 where spbh= :spbh").arg(step.update), params);
    }
  }
  Query rows(&db);
  rows.SetSQL("select * from dd_jxcb order by iid ");
  rows.Open();
  for (rows.First(); !rows.Eof(); rows.Next())
    db.Execute("update dd_jxcb set kcsl=kcsl+ :q,kcje=kcje+ :v where iid= :iid",
               {{"q", rows.AsFloat("qcsl")},
                {"v", RoundToDecimals(rows.AsFloat("qcsl") * price(rows.Value("spbh")), 2)},
                {"iid", rows.Value("iid")}});
  t.Commit();
}

class StockMovementReportTest : public StockMovementFixture {
 protected:
  void Rebuild(const QString& filter, const QDate& from, const QDate& to,
               ProgressSink& progress = NoProgress()) {
    StockMovementReport(Db()).Rebuild(filter, Text(from), Text(to), progress);
  }

  // dd_jxcb in its row order, every figure to the last bit.
  QStringList WorkRows() {
    Query q(&Db());
    q.SetSQL(
        "select spbh,spmc,xhgg,dw,ckmc,qcsl,jhsl,jhthsl,cksl,ckthsl,kcsl,kcje from dd_jxcb order "
        "by iid");
    q.Open();
    QStringList rows;
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList cells;
      for (const QString& f : q.FieldNames()) {
        const QVariant v = q.Value(f);
        cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17)
                                                  : v.toString());
      }
      rows << cells.join('|');
    }
    return rows;
  }

  // The rows the report shows: code and the seven figures.
  QStringList Shown() {
    Query display(&Db());
    StockMovementReport::OpenDisplay(display);
    QStringList rows;
    for (display.First(); !display.Eof(); display.Next()) {
      QStringList cells{display.AsString("spbh")};
      for (const char* f : {"qcsl", "jhsl", "jhthsl", "cksl", "ckthsl", "kcsl", "kcje"})
        cells << display.AsString(f);
      rows << cells.join(' ');
    }
    return rows;
  }

  // Three goods over January and February: A moves in both months, B never
  // moves and has no opening quantity, C moved only in January.
  void ThreeGoods() {
    AddGoods("A", "螺丝", 2.5, 10);
    AddGoods("B", "螺母", 4);
    AddGoods("C", "垫片", 1.5);
    const QDate jan(2026, 1, 10);
    In("A", 5, jan);
    InReturn("A", 1, jan);
    Out("A", 3, jan);
    OutReturn("A", 1, jan);  // opening 10 + 5 - 1 - (3 - 1) = 12
    In("A", 15, kFrom);      // the first day counts in the period
    In("A", 5, QDate(2026, 2, 14));
    InReturn("A", 2, QDate(2026, 2, 15));
    Out("A", 7, kTo);  // so does the last
    OutReturn("A", 1, QDate(2026, 2, 20));
    Out("A", 100, QDate(2026, 3, 1));  // after the period: nowhere
    In("C", 3, QDate(2026, 1, 31));
  }
};

TEST_F(StockMovementReportTest, ThreeGoodsOverTwoMonths) {
  ThreeGoods();
  Rebuild("", kFrom, kTo);
  // 12 + 20 - 2 - 7 + 1 = 24, valued (20 - 2 - 7 + 1) x 2.5 + round(12 x 2.5) = 60.
  EXPECT_EQ(Shown(), QStringList({"A 12 20 2 7 1 24 60", "C 3 0 0 0 0 3 4.5"}));
  EXPECT_EQ(Count("dd_jxcb"), 3);  // B kept, not shown
  EXPECT_EQ(Scalar("select kcsl from dd_jxcb where spbh='B'").toDouble(), 0.0);

  // A start after the end: no period figures, the opening stock still shown.
  Rebuild("", QDate(2026, 2, 20), QDate(2026, 2, 10));
  EXPECT_EQ(Shown(), QStringList({"A 30 0 0 0 0 30 75", "C 3 0 0 0 0 3 4.5"}));

  // The filter matches inside codes and names; a typed % is a wildcard.
  Rebuild("丝", kFrom, kTo);
  EXPECT_EQ(WorkRows().size(), 1);
  Rebuild("%垫", kFrom, kTo);
  EXPECT_EQ(Shown(), QStringList({"C 3 0 0 0 0 3 4.5"}));
}

TEST_F(StockMovementReportTest, OpeningRoundedHalfToEvenAndClosingValuedAtTheCurrentPrice) {
  AddGoods("H1", "一", 2, 0.125);
  AddGoods("H2", "二", 2, 0.375);
  AddStockRow("X", "无商品资料");  // no goods record: valued at 0
  In("H1", 1, kFrom);
  In("X", 4, kFrom);
  Rebuild("", kFrom, kTo);
  EXPECT_EQ(Shown(), QStringList({"H1 0.12 1 0 0 0 1.12 2.24", "H2 0.38 0 0 0 0 0.38 0.76",
                                  "X 0 4 0 0 0 4 0"}));

  // A new purchase price revalues the whole closing stock, opening part included.
  Db().Execute("update dd_spmcb set jhdj=10 where spbh='H1'");
  Rebuild("", kFrom, kTo);
  EXPECT_EQ(Shown().first(), "H1 0.12 1 0 0 0 1.12 11.2");
}

TEST_F(StockMovementReportTest, SetBasedRebuildEqualsTheRowByRowSteps) {
  // Goods with and without goods records, opening quantities on the halves
  // of a cent, codes typed in other case on the lines, and lines of every
  // kind before, inside and after the periods.
  Transaction fixture(Db());
  QRandomGenerator random(35);
  const double quantities[] = {1, 2.5, 0.125, 0.375, 3.3, 7, 0.1, 12.345, 0.005};
  const double prices[] = {0, 2.5, 0.1, 3.33, 19.99, 1.005};
  QStringList codes;
  for (int g = 0; g < 24; ++g) {
    const QString code = QString("G%1").arg(g, 2, 10, QChar('0'));
    codes << code;
    const QVariant opening = g % 3 == 0 ? QVariant() : QVariant(quantities[g % 9]);
    if (g % 7 == 6)
      AddStockRow(code, "无资料" + code, opening);
    else
      AddGoods(code, (g % 2 ? "螺丝" : "垫片") + code, prices[g % 6], opening);
  }
  AddStockRow("G99", "不动", 0.125);
  const char* tables[] = {"dd_rkmxb", "dd_rkmxbth", "dd_ckmxb", "dd_ckmxbth"};
  for (int i = 0; i < 400; ++i) {
    QString code = codes[random.bounded(codes.size())];
    if (i % 17 == 0) code = code.toLower();
    AddLine(tables[random.bounded(4)], QString("N%1").arg(i), code, quantities[random.bounded(9)],
            QDate(2025, 12, 1).addDays(random.bounded(120)));
  }
  AddLine("dd_ckmxb", "NOSTOCK", "ZZ", 5, kFrom);  // a goods code without a stock row
  fixture.Commit();

  const struct {
    QString filter;
    QDate from, to;
  } runs[] = {{"", kFrom, kTo},
              {"", QDate(2026, 1, 1), QDate(2026, 12, 31)},
              {"", QDate(2026, 1, 15), QDate(2026, 1, 15)},
              {"", QDate(2026, 3, 1), QDate(2026, 2, 1)},
              {"", QDate(2020, 1, 1), QDate(2020, 1, 31)},
              {"螺", kFrom, kTo},
              {"g0", kFrom, kTo}};
  for (const auto& run : runs) {
    Rebuild(run.filter, run.from, run.to);
    const QString setBased = WorkRows().join('\n');
    RebuildRowByRow(Db(), run.filter, run.from, run.to);
    EXPECT_EQ(setBased.toStdString(), WorkRows().join('\n').toStdString())
        << run.filter.toStdString() << " " << Text(run.from).toStdString() << ".."
        << Text(run.to).toStdString();
    EXPECT_FALSE(setBased.isEmpty());
  }
  // Prices changed: both revalue alike.
  Db().Execute("update dd_spmcb set jhdj=jhdj*3+0.07");
  Rebuild("", kFrom, kTo);
  const QString setBased = WorkRows().join('\n');
  RebuildRowByRow(Db(), "", kFrom, kTo);
  EXPECT_EQ(setBased.toStdString(), WorkRows().join('\n').toStdString());
}

TEST_F(StockMovementReportTest, NullsAndCodesInOtherCaseBuildAsTheRowByRowSteps) {
  // Null quantities, dates, codes and prices; stock rows without a code or
  // without a name; codes of lines and goods records in another case than
  // the stock row's; returns larger than what came in; goods moved only
  // before the period.
  AddGoods("A1", "甲", 2.5, 3);
  AddGoods("b2", "乙", 0.1);
  Db().Execute("update dd_spmcb set spbh='B2' where spbh='b2'");
  AddGoods("C3", "丙", 1.005, 0.005);
  Db().Execute("update dd_spmcb set jhdj=null where spbh='C3'");
  AddStockRow("D4", "丁", 7);
  Db().Execute("insert into dd_kcb(spbh,spmc,qcsl) values(null,'无编号',2.5)");
  Db().Execute("insert into dd_kcb(spbh,spmc,qcsl) values('E5',null,null)");
  In("a1", 4, QDate(2026, 1, 5));
  AddLine("dd_rkmxb", "RK1", "A1", 0, kFrom);
  Db().Execute("update dd_rkmxb set sl=null where ddbh='RK1'");
  InReturn("A1", 9, kFrom.addDays(2));
  Out("B2", 0.1, kFrom);
  Out("b2", 0.2, kFrom);
  Out("B2", 0.3, kTo);
  OutReturn("b2", 0.7, kTo);
  In("C3", 0.125, QDate(2025, 6, 1));
  InReturn("C3", 0.375, QDate(2025, 7, 1));
  Db().Execute("insert into dd_ckmxb(xsdh,spbh,sl,drq) values('CK1','D4',5,null)");
  Db().Execute("insert into dd_ckmxb(xsdh,spbh,sl,drq) values('CK2',null,5,:d)", {{"d", kFrom}});
  Db().Execute("insert into dd_rkmxb(ddbh,spbh,sl,drq) values('RK2','',5,:d)", {{"d", kFrom}});
  for (const auto& [from, to] :
       {std::pair{kFrom, kTo}, std::pair{QDate(2025, 1, 1), kTo}, std::pair{kTo, kFrom}}) {
    Rebuild("", from, to);
    const QStringList setBased = WorkRows();
    RebuildRowByRow(Db(), "", from, to);
    EXPECT_EQ(setBased.join('\n').toStdString(), WorkRows().join('\n').toStdString())
        << Text(from).toStdString();
    EXPECT_EQ(setBased.size(), 6);
  }
}

TEST_F(StockMovementReportTest, OneRowPerGoodsCodeFromItsFirstStockRow) {
  AddGoods("A", "螺丝", 2, 1);
  AddStockRow("a", "螺丝（重复）", 5);
  In("A", 3, kFrom);
  Rebuild("", kFrom, kTo);
  EXPECT_EQ(Shown(), QStringList({"A 1 3 0 0 0 4 8"}));
  // A filter that selects only the later row reports it.
  Rebuild("重复", kFrom, kTo);
  EXPECT_EQ(Shown(), QStringList({"a 5 3 0 0 0 8 16"}));
}

TEST_F(StockMovementReportTest, ABadDateOrAFailedRunLeavesThePreviousRun) {
  ThreeGoods();
  Rebuild("", kFrom, kTo);
  const QStringList previous = WorkRows();
  const struct {
    QString from, to, message;
  } bad[] = {{"", Text(kTo), "日期不能为空！"},
             {Text(kFrom), " ", "日期不能为空！"},
             {Text(kFrom), "2026-02-30", "“2026-02-30”不是有效的日期，请按 yyyy-MM-dd 输入！"},
             {"二月", Text(kTo), "“二月”不是有效的日期，请按 yyyy-MM-dd 输入！"}};
  for (const auto& b : bad) {
    try {
      StockMovementReport(Db()).Rebuild("A", b.from, b.to, NoProgress());
      ADD_FAILURE() << "no refusal for " << b.to.toStdString();
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), b.message);
    }
    EXPECT_EQ(WorkRows(), previous);
  }
  // A statement failing half-way takes back the whole run.
  Db().Execute(
      "create trigger fail_c before insert on dd_jxcb when new.spbh='C' "
      "begin select raise(abort,'disk full'); end");
  EXPECT_THROW(Rebuild("", QDate(2026, 1, 1), kTo), DbError);
  EXPECT_EQ(WorkRows(), previous);
}

TEST_F(StockMovementReportTest, ProgressStepsThroughTheStockRows) {
  ThreeGoods();
  struct Recorder : ProgressSink {
    QStringList seen;
    void Start(int total) override { seen << QString("start %1").arg(total); }
    void Step(int done) override { seen << QString::number(done); }
    void Finish() override { seen << "finish"; }
  } recorder;
  Rebuild("", kFrom, kTo, recorder);
  EXPECT_EQ(recorder.seen, QStringList({"start 3", "1", "2", "3", "finish"}));
}

TEST(StockMovementPeriod, DefaultIsTheMonthOfToday) {
  const struct {
    QDate today, from, to;
  } cases[] = {
      {QDate(2025, 12, 1), QDate(2025, 12, 1), QDate(2025, 12, 31)},
      {QDate(2025, 12, 31), QDate(2025, 12, 1), QDate(2025, 12, 31)},
      {QDate(2024, 2, 15), QDate(2024, 2, 1), QDate(2024, 2, 29)},
      {QDate(2025, 2, 15), QDate(2025, 2, 1), QDate(2025, 2, 28)},
      {QDate(2026, 4, 30), QDate(2026, 4, 1), QDate(2026, 4, 30)},
  };
  for (const auto& c : cases) {
    const QueryPeriod period = StockMovementReport::DefaultPeriod(c.today);
    EXPECT_EQ(period.from, c.from) << Text(c.today).toStdString();
    EXPECT_EQ(period.to, c.to) << Text(c.today).toStdString();
  }
}

}  // namespace
