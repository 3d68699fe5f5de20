// The goods statements of customers (outbound-note lines) and suppliers
// (purchase-order lines): the line query with its totals and the statement
// print, one section per party, over both members.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <optional>

#include "documents/PrintBuffers.h"
#include "documents/ui/DocFamilyUi.h"
#include "finance/GoodsStatement.h"
#include "finance/ui/GoodsStatementForm.h"
#include "finance/ui/cgddgl.h"
#include "finance/ui/ckddgl.h"
#include "platform/grid/DBGridEh.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/reportcore/PreparedReport.h"
#include "platform/text/NumberText.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "platform/ui/WindowReads.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"

namespace {

// The statement's buffers filled the plain way, walking the grid's lines from
// the first to the last: one insert a line, then one party row a party code
// (compared as the database compares codes), from the header of its lowest
// note number (that note's first line by entry when the header is gone),
// with the sums of its lines, in the order of those notes.
void FillRowByRow(Connection& conn, const GoodsStatementKind& kind, Query& lines,
                  const QString& operatorName, const PrintCompany& company) {
  struct Section {
    QString firstNumber;
    qint64 firstLine = 0;
    int firstRow = 0;
    double quantity = 0;
    double amount = 0;
  };
  std::map<QString, Section> sections;
  const PrintLineColumns figures{"sl", "je", false};
  Transaction t(conn);
  ClearPrintBuffers(conn);
  int ixh = 0;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    InsertPrintRow(conn, "tb_mxb",
                   PrintLineRow(figures, lines, kind.numberColumn, lines.Value("drq"), ++ixh));
    const QString number = lines.AsString(kind.numberColumn);
    const qint64 line = lines.AsInteger("iid");
    auto [it, added] = sections.try_emplace(EqualityKey(lines.AsString("khbh")));
    Section& s = it->second;
    const int c = added ? -1 : CollateText(number, s.firstNumber);
    if (c < 0 || (c == 0 && line < s.firstLine)) {
      s.firstNumber = number;
      s.firstLine = line;
      s.firstRow = lines.RecNo();
    }
    s.quantity += lines.AsFloat("sl");
    s.amount += lines.AsFloat("je");
  }
  std::vector<const Section*> order;
  for (const auto& [code, s] : sections) order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const Section* a, const Section* b) {
    const int c = CollateText(a->firstNumber, b->firstNumber);
    return c != 0 ? c < 0 : a->firstLine < b->firstLine;
  });
  for (const Section* s : order) {
    lines.MoveTo(s->firstRow);
    Query h(&conn);
    h.SetSQL(QString("select * from %1 where %2= :n").arg(kind.headerTable, kind.numberColumn));
    h.SetParam("n", s->firstNumber);
    h.Open();
    const Query& from = h.IsEmpty() ? lines : h;
    DocHeader header;
    header.partyCode = lines.AsString("khbh");
    header.partyName = from.AsString("khmc");
    header.address = from.AsString("khdz");
    header.contact = from.AsString("lxr");
    header.phone = from.AsString("lxdh");
    header.salesman = from.AsString("ywy");
    header.remark = from.AsString("bzsm");
    header.contract = from.AsString("htbh");
    header.number = from.AsString("ddbh");
    InsertPrintRow(conn, "tb_khb",
                   PrintHeaderRow(header, FixedTwoText(s->quantity), FixedTwoText(s->amount),
                                  from.Value("drq"), operatorName, QString(), company));
  }
  t.Commit();
}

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

