// The progress queries over sales orders (delivered, rebuilt into the work
// table) and purchase orders (received, as stored), their views and totals,
// and the conversion of an order's outstanding lines into a new note.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/WindowCatalogue.h"
#include "documents/DocFilter.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocFamilyUi.h"
#include "inbound/InboundKind.h"
#include "outbound/OutboundKind.h"
#include "platform/text/NumberText.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "purchasing/PurchaseOrderKind.h"
#include "queries/OrderProgress.h"
#include "queries/ui/cgqkcx.h"
#include "queries/ui/ddmxcx.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"
#include "support/TestShop.h"

namespace {

class OrderProgressTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    RegisterWindows();
    AppGlobal->str_savedy = "否";
    TestShop shop(Db());
    shop.Goods("A").Cost(1.5);
    shop.Goods("B").Cost(0.2);
    shop.Goods("C").Cost(12);
    shop.Customer("K1", "北京销售");
    shop.Supplier("S1", "华强电子");
  }
  void TearDown() override {
    delete window_;
    ProgramFixture::TearDown();
  }
  TestShop Shop() { return TestShop(Db()); }
  template <class W>
  W& Open() {
    auto* w = new W;
    window_ = w;
    w->FormShow();
    return *w;
  }
  QStringList Panels() {
    QStringList p;
    for (int i : {1, 3, 5, 7}) p << window_->sb1->PanelText(i);
    return p;
  }
  QStringList Column(const QString& field) {
    QStringList all;
    DataSet& rows = window_->Rows();
    for (int r = 0; r < rows.RecordCount(); ++r) all << rows.ValueAt(r, field).toString();
    return all;
  }
  // An order delivered in full (A), in part (B: 5 ordered at 0.3333, 2
  // delivered) and not at all (C: 3 at 20, its delivered quantity NULL).
  QString DeliveredOrder() {
    const QString order = Shop()
                              .Stored(SalesOrderKind(), "DD1")
                              .Party("K1")
                              .With(&DocHeader::contract, "HT-1")
                              .Line("A", 4, 2)
                              .Line("B", 5, 0.3333)
                              .Line("C", 3, 20)
                              .Save();
    Shop()
        .Stored(OutboundKind())
        .Party("K1")
        .Source(order)
        .Line("A", 4, 2)
        .Line("B", 2, 0.3333)
        .Save();
    Db().Execute("update dd_mxb set yjsl=null where spbh='C'");
    Db().Execute("update dd_mxb set ddje=1.67 where spbh='B'");  // to the cent
    return order;
  }

  TOrderProgressForm* window_ = nullptr;
};

TEST_F(OrderProgressTest, ViewsOfTheDeliveryProgressWithTheirTotals) {
  DeliveredOrder();
  TOrderProgressForm& w = Open<TFormddmxcx>();
  EXPECT_EQ(w.windowTitle(), "销售订单交单情况查询");
  EXPECT_FALSE(w.spSkinButton1->isVisible());
  EXPECT_EQ(Column("spbh"), QStringList({"A", "B", "C"}));
  EXPECT_EQ(Column("wjsl"), QStringList({"0", "3", "3"}));
  EXPECT_EQ(Column("yjsl"), QStringList({"4", "2", "0"}));
  w.rb3->click();
  EXPECT_FALSE(w.spSkinButton1->isHidden());
  EXPECT_EQ(Column("spbh"), QStringList({"B", "C"}));
  EXPECT_EQ(Panels(), QStringList({"8", "61.67", "2", "6"}));
  w.rb2->click();
  EXPECT_TRUE(w.spSkinButton1->isHidden());
  EXPECT_EQ(Column("spbh"), QStringList({"A"}));
  // The salesman box: another name lists nothing, emptied it lists the lines without one.
  w.rb1->click();
  w.filters->Combo("ComboBox3")->setCurrentText("王");
  w.spSkinButton5Click();
  EXPECT_EQ(w.Rows().RecordCount(), 0);
  EXPECT_EQ(Panels(), QStringList({"0", "0", "0", "0"}));
  w.filters->Combo("ComboBox3")->setCurrentText("");
  w.spSkinButton5Click();
  EXPECT_EQ(w.Rows().RecordCount(), 3);
}

