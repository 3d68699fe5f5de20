// The summaries' statements, grouped and ordered in their index's order,
// against the statements as the system states them (kept here as the
// reference): on lines with returns, letter case in codes and names, goods
// without a name, notes without a salesman, renamed parties and ties, every
// member yields the same groups with the same figures, in the stated order
// where it fixes one; and the totals equal the rows' sums.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "QueryFixture.h"
#include "documents/DocFilter.h"
#include "platform/db/Query.h"
#include "queries/SummaryKinds.h"
#include "support/PeriodReads.h"

namespace {

// A member's statement as stated: its select up to the main filter, the
// patterns of the main filter's and the party field's parameters, and its
// group and order clause; the optional conditions are appended in between.
struct Stated {
  const SummaryKind* kind;
  QString select;
  std::vector<std::pair<QString, Match>> main;   // Edit1
  std::vector<std::pair<QString, Match>> party;  // Edit4 (" and (khbh like :khbh or ...) ")
  QString clause;
};

std::vector<Stated> StatedMembers() {
  const Match P = Match::Prefix, S = Match::Substring;
  return {
      {&CustomerGoodsSales(),
       "select khbh,khmc,spbh,spmc,xhgg,sum(sl-thsl) as expr1001,sum(je-thje) as "
       "expr1002,sum( (dj-jhdj)*(sl-thsl) ) as expr1003 from dd_ckmxb where (spbh like :spbh or "
       "spmc like :spmc or xhgg like :xhgg ) ",
       {{"spbh", P}, {"spmc", P}, {"xhgg", P}},
       {{"khbh", P}, {"khmc", P}},
       " group by khbh,khmc,spbh,spmc,xhgg order by spbh,spmc "},
      {&CustomerSales(),
       "select khbh,khmc,sum(sl-thsl) as expr1001,sum(je-thje) as expr1002,sum(llje-thllje) as "
       "expr1003 from dd_ckhzb where (khbh like :khbh or khmc like :khmc ) ",
       {{"khbh", P}, {"khmc", P}},
       {},
       " group by khbh,khmc order by khbh,khmc "},
      {&GoodsSales(),
       "select spbh,spmc,xhgg,sum(sl-thsl) as expr1001,sum( je -thje ) as expr1002,sum( "
       "(dj-jhdj)*(sl-thsl) ) as expr1003 from dd_ckmxb where (spbh like :spbh or spmc like "
       ":spmc or xhgg like :xhgg ) ",
       {{"spbh", P}, {"spmc", P}, {"xhgg", P}},
       {},
       " group by spbh,spmc,xhgg order by spbh,spmc "},
      {&SalesmanSales(),
       "select ywy,sum(sl-thsl) as expr1001,sum(je-thje) as expr1002,sum(llje-thllje) as "
       "expr1003 from dd_ckhzb where   ywy like :ywy   ",
       {{"ywy", P}},
       {},
       " group by ywy order by ywy "},
      {&SupplierPurchases(),
       "select khbh,khmc,sum(sl) as expr1001,sum(je) as expr1002 from dd_cghzb where (khbh like "
       ":khbh or khmc like :khmc ) ",
       {{"khbh", P}, {"khmc", S}},
       {},
       " group by khbh,khmc order by khbh,khmc "},
      {&SupplierGoodsPurchases(),
       "select khbh,khmc,spbh,spmc,xhgg,sum(sl) as expr1001,sum(je) as expr1002 from dd_cgmxb "
       "where (spbh like :spbh or spmc like :spmc or xhgg like :xhgg ) ",
       {{"spbh", P}, {"spmc", S}, {"xhgg", S}},
       {{"khbh", P}, {"khmc", S}},
       " group by khbh,khmc,spbh,spmc,xhgg order by spbh,spmc "},
  };
}

// A member's totals statement counted to its row.
struct Totals {
  double quantity = 0;  // purchase members
  double amount = 0;
  double profit = 0;  // sales members
};

Totals CountTotals(Connection& db, const SumsStatement& statement, const SummaryKind& kind) {
  Query q(&db);
  q.SetSQL(statement.sql);
  q.SetParams(statement.params);
  q.Open();
  Totals totals;
  if (!kind.TotalsInPanels()) totals.quantity = q.AsFloat("expr1001");
  totals.amount = q.AsFloat("expr1002");
  if (kind.TotalsInPanels()) totals.profit = q.AsFloat("expr1003");
  return totals;
}

QString Pattern(Match match, const QString& text) {
  return match == Match::Substring ? "%" + text + "%" : text + "%";
}

// The stated statement under the filter texts, with its parameters.
QString StatedSql(const Stated& s, const FilterValues& values, Params& params) {
  const auto text = [&](const char* component) {
    const auto it = values.find(component);
    return it == values.end() ? QString() : it->second;
  };
  QString sql = s.select;
  for (const auto& [param, match] : s.main)
    params.emplace_back(param, Pattern(match, text("Edit1")));
  if (!s.party.empty() && !text("Edit4").isEmpty()) {
    sql += " and (khbh like :khbh or khmc like :khmc ) ";
    for (const auto& [param, match] : s.party)
      params.emplace_back(param, Pattern(match, text("Edit4")));
  }
  if (!text("Edit2").isEmpty()) {
    sql += " and drq>= :rq0 ";
    params.emplace_back("rq0", QDate::fromString(text("Edit2"), "yyyy-MM-dd"));
  }
  if (!text("Edit3").isEmpty()) {
    sql += " and drq<= :rq1 ";
    params.emplace_back("rq1", QDate::fromString(text("Edit3"), "yyyy-MM-dd"));
  }
  return sql + s.clause;
}

// A row as comparable text: the grouped columns as the collation sees them
// (letters in one case; a missing value apart from an empty one), then the figures.
QString RowText(const Query& q, int row, const QStringList& keys) {
  QStringList cells;
  for (const QString& key : keys) {
    const QVariant v = q.ValueAt(row, key);
    cells << (v.isNull() ? QStringLiteral("<null>") : EqualityKey(v.toString()));
  }
  for (const char* figure : {"expr1001", "expr1002", "expr1003"})
    if (q.HasField(figure)) cells << QString::number(q.ValueAt(row, figure).toDouble(), 'g', 17);
  return cells.join('|');
}

QStringList RowTexts(const Query& q, const QStringList& keys) {
  QStringList rows;
  for (int r = 0; r < q.RecordCount(); ++r) rows << RowText(q, r, keys);
  return rows;
}

class SummaryStatementTest : public QueryFixture {
 protected:
  void SetUp() override {
    QueryFixture::SetUp();
    Db().Begin();
    for (int i = 0; i < 240; ++i) {
      AddOutboundLine(i);
      AddPurchaseLine(i);
    }
    for (int i = 0; i < 90; ++i) {
      AddOutboundNote(i);
      AddPurchaseOrder(i);
    }
    Db().Commit();
  }

