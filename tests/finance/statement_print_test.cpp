// The account statement's print buffers, filled by one statement each, over
// both directions: the same buffers as a fill that writes them row by row.
#include <gtest/gtest.h>

#include "StatementFixture.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/AccountStatementPrint.h"
#include "platform/db/Query.h"

namespace {

const QDate kToday = D("2024-06-15");

// The print the plain way: the group key stamped on the rows, one insert a
// printed row in entry order, then one header a key from the first printed
// row and its party's first summary row.
void PrintRowByRow(Connection& conn, const std::optional<QString>& party, const QDate& today,
                   const QString& operatorName) {
  const QString where = party ? " where khbh= :khbh" : "";
  const QString and_ = party ? " and khbh= :khbh" : "";
  Params scope;
  if (party) scope.push_back({"khbh", *party});
  const auto with = [&](Params params) {
    params.insert(params.end(), scope.begin(), scope.end());
    return params;
  };
  const auto open = [&](Query& q, const QString& sql, const Params& params) {
    q.SetSQL(sql);
    for (const auto& [name, value] : params) q.SetParam(name, value);
    q.Open();
  };

  Transaction t(conn);
  conn.Execute("update x_cwmxb set zdjh= :zdjh" + where, with({{"zdjh", ""}}));
  const QString key =
      conn.Scalar("select djh from x_cwmxb where djh<>''" + and_ + " order by pxdrq,iid limit 1",
                  scope)
          .toString() +
      "_1";
  conn.Execute("update x_cwmxb set zdjh= :zdjh" + where, with({{"zdjh", key}}));
  ClearPrintBuffers(conn);
  Query rows(&conn);
  open(rows, StatementPrintRowsSql(party.has_value()), with({{"total", "总计"}}));
  int ixh = 0;
  for (rows.First(); !rows.Eof(); rows.Next())
    InsertPrintRow(conn, "tb_mxb", PrintLineRow(StatementPrintLine(), rows, today, ++ixh));

  Query first(&conn);
  open(first, "select * from x_cwmxb" + where + " order by iid", scope);
  Query summary(&conn);
  open(summary, "select lxr,lxdh from x_cwhzb where khbh= :k order by iid",
       {{"k", first.AsString("khbh")}});
  DocHeader h;
  h.number = first.AsString("djh");
  h.partyCode = first.AsString("khbh");
  h.partyName = first.AsString("khmc");
  h.contact = summary.IsEmpty() ? "" : summary.AsString("lxr");
  h.phone = summary.IsEmpty() ? "" : summary.AsString("lxdh");
  h.remark = "账期：" + first.AsDate("ksrq").toString(Qt::ISODate) + " 到 " +
             first.AsDate("jsrq").toString(Qt::ISODate);
  Query keys(&conn);
  open(keys, "select distinct zdjh from x_cwmxb" + where + " order by zdjh", scope);
  for (keys.First(); !keys.Eof(); keys.Next())
    InsertPrintRow(conn, "tb_khb",
                   PrintHeaderRow(h, "0", "0", today, operatorName, keys.AsString("zdjh"),
                                  ReadOwnCompany(conn), AmountWords::Omitted));
  t.Commit();
}

class StatementPrintTest : public StatementFixture,
                           public ::testing::WithParamInterface<const StatementDirection*> {
 protected:
  StatementPrintTest() : StatementFixture(*GetParam()) {}

  // Every column of a table's rows but iid, in entry order, each value with
  // its type (quote: text quoted, numbers bare, NULL).
  QStringList Rows(const QString& table) {
    QStringList columns;
    for (const QVariantMap& c : Table("pragma table_info(" + table + ")"))
      if (c["name"] != "iid") columns << "quote(" + c["name"].toString() + ")";
    QStringList rows;
    for (const QVariantMap& r :
         Table("select " + columns.join("||'|'||") + " as row from " + table + " order by iid"))
      rows << r["row"].toString();
    return rows;
  }
  QString Buffers() {
    return (Rows("tb_mxb") + QStringList("--") + Rows("tb_khb") + QStringList("--") +
            Rows("x_cwmxb"))
        .join('\n');
  }
  void ExpectBothFillsAlike(const std::optional<QString>& party) {
    SCOPED_TRACE(party ? party->toStdString() : "every row");
    ASSERT_TRUE(PrepareStatementPrint(Db(), party, kToday, "张三"));
    const QString setBased = Buffers();
    PrintRowByRow(Db(), party, kToday, "张三");
    EXPECT_EQ(setBased.toStdString(), Buffers().toStdString());
  }
};

// Parties in arrears, in credit before and after the period, without any
// document, with codes in two letter cases, without a code or name; rows
// with figures missing, surpluses and arrears that round to (negative) zero,
// a total row among them, figures stored just below half a cent, no note number and no period.
TEST_P(StatementPrintTest, EachBufferIsWhatTheRowByRowFillWrites) {
  const StatementDirection& d = Direction();
  Db().Execute("update dd_yfgsmcb set gsmc='本公司',gsdh='020',gsdz=null");
  AddParty("C001", "甲", "李四", "01");
  AddParty("c001", "乙");
  AddParty("B002", "丙", "", "02");  // opening credit, no goods: closes in credit
  AddParty("E005", "无单据");
  Db().Execute(QStringLiteral("insert into %1(%2,%3) values(null,'无编号')")
                   .arg(d.partyTable, d.partyCodeColumn, d.partyNameColumn));
  AddNote("N0", "C001", D("2023-11-30"), {{"A", 1, 0.005}});
  AddNote("N1", "C001", D("2024-01-20"), {{"A", 2, 10.125}, {"B", 1, 3.3}});
  AddNote("N2", "c001", D("2024-02-05"), {{"C", 1, 7}});
  AddReturn("R1", "C001", D("2024-02-06"), {"A", 1, 10.125});
  AddMoney("CW1", "C001", D("2024-01-25"), 50.005, "一月");
  AddMoney("CW0", "B002", D("2023-10-01"), 20, "预付");
  AddMoney("CW2", "B002", D("2024-02-03"), 7);
  AccountStatementBuilder(Db(), d, kToday, "张三")
      .BuildAll({"2024-01-01", "2024-02-29"}, NoProgress());
  Db().Execute("update x_cwmxb set ye=0.004 where strdrq='上期余额(欠款)' and khbh='C001'");
  Db().Execute("update x_cwmxb set ye=-0.001 where strdrq='总计' and khbh='E005'");
  Db().Execute("update x_cwmxb set yfkje=2.675,qkje=-0.004,sl=0 where djh='N2'");
  Db().Execute("update x_cwmxb set djh=null,khmc=null,dj=null,strdrq=null where djh='R1'");
  Db().Execute(
      "update x_cwmxb set ksrq=null,jsrq='2024-02-30' where iid=(select min(iid) from "
      "x_cwmxb where khbh='B002')");

  for (const char* party : {"C001", "c001", "B002", "E005", ""}) ExpectBothFillsAlike(party);
  ExpectBothFillsAlike(std::nullopt);

  // What the fills agree on: the surplus only where it is not zero, but on
  // every total row; empty figures as empty text; cents rounded.
  ASSERT_TRUE(PrepareStatementPrint(Db(), QStringLiteral("C001"), kToday, "张三"));
  EXPECT_EQ(Scalar("select group_concat(quote(ye)) from tb_mxb where ye is not null").toString(),
            "29.57,29.57");
  EXPECT_EQ(
      Scalar("select ddsl||'/'||dj||'/'||yfkje||'/'||qkje from tb_mxb where ddbh='N2'").toString(),
      "0/7/2.67/0.0");
  EXPECT_EQ(Scalar("select count(*) from tb_mxb where ddsl='' and dj='' and ddje=''").toInt(),
            Scalar("select count(*) from x_cwmxb where khbh='C001' and sl is null and dj is null "
                   "and je is null")
                .toInt());
  EXPECT_EQ(Scalar("select zdjh||'|'||lxr||'|'||bzsm||'|'||jedx||'|'||gsdz from tb_khb").toString(),
            "N1_1|李四|账期：2024-01-01 到 2024-02-29||");
  ASSERT_TRUE(PrepareStatementPrint(Db(), QStringLiteral("E005"), kToday, "张三"));
  EXPECT_EQ(
      Scalar("select group_concat(strdrq||quote(ye)) from tb_mxb where ye is not null").toString(),
      "总计0.0");
  ASSERT_TRUE(PrepareStatementPrint(Db(), QStringLiteral("B002"), kToday, "张三"));
  EXPECT_EQ(Scalar("select zdjh||'|'||bzsm from tb_khb").toString(), "_1|账期： 到 ");
  EXPECT_GT(Scalar("select ye from tb_mxb where strdrq='总计'").toDouble(), 0);

  // A party without rows: nothing printed, nothing changed.
  const QString before = Buffers();
  EXPECT_FALSE(PrepareStatementPrint(Db(), QStringLiteral("Z999"), kToday, "张三"));
  EXPECT_EQ(Buffers(), before);
}

// A single build printed as tab 1 prints it: every row of the work table.
TEST_P(StatementPrintTest, OnePartysBuildPrintsAsTheRowByRowFill) {
  AddParty("80001", "甲", "李四", "01");
  AddNote("N1", "80001", D("2024-01-10"), {{"A", 2, 10.5}});
  AddNote("N2", "80001", D("2024-03-10"), {{"B", 1, 0.125}});
  AddMoney("CW1", "80001", D("2024-02-10"), 100, "二月");
  AccountStatementBuilder(Db(), Direction(), kToday, "张三")
      .Build("80001", "甲", {"2024-01-01", "2024-03-31"}, NoProgress());
  ExpectBothFillsAlike(std::nullopt);
  EXPECT_EQ(Count("tb_mxb"), Count("x_cwmxb"));
  EXPECT_EQ(Count("tb_khb"), 1);
  Db().Execute("delete from x_cwmxb");
  EXPECT_FALSE(PrepareStatementPrint(Db(), std::nullopt, kToday, "张三"));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, StatementPrintTest,
                         ::testing::Values(&ReceivableDirection(), &PayableDirection()),
                         [](const auto& info) {
                           return info.param == &ReceivableDirection() ? "Receivable" : "Payable";
                         });

}  // namespace