TEST_F(OrderProgressTest, ABadDateIsRefusedAndTheRowsStay) {
  DeliveredOrder();
  TOrderProgressForm& w = Open<TFormddmxcx>();
  w.Edit3->setText("2024-02-30");
  w.spSkinButton5Click();
  EXPECT_TRUE(dialogs_.LastText().contains("2024-02-30"));
  EXPECT_EQ(w.Rows().RecordCount(), 3);
}

// The rows of one run of the store, as text, and its totals.
QStringList ProgressRows(Connection& conn, const DocConditions& c, ProgressView view,
                         std::vector<Query::SortKey> sort = {}) {
  OrderProgressStore store(conn, OrderDeliveryProgress());
  Query rows(&conn);
  rows.SetFetchOnDemand(true);
  rows.SetSQL(store.RowsSql(c, view));
  for (const auto& [name, value] : store.RowsParams(c)) rows.SetParam(name, value);
  rows.Open();
  if (!sort.empty()) rows.SortBy(sort);
  QStringList all;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    QStringList row;
    for (const QString& field : rows.FieldNames())
      if (field != "iid") row << rows.AsString(field);
    all << row.join(',');
  }
  const ProgressTotals t = store.Totals(c, view);
  all << QStringLiteral("totals %1 %2 %3 %4")
             .arg(t.quantity)
             .arg(t.amount)
             .arg(t.delivered)
             .arg(t.outstanding);
  return all;
}

TEST_F(OrderProgressTest, TheRowsAreTheSelectedLinesWithTheirOutstandingQuantity) {
  // Lines with empty numbers, delivered beyond the order, without a party,
  // outside the period and of another salesman.
  Db().Execute(
      "insert into dd_mxb(ddbh,khbh,khmc,khpyzjh,ywy,spbh,ddsl,dj,ddje,yjsl,yjrq,drq) values"
      "('D1','K1','甲','j','张','A',null,2,null,null,null,:d),"
      "('D1','K1','甲','j','张','B',3,2,6,5,'2024-01-01',:d),"
      "('D2',null,null,null,'张','A',1,1,1,0,null,:d),"
      "('D3','K2','乙','y','李','A',7,1,7,1,null,:d),"
      "('D4','K2','乙','y','张','A',7,1,7,1,null,'2001-01-01')",
      {{"d", QDate::currentDate()}});
  DocFilterSpec spec = OrderDeliveryProgress().filters;
  FilterValues values{{"Edit4", QString()},
                      {"Edit2", DateText(QDate::currentDate().addDays(-15))},
                      {"Edit3", DateText(QDate::currentDate())},
                      {"ComboBox3", "张"}};
  const DocConditions c = ConditionsOf(spec, values);
  OrderProgressStore store(Db(), OrderDeliveryProgress());
  Query rows(&Db());
  rows.SetSQL(store.RowsSql(c, ProgressView::All));
  for (const auto& [name, value] : store.RowsParams(c)) rows.SetParam(name, value);
  rows.Open();
  QStringList all;
  for (; !rows.Eof(); rows.Next())
    all << QStringList({rows.AsString("ddbh"), rows.AsString("spbh"), rows.AsString("ddsl"),
                        rows.AsString("dj"), rows.AsString("ddje"), rows.AsString("yjsl"),
                        rows.AsString("wjsl"), rows.AsString("yjrq")})
               .join(',');
  EXPECT_EQ(all, QStringList({"D1,A,0,2,0,0,0,", "D1,B,3,2,6,5,0,2024-01-01"}));
  // The work table before a conversion: the order's lines of the run alone.
  store.FillWorkTable(c, "D1", NoProgress());
  EXPECT_EQ(Count("dd_mxbqk"), 2);
  EXPECT_EQ(Scalar("select group_concat(spbh||':'||wjsl) from dd_mxbqk order by iid").toString(),
            "A:0.0,B:0.0");
}