  // Parties: one code in two cases, a renamed party (one code, two names), a
  // name in two cases, a party without a code, one never in a party table.
  struct Party {
    QVariant code, name;
  };
  static Party PartyOf(int i) {
    static const std::vector<Party> parties = {
        {"k01", "Acme五金"}, {"K01", "ACME五金"}, {"80001", "北京"},    {"80001", "北京新"},
        {"80002", "上海"},   {"80003", "啊城"},   {QVariant(), "无码"}, {"80004", QVariant()},
        {"8000", "张家"},    {"80005", "𠀀号"}};
    return parties[i % parties.size()];
  }
  // Goods: one code in two cases, a goods item without a name (null and
  // empty), names that differ only by their Chinese text, all columns
  // missing, a code that is a wildcard's neighbour, a name without a code.
  struct Goods {
    QVariant code, name, model;
  };
  static Goods GoodsOf(int i) {
    static const std::vector<Goods> goods = {
        {"ab1", "螺丝", "M6"},     {"AB1", "螺丝", "m6"}, {"ab1", "螺母", "M6"},
        {"C", "张", "X"},          {"C", "李", "X"},      {"C", "啊", QVariant()},
        {"D", QVariant(), "M8"},   {"D", "", "M8"},       {QVariant(), QVariant(), QVariant()},
        {"a_b", "垫片", "Z%"},     {"10", "北螺丝", ""},  {"E", "Bolt", "bolt"},
        {QVariant(), "螺杆", "M6"}};
    return goods[(i * 7 + i / 12) % goods.size()];
  }
  // The last days, every seventeenth row without a date.
  static QVariant Dated(int i, int days) {
    return i % 17 == 16 ? QVariant() : QVariant(Ago(i % days));
  }
  // Binary fractions: every sum is exact whatever order it is added in.
  static double Quarter(int i, int mod) { return (i % mod + 1) * 0.25; }

