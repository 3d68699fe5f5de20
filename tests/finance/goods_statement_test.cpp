// The goods statements of customers (outbound-note lines) and suppliers
// (purchase-order lines): the line query with its totals and the statement
// print, one section per party, over both members.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "finance/GoodsStatement.h"
#include "finance/ui/GoodsStatementForm.h"
#include "finance/ui/cgddgl.h"
#include "finance/ui/ckddgl.h"
#include "platform/grid/DBGridEh.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/ProgramFixture.h"

namespace {

QString Day(int daysAgo) { return QDate::currentDate().addDays(-daysAgo).toString("yyyy-MM-dd"); }

struct Member {
  const char* name;
  const GoodsStatementKind& (*kind)();
  std::function<TGoodsStatementForm*()> open;
};

void PrintTo(const Member& m, std::ostream* os) { *os << m.name; }

class GoodsStatementTest : public ProgramFixture, public ::testing::WithParamInterface<Member> {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    AppGlobal->strgsmc = "宏达商行";
    AppGlobal->strgsdh = "0574-1234567";
    AppGlobal->strgsdz = "宁波市中山路1号";
    WriteMissingTemplates(Folder() + "report");
  }
  void TearDown() override {
    delete form_;
    ProgramFixture::TearDown();
  }
  const GoodsStatementKind& Kind() const { return GetParam().kind(); }

  // A note header and its lines (goods, quantity, price) of a party.
  void Note(const QString& number, const QString& code, const QString& name, const QString& date,
            const std::vector<std::tuple<QString, double, double>>& lines,
            const QString& order = "DD1", const QString& contract = "HT1") {
    const QString number_ = Kind().numberColumn;
    Db().Execute(QString("insert into %1(ddbh,%2,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,drq,bzsm,htbh) "
                         "values(:o,:n,:c,:m,:a,'',:r,'138','李四',:d,'备注'||:n,:h)")
                     .arg(Kind().headerTable, number_),
                 {{"o", order},
                  {"n", number},
                  {"c", code},
                  {"m", name},
                  {"a", name + "地址"},
                  {"r", name + "联系人"},
                  {"d", date},
                  {"h", contract}});
    for (const auto& [goods, qty, price] : lines)
      Db().Execute(QString("insert into %1(ddbh,%2,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,"
                           "xhgg,dw,sl,dj,je,jhdj,drq,czy,bzsm,htbh) values(:o,:n,:c,:m,'','',"
                           "'','138','李四',:g,'品'||:g,'','个',:q,:p,:j,1,:d,'张三','',:h)")
                       .arg(Kind().lineTable, number_),
                   {{"o", order},
                    {"n", number},
                    {"c", code},
                    {"m", name},
                    {"g", goods},
                    {"q", qty},
                    {"p", price},
                    {"j", qty * price},
                    {"d", date},
                    {"h", contract}});
  }
  TGoodsStatementForm& Open() {
    form_ = GetParam().open();
    form_->FormShow();
    return *form_;
  }
  QString Panel(int i) { return form_->sb1->PanelText(i); }
  QStringList Column(const QString& table, const QString& column, const QString& order = "iid") {
    Query q(&Db());
    q.SetSQL(QString("select %1 from %2 order by %3").arg(column, table, order));
    q.Open();
    QStringList all;
    for (q.First(); !q.Eof(); q.Next()) all << q.AsString(column);
    return all;
  }
  bool Print() {
    bool previewed = false;
    dialogs_.OnExec([&](QDialog* d) {
      previewed = qobject_cast<ReportPreview*>(d) != nullptr;
      return 0;
    });
    form_->spSkinButton1Click();
    return previewed;
  }

  TGoodsStatementForm* form_ = nullptr;
};

TEST_P(GoodsStatementTest, ListsThePeriodsLinesWithTotalsAndPrintsOneSectionPerParty) {
  Note("N1", "K1", "甲公司", Day(3), {{"G1", 12, 3.5}}, "DD7", "HT7");
  Note("N2", "K1", "甲公司", Day(2), {{"G2", 3, 10}}, "DD8", "HT8");
  Note("N0", "K1", "甲公司", Day(40), {{"G3", 100, 1}});  // before the period
  // Lines without any party data are never part of a statement.
  Db().Execute(QString("insert into %1(%2,sl,je,drq) values('N9',5,5,:d)")
                   .arg(Kind().lineTable, Kind().numberColumn),
               {{"d", Day(1)}});
  TGoodsStatementForm& f = Open();
  EXPECT_EQ(f.windowTitle(), Kind().caption);
  EXPECT_EQ(f.Edit2->text(), Day(30));
  EXPECT_EQ(f.ComboBox1->currentText(), "所有");
  EXPECT_EQ(f.Lines().RecordCount(), 2);
  EXPECT_EQ(Panel(1), "15");
  EXPECT_EQ(Panel(3), "72");

  PrintDocKind = dkSalesOrder;
  EXPECT_TRUE(Print());
  EXPECT_EQ(PrintDocKind, dkAccountStatement);
  EXPECT_EQ(Column("tb_mxb", "ddbh"), QStringList({"N1", "N2"}));
  EXPECT_EQ(Column("tb_mxb", "ddsl"), QStringList({"12", "3"}));
  EXPECT_EQ(Column("tb_mxb", "dj"), QStringList({"3.50", "10.00"}));
  EXPECT_EQ(Column("tb_mxb", "ddje"), QStringList({"42.00", "30.00"}));
  EXPECT_EQ(Column("tb_mxb", "yjsl"), QStringList({"0", "0"}));
  EXPECT_EQ(Scalar("select count(*) from tb_mxb where yjrq is null").toInt(), 2);
  // One party row with the data of the party's first note and the printed lines' totals.
  EXPECT_EQ(Count("tb_khb"), 1);
  Query khb(&Db());
  khb.SetSQL("select * from tb_khb");
  khb.Open();
  EXPECT_EQ(khb.AsString("khbh"), "K1");
  EXPECT_EQ(khb.AsString("ddbh"), "DD7");
  EXPECT_EQ(khb.AsString("htbh"), "HT7");
  EXPECT_EQ(khb.AsString("khdz"), "甲公司地址");
  EXPECT_EQ(khb.AsString("bzsm"), "备注N1");
  EXPECT_EQ(khb.AsString("ddsl"), "15.00");
  EXPECT_EQ(khb.AsString("ddje"), "72.00");
  EXPECT_EQ(khb.AsString("jedx"), "柒拾贰元整");
  EXPECT_EQ(khb.AsString("gsmc"), "宏达商行");
  EXPECT_EQ(khb.AsString("gsdh"), "0574-1234567");
  EXPECT_EQ(khb.AsString("gsdz"), "宁波市中山路1号");
  EXPECT_EQ(khb.AsString("czy"), OperatorName);
}