// The rows read straight from the order lines are those the work table held
// when every run copied the selected lines into it: the same rows, figures,
// order and totals in every view, with the dates set or cleared, a party
// text or a salesman, and sorted by a column title. (The copy left the order
// of one order's lines to the plan; they are in entry order now.)
TEST_F(OrderProgressTest, TheRowsEqualThoseOfTheRebuiltWorkTable) {
  Db().Execute(
      "insert into dd_mxb(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
      "ddsl,dj,ddje,yjsl,wjsl,yjrq,drq,czy,bzsm,htbh) values"
      "('D7','K1','北京销售','路1','bjxs','王','010','张','C','螺丝','M3','ls','个',5,1.5,7.5,2,9,"
      "'2024-03-01',:d0,'a','r','HT1'),"
      "('D7','K1','北京销售','路1','bjxs','王','010','张','A','螺母','','lm','个',2,1,2,2,0,null,"
      ":d0,'a','',null),"
      "('D2','K2','abc','','abc','','','李','B','垫片','','dp','',null,null,null,null,null,null,"
      ":d1,'',null,''),"
      "('D3','K3','Abd','','abd','','','','A','螺母','','lm','',3,2,6,4.5,-1,null,:d1,'','',''),"
      "('D3','K3','Abd','','abd','','','','A','螺母','','lm','',1,2,2,0,1,null,:d1,'','',''),"
      "('D5',null,null,null,null,null,null,null,'Z',null,null,null,null,1.25,0.3333,0.42,0.5,"
      "null,null,:d2,null,null,null),"
      "('D1','K2','abc','','abc','','','李','B','垫片','','dp','',4,1,4,null,4,null,:d3,'','',''),"
      "('D4','K1','北京销售','','bjxs','','','张','B','垫片','','dp','',6,1,6,6,0,null,:d3,'','',"
      "'HT2')",
      {{"d0", QDate::currentDate()},
       {"d1", QDate::currentDate().addDays(-3)},
       {"d2", QDate::currentDate().addDays(-20)},
       {"d3", QDate(2001, 5, 6)}});
  const QString today = DateText(QDate::currentDate());
  const FilterValues cases[] = {
      {{"Edit2", DateText(QDate::currentDate().addDays(-15))}, {"Edit3", today}},
      {},
      {{"Edit4", "北"}},
      {{"Edit4", "ab"}, {"Edit3", today}},
      {{"ComboBox3", ""}, {"Edit2", "2001-01-01"}},
      {{"ComboBox3", "李"}, {"Edit6", "HT"}},
      {{"Edit1", "D7"}},
  };
  const QString rebuild =
      "insert into dd_mxbqk(ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
      "ddsl,dj,ddje,yjsl,wjsl,yjrq,drq,czy,bzsm,htbh) "
      "select ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,"
      "ifnull(ddsl,0),ifnull(dj,0),ifnull(ddje,0),ifnull(yjsl,0),"
      "max(ifnull(ddsl,0)-ifnull(yjsl,0),0),yjrq,drq,czy,bzsm,htbh "
      "from dd_mxb where %1 order by ddbh,iid";
  const QString work =
      "select ddbh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spbh,spmc,xhgg,sppyzjh,dw,ddsl,dj,ddje,"
      "yjsl,wjsl,yjrq,drq,czy,bzsm,htbh from dd_mxbqk where 1=1 %1 order by %2iid";
  const std::pair<ProgressView, QString> views[] = {{ProgressView::All, ""},
                                                    {ProgressView::Finished, "and wjsl<=0"},
                                                    {ProgressView::Outstanding, "and wjsl>0"}};
  int compared = 0;
  for (const FilterValues& values : cases) {
    FilterValues all = values;
    if (!all.count("ComboBox3")) all["ComboBox3"] = kAllEntries;
    const DocConditions c = ConditionsOf(OrderDeliveryProgress().filters, all);
    Db().Execute("delete from dd_mxbqk");
    Db().Execute(rebuild.arg(c.where), c.params);
    for (const auto& [view, filter] : views)
      for (const QString& sort :
           {QString(), QStringLiteral("khmc asc,"), QStringLiteral("ddje desc,")}) {
        Query old(&Db());
        old.SetSQL(work.arg(filter, sort));
        old.Open();
        QStringList expected;
        for (; !old.Eof(); old.Next()) {
          QStringList row;
          for (const QString& field : old.FieldNames()) row << old.AsString(field);
          expected << row.join(',');
        }
        Query sums(&Db());
        sums.SetSQL(
            "select sum(ddsl) as q,sum(ddje) as a,sum(yjsl) as d,sum(wjsl) as o "
            "from dd_mxbqk where 1=1 " +
            filter);
        sums.Open();
        expected << QStringLiteral("totals %1 %2 %3 %4")
                        .arg(sums.AsFloat("q"))
                        .arg(sums.AsFloat("a"))
                        .arg(sums.AsFloat("d"))
                        .arg(sums.AsFloat("o"));
        std::vector<Query::SortKey> keys;
        if (!sort.isEmpty())
          keys.push_back({sort.startsWith("khmc") ? 3 : 16, sort.contains("asc")});
        QStringList actual = ProgressRows(Db(), c, view, keys);
        EXPECT_EQ(actual.join("\n").toStdString(), expected.join("\n").toStdString())
            << c.where.toStdString() << " / " << filter.toStdString() << " / "
            << sort.toStdString();
        compared += expected.size();
      }
  }
  EXPECT_GT(compared, 100);
}