  void AddOutboundLine(int i) {
    const Party p = PartyOf(i / 3);
    const Goods g = GoodsOf(i);
    const double sl = Quarter(i, 9), dj = Quarter(i * 5, 13) + 1, jhdj = Quarter(i * 3, 7);
    // Every fourth line partly returned, every ninth in full.
    const double thsl = i % 9 == 0 ? sl : (i % 4 == 0 ? 0.25 : 0);
    Insert("dd_ckmxb", {{"xsdh", QString("CK%1").arg(i / 3)},
                        {"khbh", p.code},
                        {"khmc", p.name},
                        {"spbh", g.code},
                        {"spmc", g.name},
                        {"xhgg", g.model},
                        {"sl", sl},
                        {"dj", dj},
                        {"je", sl * dj},
                        {"jhdj", jhdj},
                        {"thsl", thsl},
                        {"thje", thsl * dj},
                        {"drq", Dated(i, 40)}});
  }

  void AddPurchaseLine(int i) {
    const Party p = PartyOf(i / 2 + 1);
    const Goods g = GoodsOf(i + 5);
    const double sl = Quarter(i, 11), dj = Quarter(i, 5) + 2;
    Insert("dd_cgmxb", {{"cgdh", QString("CG%1").arg(i / 2)},
                        {"khbh", p.code},
                        {"khmc", p.name},
                        {"spbh", g.code},
                        {"spmc", g.name},
                        {"xhgg", g.model},
                        {"sl", sl},
                        {"dj", dj},
                        {"je", sl * dj},
                        {"drq", Dated(i, 35)}});
  }

  // Salesmen: none, an empty one, one name in two cases, Chinese names.
  void AddOutboundNote(int i) {
    static const std::vector<QVariant> salesmen = {"张三", QVariant(), "Li", "LI",
                                                   "",     "李四",     "li"};
    const Party p = PartyOf(i);
    const double sl = Quarter(i, 6), je = Quarter(i * 3, 17) * 10;
    const double thsl = i % 5 == 0 ? sl : 0, thje = i % 5 == 0 ? je / 2 : 0;
    Insert("dd_ckhzb", {{"xsdh", QString("CK%1").arg(i)},
                        {"khbh", p.code},
                        {"khmc", p.name},
                        {"ywy", salesmen[i % salesmen.size()]},
                        {"sl", sl},
                        {"je", je},
                        {"llje", Quarter(i, 7)},
                        {"thsl", thsl},
                        {"thje", thje},
                        {"thllje", i % 5 == 0 ? 0.5 : 0},
                        {"drq", Dated(i, 45)}});
  }

  void AddPurchaseOrder(int i) {
    const Party p = PartyOf(i * 3);
    Insert("dd_cghzb", {{"cgdh", QString("CG%1").arg(i)},
                        {"khbh", p.code},
                        {"khmc", p.name},
                        {"sl", Quarter(i, 8)},
                        {"je", Quarter(i, 23) * 4},
                        {"drq", Dated(i, 33)}});
  }

  // The filter texts tried on every member: none, wildcards, letter case,
  // Chinese beginnings, the dates (the to-date included).
  static std::vector<FilterValues> Filters() {
    return {{},
            {{"Edit1", "%"}},
            {{"Edit1", "AB"}},
            {{"Edit1", "a_"}},
            {{"Edit1", "螺"}},
            {{"Edit1", "l"}},
            {{"Edit1", "8000"}},
            {{"Edit1", "北"}},
            {{"Edit4", "k0"}},
            {{"Edit4", "北京"}},
            {{"Edit4", "五金"}},
            {{"Edit1", "c"}, {"Edit4", "8"}},
            {{"Edit2", Day(20)}, {"Edit3", Day(5)}},
            {{"Edit2", Day(0)}},
            {{"Edit1", "M"}, {"Edit2", Day(30)}, {"Edit3", Day(0)}},
            {{"Edit1", "螺"}, {"Edit2", Day(20)}},
            {{"Edit1", "zz"}},
            // Typed periods: one day, none (from after to), every date.
            {{"Edit2", Day(3)}, {"Edit3", Day(3)}},
            {{"Edit2", Day(1)}, {"Edit3", Day(5)}},
            {{"Edit2", "2000-01-02"}, {"Edit3", "2030-12-30"}},
            {{"Edit1", "螺"}, {"Edit2", "2000-01-02"}, {"Edit3", "2030-12-30"}},
            {{"Edit1", "l"}, {"Edit2", Day(30)}, {"Edit3", Day(2)}}};
  }