TEST_P(GoodsStatementTest, PrintsExactlyTheListedPartiesAndLinesInTheGridsOrder) {
  Note("N1", "K1", "甲", Day(3), {{"G1", 1, 50}, {"G2", 2, 5}});
  Note("N2", "K2", "乙甲乙", Day(2), {{"G3", 4, 1}});
  Note("N3", "K1", "甲", Day(20), {{"G4", 7, 1}});
  TGoodsStatementForm& f = Open();
  EXPECT_EQ(f.Lines().RecordCount(), 4);
  // The first party's code: the second party, whose name holds the first's, is not listed.
  f.Edit4->setText("K1");
  f.Edit2->setText(Day(10));
  f.spSkinButton5Click();
  EXPECT_EQ(f.Lines().RecordCount(), 2);
  // Fields changed after the query change nothing of what prints.
  f.Edit4->clear();
  f.Edit2->setText(Day(30));
  // Sorted by amount: the buffer lines follow the grid.
  f.DBGrid2->SortByColumn(9);
  ASSERT_TRUE(Print());
  EXPECT_EQ(Column("tb_mxb", "ddje"), QStringList({"10.00", "50.00"}));
  EXPECT_EQ(Column("tb_khb", "khbh"), QStringList({"K1"}));
  EXPECT_EQ(Column("tb_khb", "ddsl"), QStringList({"3.00"}));
  EXPECT_EQ(Column("tb_khb", "ddje"), QStringList({"60.00"}));
}

TEST_P(GoodsStatementTest, NothingListedNothingPrintedAndABadDateKeepsTheLastQuery) {
  TGoodsStatementForm& f = Open();
  EXPECT_EQ(Panel(1), "0");
  EXPECT_FALSE(Print());
  f.spSkinButton3Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  Note("N1", "K1", "甲", Day(1), {{"G1", 2, 3}});
  f.spSkinButton5Click();
  f.Edit3->setText("2024-13-45");
  f.spSkinButton5Click();
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-45"));
  EXPECT_EQ(f.Lines().RecordCount(), 1);
  EXPECT_EQ(Panel(3), "6");
}

TEST_P(GoodsStatementTest, AMissingTemplateIsNamedAndNothingPreviews) {
  Note("N1", "K1", "甲", Day(1), {{"G1", 2, 3}});
  QFile::remove(Folder() + "report/" + Kind().templateFile + ".rmf");
  Open();
  EXPECT_FALSE(Print());
  EXPECT_EQ(dialogs_.LastText(),
            "报表模板不存在：" + Folder() + "report/" + Kind().templateFile + ".rmf");
}

TEST_P(GoodsStatementTest, ReadsItsOwnTablesInNumberOrder) {
  Note("N2", "K1", "甲", Day(1), {{"G1", 1, 1}});
  Note("N1", "K1", "甲", Day(2), {{"G2", 1, 1}});
  TGoodsStatementForm& f = Open();
  EXPECT_TRUE(f.Lines().SQL().contains(" from " + Kind().lineTable + " "));
  EXPECT_TRUE(f.Lines().SQL().endsWith("order by " + Kind().numberColumn));
  EXPECT_EQ(f.Lines().AsString(Kind().numberColumn), "N1");
  EXPECT_EQ(f.DBGrid2->Column(2).field, Kind().numberColumn);
}

INSTANTIATE_TEST_SUITE_P(
    Members, GoodsStatementTest,
    ::testing::Values(Member{"outbound", &OutboundGoodsStatement,
                             [] { return static_cast<TGoodsStatementForm*>(new TFormckddgl); }},
                      Member{"purchase", &PurchaseGoodsStatement,
                             [] { return static_cast<TGoodsStatementForm*>(new TFormcgddgl); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
