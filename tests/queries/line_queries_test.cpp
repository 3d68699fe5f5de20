// The line-detail query family: the statements each member runs, the party
// condition and phone patterns, totals beside the listed lines, sorting and
// export, a bad date, the party search, own result sets and the openers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "QueryFixture.h"
#include "app/WindowCatalogue.h"
#include "inbound/ui/rkgl.h"
#include "platform/grid/DBGridEh.h"
#include "platform/text/NumberText.h"
#include "platform/ui/FollowingTotals.h"
#include "platform/ui/StatusPanels.h"
#include "queries/ui/bjmxcx.h"
#include "queries/ui/cgmxcx.h"
#include "queries/ui/ckmxcx.h"
#include "queries/ui/ckthmxcx.h"
#include "queries/ui/htmxcx.h"
#include "queries/ui/rkmxcx.h"
#include "queries/ui/xsddmxcx.h"
#include "shell/ShellFixture.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DeferredCounts.h"

namespace {

// Kinds are told apart by address, so each accessor must return the same object at every call. A
// kind not named here falls through to the outbound return window, so a new member needs its own
// line.
std::unique_ptr<TDocLineQueryForm> Make(const LineQueryKind& kind) {
  if (&kind == &OrderLineQuery()) return std::make_unique<TFormxsddmxcx>();
  if (&kind == &QuotationLineQuery()) return std::make_unique<TFormbjmxcx>();
  if (&kind == &ContractLineQuery()) return std::make_unique<TFormhtmxcx>();
  if (&kind == &PurchaseLineQuery()) return std::make_unique<TFormcgmxcx>();
  if (&kind == &InboundLineQuery()) return std::make_unique<TFormrkmxcx>();
  if (&kind == &OutboundLineQuery()) return std::make_unique<TFormckmxcx>();
  return std::make_unique<TFormckthmxcx>();
}

// Panels 0 and 2 hold the captions, 1 and 3 the figures, giving one text such as "总数量:11
// 总金额:114.5" to compare.
QString Panels(const TDocLineQueryForm& w) {
  return w.sb1->PanelText(0) + ":" + w.sb1->PanelText(1) + " " + w.sb1->PanelText(2) + ":" +
         w.sb1->PanelText(3);
}

class LineQueryTest : public QueryFixture {
 protected:
  // A line of a member's table: party, phone, goods, number, quantity, amount, date.
  void Line(const LineQueryKind& kind, const QVariant& code, const QVariant& name,
            const QVariant& phone, const QString& number, double qty, double amount,
            const QDate& date, const QString& goods = "A", const QString& remark = "") {
    // The unit price is worked out as amount / qty, 20 / 2 = 10 for instance, so a quantity of
    // zero must not be passed. A null QVariant for code, name or phone stores a null, which the
    // party tests rely on.
    QVariantMap v{{"khbh", code},
                  {"khmc", name},
                  {"lxdh", phone},
                  {"spbh", goods},
                  {"spmc", "螺丝" + goods},
                  {"xhgg", "M" + goods},
                  {"drq", date},
                  {"bzsm", remark},
                  {kind.qtyColumn, qty},
                  {"dj", amount / qty},
                  {kind.amountColumn, amount}};
    // The note number has another column name in some tables. Orders, quotations and inbound lines
    // share the fallback ddbh, so a table with its own number column has to be added above it.
    v[kind.table == "dd_htmxb"                                 ? "htbh"
      : kind.table == "dd_cgmxb"                               ? "cgdh"
      : kind.table == "dd_ckmxb" || kind.table == "dd_ckmxbth" ? "xsdh"
                                                               : "ddbh"] = number;
    Insert(kind.table, v);
  }