// A statement of more lines than a print holds is refused on the count the
// database gives, its lines unread, the buffers as they were, no preview.
TEST_P(GoodsStatementTest, AStatementLongerThanAPrintHoldsIsRefusedAtOnce) {
  Note("N1", "K1", "甲", Day(1), {{"G1", 2, 3}});
  Db().Execute(QString("insert into %1(%2,khbh,khmc,spbh,sl,dj,je,drq) select printf('M%06d', "
                       "i),'K1','甲','G1',1,1,1,:d from (with recursive n(i) as (select 1 union "
                       "all select i + 1 from n where i < :count) select i from n)")
                   .arg(Kind().lineTable, Kind().numberColumn),
               {{"d", Day(2)}, {"count", kMostPrintedLines}});
  Db().Execute("insert into tb_mxb(ddbh) values('earlier')");
  TGoodsStatementForm& f = Open();
  const int read = f.Lines().FetchedCount();
  ASSERT_LT(read, 1000);
  EXPECT_FALSE(ShowingRefusals([&] { form_->spSkinButton1Click(); }));  // no preview asked for
  EXPECT_EQ(dialogs_.Texts(),
            QStringList{QString("数据超过打印最多 %1 行的限制，未打印。").arg(kMostPrintedLines)});
  EXPECT_EQ(f.Lines().FetchedCount(), read);
  EXPECT_EQ(Column("tb_mxb", "ddbh"), QStringList{"earlier"});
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

TEST_P(GoodsStatementTest, TheSetBasedFillWritesWhatTheRowByRowFillWrites) {
  // Parties with several notes and lines of one note tied in every order;
  // a party code in another letter case on its own later note and on a
  // note numbered lower in another case; a party whose first note's header
  // is gone; lines without a code, quantity, price or date; amounts with
  // floating-point tails and halves of a cent; renamed parties (the lines'
  // name differs from the header's).
  Note("N3", "K1", "甲", Day(3), {{"G1", 1, 0.1}, {"G2", 2, 0.2}, {"G1", 3, 0.3}});
  Note("N1", "K1", "甲公司", Day(5), {{"G3", 1.005, 2.675}, {"G4", 7, 1234.5}}, "DD2", "HT2");
  Note("N4", "k1", "甲", Day(1), {{"G5", 12, 3.5}});
  Note("n0", "K2", "乙", Day(9), {{"G1", 0.125, 1}, {"G2", 0.375, 1}});
  Note("N2", "K2", "乙", Day(8), {{"G3", 1, 100}});
  Note("N5", "K3", "丙", Day(2), {{"G6", 3, 33.333}, {"G6", 3, 33.333}});
  Db().Execute(
      QString("delete from %1 where %2='N5'").arg(Kind().headerTable, Kind().numberColumn));
  Note("N6", "K4", "丁", Day(4), {{"G7", 1, 1}});
  Db().Execute(QString("update %1 set khmc='丁（旧名）' where %2='N6'")
                   .arg(Kind().lineTable, Kind().numberColumn));
  Db().Execute(QString("insert into %1(%2,khmc,spbh) values('N7','无编号','G8')")
                   .arg(Kind().lineTable, Kind().numberColumn));
  Db().Execute(QString("insert into %1(%2,khbh,khmc,spbh,sl,dj,je,drq) "
                       "values('N6','K4','丁','G9',null,null,null,:d)")
                   .arg(Kind().lineTable, Kind().numberColumn),
               {{"d", Day(4)}});
  TGoodsStatementForm& f = Open();
  const PrintCompany company{"宏达商行", "0574-1234567", ""};
  const auto buffers = [&] {
    return Column("tb_mxb",
                  "ddbh||'|'||khbh||'|'||khmc||'|'||spbh||'|'||ddsl||'|'||dj||'|'||"
                  "ddje||'|'||coalesce(drq,'-')||'|'||ixh||'|'||jhdj||'|'||zdjh||'|'||"
                  "coalesce(yjrq,'-')||'|'||yjsl||'|'||wjsl||'|'||ddzt||'|'||czy||'|'||bzsm") +
           Column("tb_khb",
                  "ddbh||'|'||khbh||'|'||khmc||'|'||khdz||'|'||pyzjh||'|'||lxr||'|'||"
                  "lxdh||'|'||ywy||'|'||ddsl||'|'||ddje||'|'||coalesce(drq,'-')||'|'||czy||'|'||"
                  "bzsm||'|'||htbh||'|'||ddzt||'|'||zdjh||'|'||jedx||'|'||gsmc||'|'||gsdh||'|'||"
                  "gsdz");
  };
  const auto both = [&](const char* what) {
    GoodsStatementStore(Db(), Kind()).FillPrintBuffers(f.Lines(), "张三", company);
    EXPECT_EQ(f.Lines().RecNo(), f.Lines().RecordCount() - 1) << what;
    const QStringList setBased = buffers();
    FillRowByRow(Db(), Kind(), f.Lines(), "张三", company);
    EXPECT_EQ(setBased.join('\n').toStdString(), buffers().join('\n').toStdString()) << what;
    return setBased;
  };
  f.Edit2->setText(Day(20));
  f.spSkinButton5Click();
  EXPECT_EQ(f.Lines().RecordCount(), 13);
  // One party row for K1 and k1, from n0's party K2 first; K3 from its line.
  EXPECT_EQ(Column("tb_khb", "khbh"), QStringList());
  both("number order");
  EXPECT_EQ(Column("tb_khb", "khbh"), QStringList({"K2", "K1", "K3", "K4"}));
  EXPECT_EQ(Column("tb_khb", "ddsl"), QStringList({"1.50", "26.01", "6.00", "1.00"}));
  EXPECT_EQ(Column("tb_khb", "khmc"), QStringList({"乙", "甲公司", "丙", "丁"}));
  EXPECT_EQ(Count("tb_mxb"), 13);
  for (int column : {9, 1, 7}) {  // by amount, by the party's name, by quantity
    f.DBGrid2->SortByColumn(column);
    both(qPrintable(QString("sorted by %1").arg(column)));
    f.DBGrid2->SortByColumn(column);
    both(qPrintable(QString("sorted by %1, descending").arg(column)));
  }
  f.DBGrid2->SortByColumn(0);
  f.DBGrid2->SortByColumn(10, true);  // by code, then by date
  both("by code and date");
  // Every date, the line without a code or date included.
  f.Edit2->Edit()->clear();
  f.Edit3->Edit()->clear();
  f.spSkinButton5Click();
  EXPECT_EQ(f.Lines().RecordCount(), 14);
  both("every date");
  f.Edit4->setText("k");
  f.spSkinButton5Click();
  both("a party text");
}

// The totals follow the first rows: the panels count, then show the figures
// of the totals statement; a print while counting pauses the count, which
// then arrives; closing mid-count is safe.
TEST_P(GoodsStatementTest, TheTotalsFollowTheLinesAndAPrintPausesTheCount) {
  Note("N1", "K1", "甲公司", Day(3), {{"G1", 12, 3.5}, {"G2", -1, 0.1}});
  Note("N2", "k2", "乙", Day(400), {{"G2", 3, 10}});
  Db().Execute(QString("insert into %1(%2,sl,je,drq) values('N9',5,5,:d)")
                   .arg(Kind().lineTable, Kind().numberColumn),
               {{"d", Day(1)}});
  const EveryCountDeferred deferred;
  TGoodsStatementForm& f = Open();
  const QString counting = FollowingTotals::kCountingText;
  EXPECT_EQ(Panel(1) + Panel(3), counting + counting);
  ASSERT_TRUE(WaitUntil([&] { return !f.Totals().Counting(); }));
  EXPECT_EQ(Panel(1) + " " + Panel(3), "11 41.9");
  for (const QString party : {"", "K", "乙"}) {
    f.Edit2->setText("");
    f.Edit3->setText("");
    f.Edit4->setText(party);
    f.spSkinButton5Click();
    EXPECT_EQ(Panel(1) + Panel(3), counting + counting);
    const DocConditions c = ConditionsOf(Kind().filters, f.filters->Values());
    const SumsStatement totals = GoodsStatementStore(Db(), Kind()).LineTotals(c);
    Query q(&Db());
    q.SetSQL(totals.sql);
    q.SetParams(totals.params);
    q.Open();
    ASSERT_TRUE(WaitUntil([&] { return !f.Totals().Counting(); }));
    EXPECT_EQ(Panel(1), PlainNumberText(q.AsFloat("expr1001"))) << party.toStdString();
    EXPECT_EQ(Panel(3), PlainNumberText(q.AsFloat("expr1002"))) << party.toStdString();
  }
  EXPECT_EQ(Panel(1) + " " + Panel(3), "3 30");  // 乙
  f.Edit4->clear();
  f.spSkinButton5Click();
  EXPECT_TRUE(f.Totals().Counting());
  EXPECT_TRUE(Print());
  EXPECT_EQ(Count("tb_mxb"), 3);
  ASSERT_TRUE(WaitUntil([&] { return !f.Totals().Counting(); }));
  EXPECT_EQ(Panel(1) + " " + Panel(3), "14 71.9");
  f.spSkinButton5Click();
  delete form_;  // mid-count
  form_ = nullptr;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// Ctrl+End pressed right after 查询, its counts still under way on their
// own connections, lands on the last line and stays there once they arrive.
TEST_P(GoodsStatementTest, CtrlEndRightAfterTheQueryReachesTheLastLine) {
  Note("N1", "K1", "甲公司", Day(3), {{"G1", 12, 3.5}});
  const QString columns =
      "ddbh,%2,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,dw,sl,dj,je,jhdj,drq,czy,bzsm,"
      "htbh";
  Db().Execute(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "2000) insert into %1(" +
                       columns + ") select " + QString(columns).replace("spbh", "'G'||i") +
                       " from n, %1 where spbh='G1'")
                   .arg(Kind().lineTable, Kind().numberColumn));
  const EveryCountDeferred deferred;
  TGoodsStatementForm& f = Open();
  ASSERT_TRUE(WaitUntil([&] { return !f.Totals().Counting(); }));
  f.show();
  f.spSkinButton5->setFocus();  // as the user's click on it does
  f.spSkinButton5->click();
  // The key goes where the focus is: the list, not the button clicked.
  ASSERT_EQ(f.focusWidget(), f.DBGrid2);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(f.focusWidget(), &end);
  EXPECT_EQ(f.DBGrid2->currentIndex().row(), 2000);
  ASSERT_TRUE(WaitUntil([&] { return !f.Totals().Counting(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(f.DBGrid2->currentIndex().row(), 2000);
  EXPECT_EQ(f.Lines().RecNo(), 2000);
}

// Behind another program's exclusive lock 查询 says in the window and in one
// box what it did not read, 对帐单打印 (behind a read too) and 导出Excel name
// what the user clicked, and nothing is printed; 查询 reads it all again.
TEST_P(GoodsStatementTest, ItsButtonsBehindTheLockNameTheirActionAndQueryReadsAgain) {
  Note("N1", "K1", "甲公司", Day(3), {{"G1", 12, 3.5}});
  // More lines than the first screen: the export reads on from the database.
  Db().Execute(QString("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "600) insert into %1(%2,khbh,khmc,spbh,sl,dj,je,drq) select 'N1',khbh,"
                       "khmc,'G'||i,1,1,1,drq from n, %1 where spbh='G1'")
                   .arg(Kind().lineTable, Kind().numberColumn));
  TGoodsStatementForm& f = Open();
  auto* line = f.findChild<QLabel*>("UnreadLine");
  ASSERT_TRUE(line);
  using Hold = OtherProgram::Hold;
  struct Case {
    Hold hold;
    QPushButton* button;
    QString shown;
  } cases[] = {
      {Hold::Exclusive, f.spSkinButton3, LockedText(Undone::Export)},
      {Hold::Exclusive, f.spSkinButton1, LockedText(Undone::Click, f.spSkinButton1->text())},
      {Hold::Read, f.spSkinButton1, LockedText(Undone::Click, f.spSkinButton1->text())},
      {Hold::Exclusive, f.spSkinButton5,
       LockedReadsText({Undone::List}, QStringLiteral("请点击“查询”"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->text().toStdString() +
                 (c.hold == Hold::Read ? " behind a read" : " behind an exclusive lock"));
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), c.hold, std::chrono::seconds(30));
      c.button->click();  // no file dialog or preview may open
    }
    ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(dialogs_.Texts(), QStringList{c.shown}) << dialogs_.Texts().join('|').toStdString();
    EXPECT_EQ(dialogs_.Boxes().back().icon, Dialogs::Icon::None);
  }
  EXPECT_EQ(Count("tb_khb"), 0);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), dialogs_.LastText());
  dialogs_.ClearBoxes();
  f.spSkinButton5->click();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(f.Lines().RecordCount() > 0, true);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('|').toStdString();
}

// 对帐单设计 behind another program's exclusive lock opens the template: the
// designer says over its tabs that it did not read the preview, its 保存 says
// the save was not made and leaves the file as it was, and 重新读取 reads the
// preview once the other program has let go; then 保存 writes the file.
TEST_P(GoodsStatementTest, TheDesignerBehindTheLockSaysWhatItDidNotReadAndSavesNothing) {
  TGoodsStatementForm& f = Open();
  std::optional<OtherProgram> holder;
  holder.emplace(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
  const QString file = Folder() + "report/" + Kind().templateFile + ".rmf";
  const QByteArray before = [&] {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }();
  ASSERT_FALSE(before.isEmpty()) << file.toStdString();
  dialogs_.OnExec([&](QDialog* d) {
    auto* designer = qobject_cast<ReportDesigner*>(d);
    EXPECT_TRUE(designer);
    if (!designer) return 0;
    const QString unread =
        LockedReadsText({Undone::Preview, Undone::List}, WindowReads::ReadAgainWords());
    EXPECT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
    EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
    auto* line = designer->findChild<QLabel*>("UnreadLine");
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->text(), unread);

    dialogs_.ClearBoxes();
    designer->edTitle->setText(QStringLiteral("对帐单"));
    emit designer->edTitle->editingFinished();
    designer->btnSave->click();
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Click, designer->btnSave->text())});
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), before);

    holder.reset();  // let go, and gone
    dialogs_.ClearBoxes();
    designer->findChild<QPushButton*>("ReadAgain")->click();
    EXPECT_TRUE(line->isHidden());
    designer->btnSave->click();
    EXPECT_EQ(dialogs_.Texts(), QStringList{"模板已保存。"});
    return 0;
  });
  {
    const UserAction click;
    f.spSkinButton2->click();
  }
  EXPECT_TRUE(dialogs_.AllUsed());
}

INSTANTIATE_TEST_SUITE_P(
    Members, GoodsStatementTest,
    ::testing::Values(Member{"outbound", &OutboundGoodsStatement,
                             [] { return static_cast<TGoodsStatementForm*>(new TFormckddgl); }},
                      Member{"purchase", &PurchaseGoodsStatement,
                             [] { return static_cast<TGoodsStatementForm*>(new TFormcgddgl); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