TEST_F(OrderProgressTest, OutstandingLinesOfAnOrderBecomeAnOutboundNote) {
  const QString order = DeliveredOrder();
  TOrderProgressForm& w = Open<TFormddmxcx>();
  w.rb3->click();
  // No: nothing changes.
  dialogs_.AnswerQuestion(false);
  w.spSkinButton1Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定把订单号为:DD1 的记录生成出库单吗？");
  EXPECT_EQ(Count("dd_ckmxbls"), 0);

  // Yes, then the editor closed without saving: the lines are its, the order unchanged.
  const QString number = NextOutboundNo();
  dialogs_.AnswerQuestion(true);
  bool opened = false;
  // The work table's bar is shown only while it fills: idle, it would look like a field.
  EXPECT_TRUE(w.pg1->isHidden());
  dialogs_.OnExec([&](QDialog* d) {
    auto* editor = qobject_cast<TDocEditForm*>(d);
    opened = editor && editor->Edit9->text() == "DD1" && editor->Edit2->text() == number;
    EXPECT_TRUE(w.pg1->isHidden());
    return 0;
  });
  w.spSkinButton1Click();
  EXPECT_TRUE(opened);
  EXPECT_TRUE(w.pg1->isHidden());
  Query lines(&Db());
  lines.SetSQL("select * from dd_ckmxbls order by iid");
  lines.Open();
  ASSERT_EQ(lines.RecordCount(), 2);
  EXPECT_EQ(lines.AsString("spbh"), "B");
  EXPECT_EQ(lines.AsFloat("sl"), 3);
  EXPECT_DOUBLE_EQ(lines.AsFloat("je"), 3 * 0.3333);  // not rounded
  EXPECT_EQ(lines.AsFloat("jhdj"), 0.2);
  EXPECT_EQ(lines.AsString("ddbh"), "DD1");
  EXPECT_EQ(lines.AsString("xsdh"), number);
  EXPECT_EQ(lines.AsString("ddzt"), "未打印");
  lines.Next();
  EXPECT_EQ(lines.AsString("spbh"), "C");
  EXPECT_EQ(lines.AsFloat("je"), 60);
  EXPECT_EQ(lines.AsFloat("jhdj"), 12);
  EXPECT_EQ(Scalar("select sum(yjsl) from dd_mxb where ddbh='DD1'").toDouble(), 6);
  EXPECT_EQ(w.Rows().AsString("ddbh"), order);

  // Yes, then saved in the editor: the order is delivered in full and drops out.
  dialogs_.AnswerQuestion(true);
  dialogs_.OnExec([&](QDialog* d) {
    auto* editor = qobject_cast<TDocEditForm*>(d);
    if (editor) editor->BitBtn6Click();
    return 0;
  });
  w.spSkinButton1Click();
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD1' and wjsl>0").toInt(), 0);
  EXPECT_EQ(w.Rows().RecordCount(), 0);
}