  // Values come in listed order, so comparing them checks the sort as well as the content. A null
  // reads as an empty text.
  QStringList Column(DataSet& rows, const QString& field) {
    QStringList values;
    for (int r = 0; r < rows.RecordCount(); ++r) values << rows.ValueAt(r, field).toString();
    return values;
  }
};

// --- the statements -------------------------------------------------------------

struct SqlCase {
  // The texts are what is typed into the window. An empty one leaves its condition out of both
  // statements, except the party, whose three conditions stay and are bound to a bare "%".
  const LineQueryKind& (*kind)();
  QString party, from, to, remark, number, goods;
  QString lines, totals;  // the reference texts
  Params params;          // the values bound, in the order of the conditions
};

// The cases also fix the shape of each pattern: the party code matches by prefix ("甲%"), the name
// by substring ("%甲%"), the phone by either, depending on the member. Number, remark and goods
// match by substring, and one goods text fills three conditions. A single blank counts as a text,
// so the remark " " is bound as "% %".
TEST_F(LineQueryTest, EachMemberRunsTheReferenceStatementsWithItsValuesBound) {
  const QDate from(2024, 1, 1), to(2024, 1, 31);
  // The reference texts are spaced differently from member to member. Comparing through Normal()
  // evens out runs of blanks, but a single blank inside the text, as before a closing parenthesis,
  // still has to match.
  const std::vector<SqlCase> cases = {
      {OrderLineQuery,
       "",
       "2024-01-01",
       "2024-01-31",
       "",
       "",
       "",
       "select * from dd_mxb where  (khbh like :khbh or khmc like :khmc  or lxdh like :lxdh ) "
       "and drq>= :rq0  and drq<= :rq1  order by ddbh ",
       "select sum(ddsl) as expr1001,sum(ddje) as expr1002 from dd_mxb where (khbh like :khbh or "
       "khmc like :khmc  or lxdh like :lxdh )  and drq>= :rq0  and drq<= :rq1 ",
       {{"khbh", "%"}, {"khmc", "%"}, {"lxdh", "%"}, {"rq0", from}, {"rq1", to}}},
      {OrderLineQuery,
       "甲",
       "2024-01-01",
       "2024-01-31",
       "急",
       "DD",
       "螺",
       "select * from dd_mxb where  (khbh like :khbh or khmc like :khmc  or lxdh like :lxdh ) "
       "and drq>= :rq0  and drq<= :rq1  and bzsm like :bzsm  and ddbh like :ddbh  and (spbh like "
       ":spbh or spmc like :spmc or xhgg like :xhgg )  order by ddbh ",
       "select sum(ddsl) as expr1001,sum(ddje) as expr1002 from dd_mxb where (khbh like :khbh or "
       "khmc like :khmc  or lxdh like :lxdh )  and drq>= :rq0  and drq<= :rq1  and bzsm like "
       ":bzsm  and ddbh like :ddbh  and (spbh like :spbh or spmc like :spmc or xhgg like :xhgg ) ",
       {{"khbh", "甲%"},
        {"khmc", "%甲%"},
        {"lxdh", "%甲%"},
        {"rq0", from},
        {"rq1", to},
        {"bzsm", "%急%"},
        {"ddbh", "%DD%"},
        {"spbh", "%螺%"},
        {"spmc", "%螺%"},
        {"xhgg", "%螺%"}}},
      {ContractLineQuery,
       "80",
       "",
       "",
       "",
       "HT-7",
       "",
       "select * from dd_htmxb where (khbh like :khbh or khmc like :khmc or lxdh like :lxdh ) and "
       "htbh like :htbh order by htbh ",
       "select sum(ddsl) as expr1001,sum(ddje) as expr1002 from dd_htmxb where (khbh like :khbh "
       "or khmc like :khmc or lxdh like :lxdh ) and htbh like :htbh ",
       {{"khbh", "80%"}, {"khmc", "%80%"}, {"lxdh", "80%"}, {"htbh", "%HT-7%"}}},
      {PurchaseLineQuery,
       "",
       "2024-01-01",
       "",
       " ",
       "",
       "M",
       "select * from dd_cgmxb where (khbh like :khbh or khmc like :khmc or lxdh like :lxdh ) and "
       "drq>= :rq0 and bzsm like :bzsm and (spbh like :spbh or spmc like :spmc or xhgg like "
       ":xhgg ) order by cgdh ",
       "select sum(sl) as expr1001,sum(je) as expr1002 from dd_cgmxb where (khbh like :khbh or "
       "khmc like :khmc or lxdh like :lxdh ) and drq>= :rq0 and bzsm like :bzsm and (spbh like "
       ":spbh or spmc like :spmc or xhgg like :xhgg )",
       {{"khbh", "%"},
        {"khmc", "%"},
        {"lxdh", "%"},
        {"rq0", from},
        {"bzsm", "% %"},
        {"spbh", "%M%"},
        {"spmc", "%M%"},
        {"xhgg", "%M%"}}},
      {InboundLineQuery,
       "华",
       "",
       "",
       "",
       "RK",
       "",
       "select * from dd_rkmxb where (khbh like :khbh or khmc like :khmc or lxdh like :lxdh ) and "
       "ddbh like :ddbh order by ddbh",
       "select sum(sl) as expr1001,sum(je) as expr1002 from dd_rkmxb where (khbh like :khbh or "
       "khmc like :khmc or lxdh like :lxdh ) and ddbh like :ddbh",
       {{"khbh", "华%"}, {"khmc", "%华%"}, {"lxdh", "%华%"}, {"ddbh", "%RK%"}}},
      {OutboundLineQuery,
       "",
       "",
       "2024-01-31",
       "",
       "CK",
       "",
       "select * from dd_ckmxb where (khbh like :khbh or khmc like :khmc or lxdh like :lxdh ) and "
       "drq<= :rq1 and xsdh like :xsdh order by xsdh",
       "select sum(sl) as expr1001,sum(je) as expr1002 from dd_ckmxb where (khbh like :khbh or "
       "khmc like :khmc or lxdh like :lxdh ) and drq<= :rq1 and xsdh like :xsdh",
       {{"khbh", "%"}, {"khmc", "%"}, {"lxdh", "%"}, {"rq1", to}, {"xsdh", "%CK%"}}},
      {QuotationLineQuery,
       "13",
       "",
       "",
       "",
       "",
       "",
       "select * from dd_bjmxb where (khbh like :khbh or khmc like :khmc or lxdh like :lxdh ) "
       "order by ddbh",
       "select sum(ddsl) as expr1001,sum(ddje) as expr1002 from dd_bjmxb where (khbh like :khbh "
       "or khmc like :khmc or lxdh like :lxdh )",
       {{"khbh", "13%"}, {"khmc", "%13%"}, {"lxdh", "13%"}}},
      {OutboundReturnLineQuery,
       "乙",
       "2024-01-01",
       "2024-01-31",
       "",
       "",
       "",
       "select * from dd_ckmxbth where (khbh like :khbh or khmc like :khmc or lxdh like :lxdh ) "
       "and drq>= :rq0 and drq<= :rq1 order by xsdh,iid  ",
       "select sum(sl) as expr1001,sum(je) as expr1002 from dd_ckmxbth where (khbh like :khbh or "
       "khmc like :khmc or lxdh like :lxdh ) and drq>= :rq0 and drq<= :rq1",
       {{"khbh", "乙%"}, {"khmc", "%乙%"}, {"lxdh", "%乙%"}, {"rq0", from}, {"rq1", to}}},
  };
  for (const SqlCase& c : cases) {
    SCOPED_TRACE(c.kind().caption.toStdString() + " " + c.lines.toStdString());
    // A fresh window per case that is never shown, so no opening query runs and no field keeps a
    // text from the case before.
    auto w = Make(c.kind());
    w->Edit4->setText(c.party);
    w->Edit2->setText(c.from);
    w->Edit3->setText(c.to);
    // These three fields can be null where a member has no such input; the outbound return window,
    // for one, has no Edit1.
    if (w->Edit5) w->Edit5->setText(c.remark);
    if (w->Edit1) w->Edit1->setText(c.number);
    if (w->Edit6) w->Edit6->setText(c.goods);
    // Recording starts once the window is built and filled, so the list holds just what this one
    // query prepares.
    RecordStatements();
    w->spSkinButton5Click();
    const QStringList run = Statements();
    // The list's statement as given, read with the ties of its order broken (by
    // the rest of the index it walks, then the key).
    EXPECT_EQ(Normal(w->Lines().SQL()), Normal(c.lines));
    // The pattern is anchored at both ends and the reference text escaped, since it contains
    // parentheses. After "order by ddbh" it allows nothing more, or a comma and further columns
    // ending in the quoted iid. A changed condition or a different leading order therefore fails.
    EXPECT_FALSE(
        run.filter(QRegularExpression("^" + QRegularExpression::escape(Normal(c.lines).trimmed()) +
                                      "(,.*\"iid\"( desc)?)?$"))
            .isEmpty())
        << run.join("\n").toStdString();
    // The totals have no order to complete, so here the whole statement must be equal, with no
    // added tail.
    EXPECT_TRUE(run.contains(Normal(c.totals))) << run.join("\n").toStdString();
    const Params& bound = w->Lines().ParamValues();
    // Stops the case on a differing count, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(bound.size(), c.params.size());
    for (size_t i = 0; i < bound.size(); ++i) {
      EXPECT_EQ(bound[i].first, c.params[i].first);
      // Compared as texts, so a date passes whether it was bound as a date or as its ISO text.
      EXPECT_EQ(bound[i].second.toString(), c.params[i].second.toString()) << i;
    }
  }
}

// --- party condition and phone patterns ----------------------------------------------

TEST_F(LineQueryTest, PhoneMatchesBySubstringInFourMembersAndByPrefixInThree) {
  // Every member gets the same two lines in its own table, so the windows differ in the result
  // only through their phone pattern.
  for (const LineQueryKind* kind : LineQueryKinds()) {
    Line(*kind, "K01", "甲", "13980001234", "N1", 2, 20, Ago(1));
    Line(*kind, QVariant(), QVariant(), QVariant(), "N2", 3, 30, Ago(1));  // no party at all
  }
  const std::map<const LineQueryKind*, bool> substring = {
      {&OrderLineQuery(), true},         {&QuotationLineQuery(), false},
      {&ContractLineQuery(), false},     {&PurchaseLineQuery(), false},
      {&InboundLineQuery(), true},       {&OutboundLineQuery(), true},
      {&OutboundReturnLineQuery(), true}};
  for (const auto& [kind, bySubstring] : substring) {
    SCOPED_TRACE(kind->caption.toStdString());
    auto w = Make(*kind);
    w->FormShow();
    // The line without any party is never listed, not even with an empty party text.
    EXPECT_EQ(w->Lines().RecordCount(), 1);
    // For a null column, like '%' gives null and not true, so N2 drops out of the sum as well as
    // out of the list: 2, not 2 + 3 = 5.
    EXPECT_EQ(w->sb1->PanelText(1), "2");
    // "800" stands in the middle of 13980001234 and in neither the code nor the name, so the phone
    // alone decides: "%800%" finds the line, "800%" doesn't. The "139" below begins the number and
    // is found both ways.
    w->Edit4->setText("800");
    w->BitBtn1Click();
    EXPECT_EQ(w->Lines().RecordCount(), bySubstring ? 1 : 0);
    w->Edit4->setText("139");
    w->BitBtn1Click();
    EXPECT_EQ(w->Lines().RecordCount(), 1);
    EXPECT_EQ(Panels(*w), kind->quantityCaption + ":2 " + kind->amountCaption + ":20");
  }
}

// --- opening, totals, sorting and export ---------------------------------------------

TEST_F(LineQueryTest, OpeningListsTheLastFifteenDaysAtOnceWithTheirTotals) {
  const LineQueryKind& kind = OutboundLineQuery();
  // Shown while the table is still empty: a sum over no rows is null in SQL, and the panels have
  // to state it as 0.
  auto empty = Make(kind);
  empty->FormShow();
  EXPECT_EQ(empty->Edit2->text(), Day(15));
  EXPECT_EQ(empty->Edit3->text(), Day(0));
  EXPECT_TRUE(empty->Lines().Active());
  EXPECT_TRUE(empty->Lines().IsEmpty());
  EXPECT_EQ(Panels(*empty), "总数量:0 总金额:0");
  empty->spSkinButton2Click();  // nothing to export: no file asked for, no message
  EXPECT_TRUE(dialogs_.Boxes().empty());

  // The dates sit on the edges of the range: today and 15 days ago are listed, 16 days ago is not.
  // That leaves 1 + 2 + 8 = 11 and 10.5 + 4 + 100 = 114.5. The numbers are written out of order,
  // so the list must sort them itself.
  Line(kind, "80001", "甲", "1", "CK03", 1, 10.5, Ago(0), "B");
  Line(kind, "80002", "乙", "2", "CK01", 2, 4, Ago(15), "A");
  Line(kind, "80001", "甲", "1", "CK02", 4, 0.25, Ago(16), "C");  // before the range
  Line(kind, "80003", "丙", "3", "CK02", 8, 100, Ago(3), "D");
  auto w = Make(kind);
  w->FormShow();
  EXPECT_EQ(Column(w->Lines(), "xsdh"), QStringList({"CK01", "CK02", "CK03"}));
  EXPECT_EQ(Panels(*w), "总数量:11 总金额:114.5");

  const QStringList before = Exported([&] { w->spSkinButton2Click(); });
  // The title row and the three listed lines.
  ASSERT_EQ(before.size(), 4);
  EXPECT_TRUE(before[0].startsWith("出库单号|客户编号|客户名称|商品编号"));
  EXPECT_EQ(dialogs_.LastText(), "数据导出完毕！");

  // A title click sorts the listed rows; a second reverses; the totals stay.
  const int amount = 9;
  // The grid sorts by column position, so this makes sure position 9 is still the amount before
  // the order is judged.
  ASSERT_EQ(w->DBGrid2->Column(amount).field, "je");
  w->DBGrid2->SortByColumn(amount);
  w->DBGrid2->SortByColumn(amount);
  // Ordered as numbers, 100 comes before 10.5 and 4; ordered as texts, 4 would come first.
  EXPECT_EQ(Column(w->Lines(), "je"), QStringList({"100", "10.5", "4"}));
  EXPECT_EQ(Panels(*w), "总数量:11 总金额:114.5");
  const QStringList after = Exported([&] { w->spSkinButton2Click(); });
  ASSERT_EQ(after.size(), 4);
  EXPECT_TRUE(after[1].startsWith("CK02|80003"));
  QStringList a = before, b = after;
  a.sort();
  b.sort();
  EXPECT_EQ(a, b);  // the same rows, only in another order
}

TEST_F(LineQueryTest, ABadDateNamesItsTextRunsNothingAndKeepsThePanels) {
  const LineQueryKind& kind = OrderLineQuery();
  Line(kind, "80001", "甲", "1", "DD01", 3, 9, Ago(1));
  auto w = Make(kind);
  w->FormShow();
  ASSERT_EQ(w->Lines().RecordCount(), 1);
  w->Edit3->setText("abc");
  // Started after the opening query, so an empty list proves that the failed run prepared nothing,
  // neither the lines nor the totals.
  RecordStatements();
  w->BitBtn1Click();
  EXPECT_TRUE(Statements().isEmpty());
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_TRUE(dialogs_.LastText().contains("abc")) << dialogs_.LastText().toStdString();
  // List and panels part ways here: the rows are closed, while the panels keep 3 and 9 from the
  // opening query.
  EXPECT_FALSE(w->Lines().Active());
  EXPECT_EQ(Panels(*w), "总数量:3 总订单金额:9");
  // Cleared dates list every date.
  w->Edit2->setText("");
  w->Edit3->setText("");
  // Written after the window opened and dated far outside the fifteen days, so it shows up only if
  // the query runs again without date limits. The totals grow to 3 + 1 = 4 and 9 + 1 = 10.
  Line(kind, "80001", "甲", "1", "DD00", 1, 1, Ago(400));
  w->BitBtn1Click();
  EXPECT_EQ(Column(w->Lines(), "ddbh"), QStringList({"DD00", "DD01"}));
  EXPECT_EQ(Panels(*w), "总数量:4 总订单金额:10");
}

// --- the party search ----------------------------------------------------------------

TEST_F(LineQueryTest, ThePartySearchWritesTheMembersColumnAndMatchesItsWay) {
  // One customer and one supplier, so a search has one hit or none and no picker comes up. The
  // purchase and inbound windows search the suppliers, the others the customers.
  Insert("dd_khmcb", {{"khbh", "80001"}, {"khmc", "北京华联"}, {"pyzjh", "bjhl"}});
  Insert("dd_gysmcb", {{"gysbh", "90001"}, {"gysmc", "上海五金"}, {"pyzjh", "shwj"}});
  struct Case {
    const LineQueryKind& (*kind)();
    QString typed, written;
  };
  // The quotation and contract windows write the code 80001, the others the name. "bj" hits
  // through pyzjh. "华联" stands inside the name: the outbound return window finds it there, while
  // the order window doesn't and keeps what was typed, as the purchase window does with "五金".
  for (const Case& c : std::vector<Case>{{OrderLineQuery, "bj", "北京华联"},
                                         {QuotationLineQuery, "800", "80001"},
                                         {ContractLineQuery, "北京", "80001"},
                                         {PurchaseLineQuery, "sh", "上海五金"},
                                         {InboundLineQuery, "900", "上海五金"},
                                         {OutboundLineQuery, "北", "北京华联"},
                                         {OutboundReturnLineQuery, "华联", "北京华联"},
                                         {OrderLineQuery, "华联", "华联"},
                                         {PurchaseLineQuery, "五金", "五金"}}) {
    SCOPED_TRACE(c.kind().caption.toStdString() + " " + c.typed.toStdString());
    auto w = Make(c.kind());
    w->Edit4->setText(c.typed);
    w->BitBtn4Click();
    EXPECT_EQ(w->Edit4->text(), c.written);  // no hit: the text stays as typed
    EXPECT_FALSE(w->Lines().Active());       // the search lists nothing
  }
}

TEST_F(LineQueryTest, SeveralHitsShowThePickerWhoseChoiceOrCancelDecides) {
  // Both names begin with the typed text, so the search can't settle on one by itself and has to
  // ask.
  Insert("dd_khmcb", {{"khbh", "80001"}, {"khmc", "北京一"}, {"pyzjh", "bjy"}});
  Insert("dd_khmcb", {{"khbh", "80002"}, {"khmc", "北京二"}, {"pyzjh", "bje"}});
  TFormxsddmxcx w;
  w.Edit4->setText("北京");
  dialogs_.OnExec([](QDialog*) { return 7; });  // 取消
  w.BitBtn4Click();
  EXPECT_EQ(w.Edit4->text(), "北京");
  // The button is hidden after the search. The second search below still works because the test
  // calls the handler directly instead of clicking.
  EXPECT_TRUE(w.BitBtn4->isHidden());
  dialogs_.OnExec([](QDialog*) { return 6; });  // 选择: the current row, the first by name
  w.BitBtn4Click();
  // The row with the lower code, also written first, is 北京一; getting 北京二 shows that the picker
  // sorts by name.
  EXPECT_EQ(w.Edit4->text(), "北京二");
  EXPECT_TRUE(dialogs_.AllUsed());
}

// --- own result sets and the openers -------------------------------------------------

TEST_F(LineQueryTest, AListOpenedBesideTheWindowLeavesItsRowsAlone) {
  Line(InboundLineQuery(), "90001", "上海五金", "1", "RK01", 2, 8, Ago(1));
  // The list window reads note headers, so RK02 needs a header row here as well as the line that
  // follows.
  Insert("dd_rkhzb", {{"ddbh", "RK02"}, {"khbh", "90002"}, {"khmc", "乙"}, {"drq", Ago(1)}});
  Line(InboundLineQuery(), "90002", "乙", "2", "RK02", 1, 1, Ago(1));
  TFormrkmxcx w;
  w.FormShow();
  ASSERT_EQ(w.Lines().RecordCount(), 2);
  {
    // The list has a scope of its own, so it is opened, closed and destroyed while the first
    // window still holds its rows. If both shared a result set, the checks after the block would
    // find those rows closed or replaced.
    TFormrkgl list;
    list.FormShow();
    list.FormClose();
  }
  EXPECT_TRUE(w.Lines().Active());
  EXPECT_EQ(Column(w.Lines(), "ddbh"), QStringList({"RK01", "RK02"}));
  EXPECT_EQ(w.sb1->PanelText(1), "3");
}

// --- totals that follow the first rows --------------------------------------------

// The figures of the member's totals statement over the window's fields,
// counted here on the program's connection as the panels once were.
QString TodaysTotals(TDocLineQueryForm& w) {
  // Reads the fields as they stand now, so it must be called before a field is changed after the
  // query whose figures are compared.
  DocConditions c = ConditionsOf(w.Kind().filters, w.GroupBox1->Values());
  // A throwaway query takes the lines' part of the run, so the window's own result set isn't used.
  // Only the totals statement that comes back is opened, with its parameters, on a second query.
  Query probe(&dbhouse->adoconn);
  const SumsStatement totals = RunLineQuery(probe, w.Kind(), c);
  Query q(&dbhouse->adoconn);
  q.SetSQL(totals.sql);
  q.SetParams(totals.params);
  q.Open();
  return PlainNumberText(q.AsFloat("expr1001")) + " " + PlainNumberText(q.AsFloat("expr1002"));
}

// Leaves the captions out, since they differ between members, and has the same form as
// TodaysTotals(), so the two can be compared directly.
QString Figures(const TDocLineQueryForm& w) {
  return w.sb1->PanelText(1) + " " + w.sb1->PanelText(3);
}

// Every member with its dates cleared: the first rows at once, the panels
// counting, then the figures of today's totals statement.
TEST_F(LineQueryTest, TheTotalsFollowTheFirstRowsAndEqualTheTotalsStatement) {
  // Only N1 has a party and lies within the opening's fifteen days, hence "2 20.1" first. N2 and
  // N3, 400 and 4000 days old, join in once the dates are cleared.
  for (const LineQueryKind* kind : LineQueryKinds()) {
    Line(*kind, "K01", "甲方", "139", "N1", 2, 20.1, Ago(1));
    Line(*kind, "k02", "乙方", QVariant(), "N2", 3, 30.2, Ago(400), "B", "急");
    Line(*kind, QVariant(), "丙", QVariant(), "N3", -1, -0.1, Ago(4000));  // a return-like line
    Line(*kind, QVariant(), QVariant(), QVariant(), "N4", 5, 50, Ago(1));  // no party: never
  }
  // With this object alive the panels aren't filled when a query returns, unlike in the tests
  // above, so figures are read only after Counting() turns false. It is declared before the
  // windows and so outlives them.
  const EveryCountDeferred deferred;
  for (const LineQueryKind* kind : LineQueryKinds()) {
    SCOPED_TRACE(kind->caption.toStdString());
    auto w = Make(*kind);
    w->FormShow();
    ASSERT_TRUE(WaitUntil([&] { return !w->Totals().Counting(); }));
    EXPECT_EQ(Figures(*w), "2 20.1");
    for (const QString party : {"", "K", "方", "139"}) {
      // Showing the window filled in the dates, so they have to be cleared for the query to cover
      // the older lines.
      w->Edit2->setText("");
      w->Edit3->setText("");
      w->Edit4->setText(party);
      w->BitBtn1Click();
      EXPECT_TRUE(w->Lines().Active());
      EXPECT_EQ(Figures(*w), FollowingTotals::kCountingText + " " + FollowingTotals::kCountingText);
      ASSERT_TRUE(WaitUntil([&] { return !w->Totals().Counting(); }));
      EXPECT_EQ(Figures(*w), TodaysTotals(*w)) << party.toStdString();
    }
    EXPECT_EQ(Figures(*w), "2 20.1");  // "139": the phone alone
    w->Edit4->setText("");
    w->BitBtn1Click();
    ASSERT_TRUE(WaitUntil([&] { return !w->Totals().Counting(); }));
    // N1, N2 and N3 together: 2 + 3 - 1 = 4 and 20.1 + 30.2 - 0.1 = 50.2. N4, without a party,
    // would have made it 9 and 100.2.
    EXPECT_EQ(Figures(*w), "4 50.2");
  }
}

// A new 查询 abandons the count under way: the figures shown are always those
// of the last run, however the counts finish; a sort keeps the count.
TEST_F(LineQueryTest, ASupersededCountNeverLandsAndASortKeepsTheCount) {
  const LineQueryKind& kind = OrderLineQuery();
  Line(kind, "K01", "甲", "1", "DD01", 2, 20, Ago(1));
  Line(kind, "K02", "乙", "2", "DD02", 3, 30, Ago(1));
  const EveryCountDeferred deferred;
  auto w = Make(kind);
  w->FormShow();
  // Nothing waits between the two queries, so the first count (2 and 20) may still be running when
  // the second (3 and 30) starts. Which ends first depends on timing, hence the many rounds.
  for (int round = 0; round < 20; ++round) {
    w->Edit4->setText("甲");
    w->BitBtn1Click();
    w->Edit4->setText("乙");
    w->BitBtn1Click();
    // Sorting in mid-count changes only the order of the rows; the figures of the query before it
    // must still arrive.
    w->DBGrid2->SortByColumn(2);
    ASSERT_TRUE(WaitUntil([&] { return !w->Totals().Counting(); }));
    EXPECT_EQ(Figures(*w), "3 30");
  }
  // A date that is no date runs nothing: the count of the last run goes on
  // and its figures arrive.
  w->Edit4->setText("");
  // With the party cleared both lines count, 2 + 3 = 5 and 20 + 30 = 50. No wait follows, so the
  // bad date below meets this count while it may still be running.
  w->BitBtn1Click();
  w->Edit3->setText("abc");
  w->BitBtn1Click();
  ASSERT_TRUE(WaitUntil([&] { return !w->Totals().Counting(); }));
  EXPECT_EQ(Figures(*w), "5 50");
  EXPECT_FALSE(w->Lines().Active());
}

// The lines' count comes beside their totals, off the UI thread where that
// lasts: the grid then spans every line, Ctrl+End goes to the last of the
// years with none of the lines before it read.
TEST_F(LineQueryTest, TheLinesCountArrivesBesideTheTotalsAndCtrlEndReachesTheLast) {
  // Numbers are padded to five digits, so their text order is their numeric order and CK03000
  // comes last. The dates spread over 900 days, far beyond the opening range. Each line has
  // quantity 1, which makes the quantity total equal the number of lines.
  Db().Execute(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
      "insert into dd_ckmxb (xsdh, khbh, khmc, spbh, sl, je, drq) "
      "select printf('CK%05d', i), '80001', '北京', 'A', 1, 2, date('now', -(i % 900) || ' days') "
      "from n");
  const EveryCountDeferred deferred;
  TFormckmxcx w;
  w.FormShow();
  w.Edit2->setText("");
  w.Edit3->setText("");
  w.BitBtn1Click();
  // Until the count is known the grid spans only the first rows; once it arrives the same call
  // gives 3000.
  EXPECT_LT(w.DBGrid2->Model()->rowCount(), 1000);
  // The number of lines and the totals are waited for separately, as one may arrive without the
  // other.
  ASSERT_TRUE(WaitUntil([&] { return w.Lines().KnownCount().has_value(); }));
  EXPECT_EQ(w.Lines().KnownCount(), 3000);
  EXPECT_EQ(w.DBGrid2->Model()->rowCount(), 3000);
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(w.DBGrid2, &end);
  // RecNo() counts from 0, so the 3000th line is 2999.
  EXPECT_EQ(w.Lines().RecNo(), 2999);
  EXPECT_EQ(w.Lines().AsString("xsdh"), "CK03000");
  // Still few rows fetched after the jump: the last line was reached without reading those in
  // between.
  EXPECT_LT(w.Lines().FetchedCount(), 1000);
  ASSERT_TRUE(WaitUntil([&] { return !w.Totals().Counting(); }));
  EXPECT_EQ(w.sb1->PanelText(1), "3000");
  w.FormClose();
}

TEST_F(LineQueryTest, ClosingTheWindowMidCountIsSafe) {
  const LineQueryKind& kind = OutboundLineQuery();
  Line(kind, "K01", "甲", "1", "CK01", 2, 20, Ago(1));
  const EveryCountDeferred deferred;
  // Even rounds destroy the window outright; odd rounds first go through its return button and let
  // the resulting events run.
  for (int round = 0; round < 10; ++round) {
    auto w = Make(kind);
    w->FormShow();
    // Without a count under way the round would prove nothing.
    EXPECT_TRUE(w->Totals().Counting());
    if (round % 2) {
      w->spSkinButton4Click();  // 返回
      QCoreApplication::processEvents();
    }
    w.reset();
    // Delivers what a late count may have posted after the window was destroyed, so a result that
    // still reached for the window would show up within this round.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// Based on the shell's fixture because menu items and panel buttons need the main window and a
// login.
class LineQueryMenuTest : public ShellFixture {};

TEST_F(LineQueryMenuTest, MenuItemsAndThePanelButtonOpenTheMembers) {
  RegisterWindows();
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();
  // Each action is paired with a function and not a pointer, because the window exists only after
  // the action has run and Instance() has to be asked then.
  const std::vector<std::pair<QAction*, std::function<TDocLineQueryForm*()>>> items = {
      {main.N22, [] { return TFormbjmxcx::Instance(); }},
      {main.N23, [] { return TFormhtmxcx::Instance(); }},
      {main.N24, [] { return TFormcgmxcx::Instance(); }},
      {main.N28, [] { return TFormxsddmxcx::Instance(); }},
      {main.N26, [] { return TFormrkmxcx::Instance(); }},
      {main.N27, [] { return TFormckmxcx::Instance(); }}};
  for (const auto& [item, open] : items) {
    item->trigger();
    TDocLineQueryForm* w = open();
    ASSERT_NE(w, nullptr) << item->text().toStdString();
    EXPECT_EQ(w->windowTitle(), w->Kind().caption);
    EXPECT_TRUE(w->Lines().Active());  // listed at once
    // Still one frame after every item: opening a member replaces the one before it.
    EXPECT_EQ(OpenFrames(), 1);
  }
  // The loop ends with the outbound window open. The button opens the seventh member, which has no
  // menu item in the list above, and the outbound window is gone afterwards.
  main.spSkinButton11->click();
  EXPECT_EQ(TFormckmxcx::Instance(), nullptr);
  ASSERT_NE(TFormckthmxcx::Instance(), nullptr);
  EXPECT_EQ(TFormckthmxcx::Instance()->windowTitle(), "销售出库退货明细查询");
  EXPECT_EQ(TFormckthmxcx::Instance()->Edit1, nullptr);
  // Once the return button's handler has run, Instance() gives null again, so a later opening
  // starts with a new window.
  TFormckthmxcx::Instance()->spSkinButton4Click();
  EXPECT_EQ(TFormckthmxcx::Instance(), nullptr);
  FlushDeletes();
}

}  // namespace