  void ExpectEveryMemberAsStated(bool goodsReadFirst);
};

// Lines without a goods code keep the plain condition; without them a goods
// text reads the matching goods first. Either way the rows are the stated
// ones, a typed period read through its date index or in the groups' order.
TEST_F(SummaryStatementTest, EveryMemberGroupsAndOrdersAsStated) {
  for (const PeriodWay way : kPeriodWays) {
    const PeriodReadAs as(way);
    ExpectEveryMemberAsStated(false);
  }
  Db().Execute("delete from dd_ckmxb where spbh is null");
  Db().Execute("delete from dd_cgmxb where spbh is null");
  for (const PeriodWay way : kPeriodWays) {
    const PeriodReadAs as(way);
    ExpectEveryMemberAsStated(true);
  }
}

void SummaryStatementTest::ExpectEveryMemberAsStated(bool goodsReadFirst) {
  for (const Stated& s : StatedMembers()) {
    const SummaryKind& kind = *s.kind;
    const QStringList keys = kind.keys.split(',');
    const QStringList order = kind.orderBy.split(',');
    // The run's grouping is the stated keys, the stated order first.
    QStringList grouped = kind.groupOrder.split(',');
    ASSERT_TRUE(grouped.mid(0, order.size()) == order) << kind.unit.toStdString();
    std::sort(grouped.begin(), grouped.end());
    QStringList stated = keys;
    std::sort(stated.begin(), stated.end());
    ASSERT_EQ(grouped, stated) << kind.unit.toStdString();

    for (const FilterValues& values : Filters()) {
      QStringList trace;
      for (const auto& [field, text] : values) trace << field + "=" + text;
      SCOPED_TRACE((kind.unit + " " + trace.join(' ')).toStdString());
      Params statedParams;
      Query reference(&Db());
      reference.SetSQL(StatedSql(s, values, statedParams));
      reference.SetParams(statedParams);
      reference.Open();

      const DocConditions conditions = ConditionsOf(kind.filters, values);
      const bool goodsText =
          kind.keys.contains("spbh") && values.count("Edit1") && !values.count("Edit3");
      EXPECT_EQ(SummaryConditions(Db(), kind, conditions).where != conditions.where,
                goodsText && goodsReadFirst);
      Query rows(&Db());
      const SumsStatement totalsStatement = OpenSummary(rows, kind, conditions);
      EXPECT_TRUE(rows.FetchOnDemand());

      // The same groups with the same figures.
      QStringList expected = RowTexts(reference, keys), actual = RowTexts(rows, keys);
      ASSERT_EQ(actual.size(), expected.size());
      // In the stated order, rows tied in it in any order.
      const auto leading = [&](const Query& q) {
        QStringList firsts;
        for (int r = 0; r < q.RecordCount(); ++r)
          firsts << RowText(q, r, order).section('|', 0, order.size() - 1);
        return firsts;
      };
      EXPECT_EQ(leading(rows), leading(reference));
      std::sort(expected.begin(), expected.end());
      std::sort(actual.begin(), actual.end());
      EXPECT_EQ(actual, expected);

      // The totals are the rows' sums.
      const Totals totals = CountTotals(Db(), totalsStatement, kind);
      double quantity = 0, amount = 0, profit = 0;
      for (int r = 0; r < reference.RecordCount(); ++r) {
        quantity += reference.ValueAt(r, "expr1001").toDouble();
        amount += reference.ValueAt(r, "expr1002").toDouble();
        if (kind.TotalsInPanels()) profit += reference.ValueAt(r, "expr1003").toDouble();
      }
      EXPECT_EQ(totals.amount, amount);
      if (kind.TotalsInPanels())
        EXPECT_EQ(totals.profit, profit);
      else
        EXPECT_EQ(totals.quantity, quantity);
    }
  }
}

}  // namespace