// After a conversion the query runs again and comes back to the converted
// order where it is still listed (its first listed line, after a hundred
// lines of another order); an order no longer listed leaves the first row
// current, found missing without reading every listed line.
TEST_F(OrderProgressTest, AfterAConversionTheQueryComesBackToTheOrderWhereItIsListed) {
  TestShop::StoredDoc many = Shop().Stored(SalesOrderKind(), "DD2");
  many.Party("K1");
  for (int i = 0; i < 100; ++i) {
    const QString goods = QStringLiteral("G%1").arg(i, 3, 10, QChar('0'));
    Shop().Goods(goods);
    many.Line(goods, 1, 2);
  }
  many.Save();
  Shop().Stored(SalesOrderKind(), "DD3").Party("K1").Line("B", 2, 1).Line("C", 3, 1).Save();
  TOrderProgressForm& w = Open<TFormddmxcx>();
  w.rb3->click();
  const auto convert = [&](const char* dropped) {
    ASSERT_TRUE(w.Rows().Locate("ddbh", "DD3"));
    dialogs_.AnswerQuestion(true);
    dialogs_.OnExec([&](QDialog* d) {
      auto* editor = qobject_cast<TDocEditForm*>(d);
      if (!editor) return 0;
      Db().Execute("delete from dd_ckmxbls where spbh=:c", {{"c", dropped}});
      editor->ShowLines();
      editor->BitBtn6Click();
      return 0;
    });
    w.spSkinButton1Click();
  };
  convert("C");  // B delivered, C still outstanding
  EXPECT_EQ(w.Rows().AsString("ddbh"), "DD3");
  EXPECT_EQ(w.Rows().AsString("spbh"), "C");
  EXPECT_EQ(w.Rows().RecNo(), 100);
  convert("");  // C delivered: the order drops out
  EXPECT_EQ(Scalar("select count(*) from dd_mxb where ddbh='DD3' and yjsl<ddsl").toInt(), 0);
  EXPECT_EQ(w.Rows().RecNo(), 0);
  EXPECT_EQ(w.Rows().AsString("ddbh"), "DD2");
  EXPECT_LT(w.Rows().FetchedCount(), 100);
  EXPECT_EQ(w.Rows().RecordCount(), 100);
}

// Both members: the four panels count while the first rows show, then hold
// the figures of the totals statement; a conversion while counting pauses
// the count and the run after it counts anew; closing mid-count is safe.
TEST_F(OrderProgressTest, TheTotalsFollowTheRowsAndAConversionPausesTheCount) {
  DeliveredOrder();
  Shop().Stored(PurchaseOrderKind(), "CG1").Party("S1").Line("A", 4, 2).Line("B", 3, 0.5).Save();
  const EveryCountDeferred deferred;
  const QStringList counting(4, FollowingTotals::kCountingText);
  for (bool purchase : {false, true}) {
    TOrderProgressForm& w =
        purchase ? static_cast<TOrderProgressForm&>(Open<TFormcgqkcx>()) : Open<TFormddmxcx>();
    SCOPED_TRACE(w.windowTitle().toStdString());
    EXPECT_EQ(Panels(), counting);
    for (QRadioButton* view : {w.rb1, w.rb2, w.rb3}) {
      w.Edit2->setText("");
      view->click();
      EXPECT_EQ(Panels(), counting);
      DocConditions c = ConditionsOf(w.Kind().filters, w.filters->Values());
      const SumsStatement totals = OrderProgressStore(Db(), w.Kind()).TotalsStatement(c, w.View());
      Query q(&Db());
      q.SetSQL(totals.sql);
      q.SetParams(totals.params);
      q.Open();
      QStringList expected;
      for (const char* f : {"expr1001", "expr1002", "expr1003", "expr1004"})
        expected << PlainNumberText(q.AsFloat(f));
      ASSERT_TRUE(WaitUntil([&] { return !w.Totals().Counting(); }));
      EXPECT_EQ(Panels(), expected);
    }
    // The outstanding view: a conversion answered No while the count runs.
    w.spSkinButton5Click();
    dialogs_.AnswerQuestion(false);
    w.spSkinButton1Click();
    ASSERT_TRUE(WaitUntil([&] { return !w.Totals().Counting(); }));
    EXPECT_EQ(Panels(), purchase ? QStringList({"7", "9.5", "0", "7"})
                                 : QStringList({"8", "61.67", "2", "6"}));
    w.spSkinButton5Click();
    delete window_;  // mid-count
    window_ = nullptr;
    QCoreApplication::sendPostedEvents();
  }
}

TEST_F(OrderProgressTest, PurchaseExecutionListsStoredFiguresAndConvertsIntoAnInboundNote) {
  const QString cgdh = Shop()
                           .Stored(PurchaseOrderKind(), "CG1")
                           .Party("S1")
                           .Line("A", 4, 2)
                           .Line("B", 3, 0.3333)
                           .Line("C", 10, 1)
                           .Save();
  Shop().Stored(InboundKind()).Party("S1").Source(cgdh).Line("A", 4, 2).Save();
  Db().Execute("update dd_cgmxb set je=1 where spbh='B'");  // to the cent
  TOrderProgressForm& w = Open<TFormcgqkcx>();
  EXPECT_EQ(w.windowTitle(), "采购执行情况查询");
  EXPECT_EQ(w.pg1, nullptr);
  EXPECT_EQ(Panels(), QStringList({"17", "19", "4", "13"}));
  w.rb2->click();
  EXPECT_EQ(Column("spbh"), QStringList({"A"}));
  w.rb3->click();
  EXPECT_EQ(Column("spbh"), QStringList({"B", "C"}));
  // Names and initials anywhere: "强" finds the supplier's lines.
  w.Edit4->setText("强");
  w.spSkinButton5Click();
  EXPECT_EQ(w.Rows().RecordCount(), 2);

  const QString number = NextInboundNo();
  dialogs_.AnswerQuestion(true);
  dialogs_.OnExec([](QDialog*) { return 0; });
  w.spSkinButton1Click();
  EXPECT_EQ(dialogs_.Texts().last(), "您确定把采购单号为:CG1 的记录生成入库单吗？");
  Query lines(&Db());
  lines.SetSQL("select * from dd_rkmxbls order by iid");
  lines.Open();
  ASSERT_EQ(lines.RecordCount(), 2);
  EXPECT_EQ(lines.AsFloat("je"), 1);  // 3 x 0.3333 to the cent
  EXPECT_EQ(lines.AsString("ddbh"), number);
  EXPECT_EQ(lines.AsString("cgdh"), "CG1");
  lines.Next();
  EXPECT_EQ(lines.AsFloat("je"), 10);
}

// Turning an order into a note behind another program's read or exclusive
// lock, through the window's button: one box says the note was not opened, no
// editor shows, no scratch line is left, and the rows stay as they were, the
// current row too. The purchase order's question, which reads nothing, comes
// first; then its editor's preparation is kept out.
TEST_F(OrderProgressTest, AConversionBehindTheLockSaysTheNoteWasNotOpened) {
  DeliveredOrder();
  Shop().Stored(PurchaseOrderKind(), "CG1").Party("S1").Line("A", 4, 2).Line("B", 3, 1).Save();
  using Hold = OtherProgram::Hold;
  const auto walk = [&](TOrderProgressForm& w, const QString& scratch, bool asks) {
    w.Rows().MoveTo(1);
    const int rows = w.Rows().RecordCount();
    for (const Hold hold : {Hold::Exclusive, Hold::Read}) {
      SCOPED_TRACE(w.windowTitle().toStdString() +
                   (hold == Hold::Read ? " behind a read" : " behind an exclusive lock"));
      dialogs_.ClearBoxes();
      if (asks) dialogs_.AnswerQuestion(true);
      {
        const OtherProgram holder(Db().Path(), hold, std::chrono::seconds(30));
        w.spSkinButton1->click();  // no editor may show
      }
      WaitUntil([] { return false; }, 100);
      EXPECT_EQ(dialogs_.Boxes().back().text, LockedText(Undone::Open));
      EXPECT_EQ(dialogs_.Boxes().size(), asks ? 2u : 1u);
      EXPECT_TRUE(dialogs_.AllUsed());
      EXPECT_EQ(Count(scratch), 0);
      EXPECT_EQ(w.Rows().RecordCount(), rows);
      EXPECT_EQ(w.Rows().RecNo(), 1);
      EXPECT_TRUE(w.findChild<QLabel*>("UnreadLine")->isHidden());
    }
  };
  walk(Open<TFormddmxcx>(), "dd_ckmxbls", false);
  delete window_;
  window_ = nullptr;
  walk(Open<TFormcgqkcx>(), "dd_rkmxbls", true);
}

TEST_F(OrderProgressTest, TheSupplierSearchSaysWhenItFindsNothing) {
  TOrderProgressForm& w = Open<TFormcgqkcx>();
  w.Edit4->setText("无此");
  w.BitBtn4Click();
  EXPECT_EQ(dialogs_.LastText(), "没有查询到您需要的数据！");
  EXPECT_EQ(w.Edit4->text(), "无此");
  w.Edit4->setText("dz");  // the initials of 华强电子, anywhere
  w.BitBtn4Click();
  EXPECT_EQ(w.Edit4->text(), "华强电子");
}

}  // namespace
