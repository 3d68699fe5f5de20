// The batch of every party's statement: the builder over both directions,
// and the batch tab's filters, party rows, print, exports and delete.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <map>

#include "StatementFixture.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/StatementSources.h"
#include "finance/ui/cwskgl.h"
#include "finance/ui/cwskgl_fk.h"
#include "platform/db/Refusal.h"
#include "platform/grid/DBGridEh.h"
#include "platform/xls/XlsReader.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"

namespace {

const QDate kToday = D("2024-06-15");
const StatementPeriodText kPeriod{"2024-01-01", "2024-03-31"};

std::vector<QVariantMap> WithoutIds(std::vector<QVariantMap> rows) {
  for (QVariantMap& r : rows) r.remove("iid");
  return rows;
}

class StatementBatchTest : public StatementFixture,
                           public ::testing::WithParamInterface<const StatementDirection*> {
 protected:
  StatementBatchTest() : StatementFixture(*GetParam()) {}

  AccountStatementBuilder Builder() { return {Db(), Direction(), kToday, "张三"}; }

  // Two parties with documents in the same months, one with none.
  void MakeParties() {
    AddParty("80003", "丙", "丙联系人", "03");
    AddParty("80001", "甲", "甲联系人", "01");
    AddParty("80002", "乙", "乙联系人", "02");
    AddNote("N0", "80001", D("2023-12-01"), {{"A", 1, 500}});
    AddMoney("CW0", "80002", D("2023-12-02"), 80);
    for (const char* code : {"80001", "80002"}) {
      const QString c = QString::fromLatin1(code);
      AddNote("N1" + c, c, D("2024-01-10"), {{"A", 2, 10}, {"B", 1, 3.3}});
      AddMoney("CWa" + c, c, D("2024-02-10"), 7);
      AddNote("N3" + c, c, D("2024-03-05"), {{"C", 4, 2.5}});
      AddReturn("R3" + c, c, D("2024-03-20"), {"C", 1, 2.5});
      AddMoney("CWb" + c, c, D("2024-03-25"), 20);
    }
    AddNote("N4", "80002", D("2024-03-06"), {{"D", 1, 1000}});
  }
};

TEST_P(StatementBatchTest, EveryPartyGetsTheStatementItsSingleBuildGives) {
  MakeParties();
  // Money of a code that names no party: the party was typed by hand.
  AddMoney("CWx", "99999", D("2024-01-15"), 12345);
  EXPECT_EQ(Builder().BuildAll(kPeriod, NoProgress()), 4);
  const auto summaries = Table("select * from x_cwhzb order by iid");
  ASSERT_EQ(summaries.size(), 4u);
  QStringList codes;
  for (const QVariantMap& s : summaries) codes << s["khbh"].toString();
  EXPECT_EQ(codes, QStringList({"80001", "80002", "80003", "99999"}));

  // Rows party after party, each the party's own statement.
  QStringList order;
  for (const QVariantMap& r : StatementRows()) order << r["khbh"].toString();
  order.removeDuplicates();
  EXPECT_EQ(order, codes);
  std::map<QString, std::vector<QVariantMap>> batch;
  for (const QString& code : codes)
    batch[code] =
        WithoutIds(Table("select * from x_cwmxb where khbh= :k order by iid", {{"k", code}}));
  const auto batchSummaries = WithoutIds(summaries);
  for (int i = 0; i < 4; ++i) {
    const QString code = codes[i];
    Builder().Build(code, summaries[i]["khmc"].toString(), kPeriod, NoProgress());
    EXPECT_EQ(WithoutIds(StatementRows()), batch[code]) << code.toStdString();
    EXPECT_EQ(WithoutIds(Table("select * from x_cwhzb"))[0], batchSummaries[i]);
  }

  // The party without documents: three zero rows and a zero summary.
  const auto third = batch["80003"];
  ASSERT_EQ(third.size(), 3u);
  for (const QVariantMap& r : third) {
    EXPECT_DOUBLE_EQ(r["je"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r["yfkje"].toDouble(), 0);
  }
  EXPECT_DOUBLE_EQ(summaries[2]["bqjyje"].toDouble(), 0);
  EXPECT_DOUBLE_EQ(summaries[2]["sqje"].toDouble(), 0);
  EXPECT_EQ(summaries[2]["lxr"].toString(), "丙联系人");
  // The money of a code that names no party is that code's statement.
  EXPECT_EQ(Scalar("select khbh from x_cwmxb where yfkje=12345").toString(), "99999");
  EXPECT_DOUBLE_EQ(summaries[3]["ye"].toDouble(), 12345);
  EXPECT_DOUBLE_EQ(summaries[0]["sqje"].toDouble(), 500);
  EXPECT_DOUBLE_EQ(summaries[1]["sqye"].toDouble(), 80);
}

QString Figure(const std::optional<double>& v) {
  return v ? QString::number(*v, 'g', 17) : QStringLiteral("-");
}

// Every input of a party in one text, figures to the last digit.
QString Describe(const StatementInputs& in) {
  QStringList parts{Figure(in.goodsBefore), Figure(in.returnsBefore), Figure(in.moneyBefore)};
  for (const auto* lines : {&in.lines, &in.returns})
    for (const StatementLine& l : *lines)
      parts << QStringList{l.date.toString(Qt::ISODate),
                           l.number,
                           l.goodsName,
                           l.model,
                           l.unit,
                           Figure(l.quantity),
                           Figure(l.price),
                           Figure(l.amount)}
                   .join(',');
  for (const StatementMoney& m : in.money)
    parts << m.date.toString(Qt::ISODate) + ',' + Figure(m.amount) + ',' + m.summary;
  return parts.join('|');
}

// The batch reads each input once for every party; it writes exactly what
// each party's own build writes, party after party, also where codes differ
// in letter case, parties share a code or a name, a party was renamed or has
// no code, rows name no party or have no code, figures are missing, lines
// tie on date and number, and the period runs over a year's end.
TEST_P(StatementBatchTest, TheBatchWritesWhatEachPartysOwnBuildWrites) {
  const StatementDirection& d = Direction();
  const auto party = [&](const QVariant& code, const QString& name) {
    Db().Execute(QStringLiteral("insert into %1(%2,%3,lxr,lxdh) values(:c,:n,:l,'1')")
                     .arg(d.partyTable, d.partyCodeColumn, d.partyNameColumn),
                 {{"c", code}, {"n", name}, {"l", name + "联系人"}});
  };
  party("C001", "甲");
  party("c001", "乙");  // the same code in other letters
  party("B002", "同名");
  party("B003", "同名");
  party("B002", "丙");  // a code twice: the contact of the first
  party(QVariant(), "无编号");
  party("", "空编号");
  party("D004", "旧名");
  Db().Execute(QStringLiteral("update %1 set %2='新名' where %3='D004'")
                   .arg(d.partyTable, d.partyNameColumn, d.partyCodeColumn));
  party("E005", "无单据");

  AddNote("N0", "C001", D("2023-11-30"), {{"A", 1, 0.005}, {"A", 1, 0.005}});
  AddNote("N1", "C001", D("2023-12-20"), {{"A", 2, 10.125}, {"B", 1, 3.3}});
  AddNote("N2", "c001", D("2024-01-05"), {{"C", 1, 7}});
  AddNote("N2", "C001", D("2024-01-05"), {{"D", 3, 1}});  // the same date and number
  AddReturn("R1", "C001", D("2024-01-06"), {"A", 1, 10.125});
  AddReturn("R0", "c001", D("2023-11-06"), {"A", 1, 0.125});
  AddMoney("CW1", "c001", D("2023-12-15"), 50.005, "十二月");
  AddMoney("CW2", "C001", D("2024-02-03"), 7, "二月");
  AddMoney("CW3", "C001", D("2024-01-20"), 1, "另一方向", OtherDirection().money->bz);
  AddNote("N3", "B002", D("2024-02-29"), {{"E", 1, 99.99}});
  AddMoney("CW4", "b002", D("2024-01-15"), 50.005, "一月");
  AddMoney("CW0", "B002", D("2023-11-01"), 20);
  AddNote("N4", "D004", D("2024-01-31"), {{"F", 2, 5}});
  AddNote("N5", "", D("2024-01-02"), {{"H", 1, 2}});
  AddNote("N9", "Z999", D("2024-01-10"), {{"G", 1, 1}});  // no such party
  AddMoney("CW9", "Z999", D("2024-01-11"), 9);
  const QString lines = d.lineTable, number = d.numberColumn;
  Db().Execute(QStringLiteral("insert into %1(%2,khbh,spmc,sl,dj,je,drq) values('NX',NULL,'无',1,1,"
                              "1,'2024-01-10')")
                   .arg(lines, number));
  Db().Execute(QStringLiteral("insert into %1(%2,khbh,spmc,sl,dj,je,drq) values('N6','C001','空',"
                              "NULL,NULL,NULL,'2024-02-10')")
                   .arg(lines, number));
  Db().Execute(QStringLiteral("insert into %1(%2,khbh,je,drq) values('N7','B002',NULL,"
                              "'2023-10-10')")
                   .arg(d.headerTable, number));
  Db().Execute(
      "insert into dd_hkb(zddh,khbh,zy,hkje,djrq,bz) values('CW5','C001','空额',NULL,"
      "'2024-02-11',:bz)",
      {{"bz", d.money->bz}});

  const StatementPeriodText period{"2023-12-01", "2024-02-29"};
  EXPECT_EQ(Builder().BuildAll(period, NoProgress()), 10);
  const auto batchRows = WithoutIds(StatementRows());
  const auto batchSummaries = WithoutIds(Table("select * from x_cwhzb order by iid"));
  // The master table's parties, and the code of documents without one, in
  // its place in the code order.
  auto parties = Table(QStringLiteral("select %1 as code,%2 as name from %3 order by %1,%2")
                           .arg(d.partyCodeColumn, d.partyNameColumn, d.partyTable));
  parties.push_back({{"code", "Z999"}, {"name", ""}});
  ASSERT_EQ(parties.size(), 10u);
  ASSERT_EQ(batchSummaries.size(), parties.size());

  // Each party's inputs as the batch reads them are those of its own reads.
  {
    const QDate start = D("2023-12-01"), end = D("2024-02-29");
    StatementInputStream stream(Db(), d, start, end);
    for (const QVariantMap& p : parties) {
      const QString code = p["code"].toString();
      SCOPED_TRACE(code.toStdString());
      EXPECT_EQ(Describe(stream.Inputs(code)),
                Describe(ReadStatementInputs(Db(), d, code, start, end)));
    }
  }

  // The batch's statements (each ends with its total row) are each party's
  // own build, its summary row too; a party without a code has no build of
  // its own, its inputs are compared above.
  std::vector<std::vector<QVariantMap>> statements(1);
  for (const QVariantMap& row : batchRows) {
    statements.back().push_back(row);
    if (row["strdrq"] == "总计") statements.emplace_back();
  }
  statements.pop_back();
  ASSERT_EQ(statements.size(), parties.size());
  int built = 0;
  for (size_t i = 0; i < parties.size(); ++i) {
    const QString code = parties[i]["code"].toString(), name = parties[i]["name"].toString();
    if (code.isEmpty()) continue;
    SCOPED_TRACE(code.toStdString() + " " + name.toStdString());
    Builder().Build(code, name, period, NoProgress());
    EXPECT_EQ(WithoutIds(StatementRows()), statements[i]);
    EXPECT_EQ(WithoutIds(Table("select * from x_cwhzb")), std::vector{batchSummaries[i]});
    ++built;
  }
  EXPECT_EQ(built, 8);
}

// A party deleted from the master data after its documents keeps its
// statement in the batch, named as its documents name it, as long as it has
// figures: documents or money in the period, or a balance before it. One
// whose documents all lie settled before the period has nothing to show.
TEST_P(StatementBatchTest, APartyDeletedAfterItsDocumentsKeepsItsStatement) {
  const StatementDirection& d = Direction();
  AddParty("G01", "一号", "联系人", "1");
  AddParty("G02", "二号");
  AddNote("P1", "G01", D("2024-02-03"), {{"A", 3, 250}});
  AddMoney("CW1", "G01", D("2024-02-20"), 750);
  AddNote("P2", "G02", D("2024-02-05"), {{"B", 1, 10}});
  AddNote("P0", "G00", D("2023-06-01"), {{"C", 1, 100}});  // a balance brought forward
  AddNote("P9", "G09", D("2023-05-01"), {{"D", 1, 40}});   // settled before the period
  AddMoney("CW9", "G09", D("2023-05-02"), 40);
  for (const char* code : {"G00", "G01", "G09"})
    Db().Execute(QStringLiteral("update %1 set khmc= :n where khbh= :c").arg(d.lineTable),
                 {{"n", QString::fromLatin1(code) + "单据名"}, {"c", QString::fromLatin1(code)}});
  Db().Execute(QStringLiteral("delete from %1 where %2 in ('G01','G09')")
                   .arg(d.partyTable, d.partyCodeColumn));

  const StatementPeriodText period{"2024-02-01", "2024-02-29"};
  EXPECT_EQ(Builder().BuildAll(period, NoProgress()), 3);
  const auto summaries = Table("select * from x_cwhzb order by iid");
  ASSERT_EQ(summaries.size(), 3u);
  QStringList listed;
  for (const QVariantMap& s : summaries) listed << s["khbh"].toString() + s["khmc"].toString();
  EXPECT_EQ(listed, QStringList({"G00G00单据名", "G01G01单据名", "G02二号"}));
  EXPECT_DOUBLE_EQ(summaries[0]["sqje"].toDouble(), 100);
  EXPECT_DOUBLE_EQ(summaries[1]["bqxsje"].toDouble(), 750);
  EXPECT_DOUBLE_EQ(summaries[1]["bqfkje"].toDouble(), 750);
  EXPECT_DOUBLE_EQ(summaries[1]["bqjyje"].toDouble(), 0);
  EXPECT_EQ(summaries[1]["lxr"].toString(), "");

  // Each is what the party's own build writes.
  const auto batch = WithoutIds(Table("select * from x_cwmxb where khbh='G01' order by iid"));
  const auto batchSummary = WithoutIds(summaries)[1];
  Builder().Build("G01", "", period, NoProgress());
  EXPECT_EQ(WithoutIds(StatementRows()), batch);
  EXPECT_EQ(WithoutIds(Table("select * from x_cwhzb"))[0], batchSummary);

  // The tab's lists agree with it: G01 settled, the others in arrears.
  Builder().BuildAll(period, NoProgress());
  auto window = OpenStatementWindow();
  const auto listedBy = [&](QRadioButton* filter, void (TAccountStatementForm::*click)()) {
    filter->setChecked(true);
    ((*window).*click)();
    QStringList codes;
    for (int r = 0; r < window->Summaries().RecordCount(); ++r)
      codes << window->Summaries().ValueAt(r, "khbh").toString();
    return codes;
  };
  EXPECT_EQ(listedBy(window->rbb1, &TAccountStatementForm::rbb1Click),
            QStringList({"G00", "G01", "G02"}));
  EXPECT_EQ(listedBy(window->rbb2, &TAccountStatementForm::rbb2Click), QStringList({"G00", "G02"}));
  EXPECT_EQ(listedBy(window->rbb3, &TAccountStatementForm::rbb3Click), QStringList({"G01"}));
}

// Rows are written whole where they repeat most of the row before: a model,
// unit or price the next line lacks is not carried over, within a party nor
// from one party's last row to the next party's first.
TEST_P(StatementBatchTest, ARowThatRepeatsTheRowBeforeKeepsOnlyItsOwnValues) {
  const StatementDirection& d = Direction();
  AddParty("A1", "甲");
  AddParty("A2", "甲");
  for (const char* code : {"A1", "A2"})
    for (const QVariant& model : {QVariant("型"), QVariant(), QVariant("型")})
      Db().Execute(
          QStringLiteral("insert into %1(%2,khbh,spmc,xhgg,dw,sl,dj,je,drq) "
                         "values('N1',:c,'G',:m,:m,1,:p,2,'2024-01-10')")
              .arg(d.lineTable, d.numberColumn),
          {{"c", QString::fromLatin1(code)}, {"m", model}, {"p", model.isNull() ? QVariant() : 2}});
  EXPECT_EQ(Builder().BuildAll(kPeriod, NoProgress()), 2);
  const auto goods = [&](const QString& code) {
    QStringList rows;
    for (const QVariantMap& r :
         Table("select xhgg||'/'||dw||'/'||coalesce(dj,'-')||'/'||sl as row from x_cwmxb where "
               "khbh= :k and djh='N1' order by iid",
               {{"k", code}}))
      rows << r["row"].toString();
    return rows;
  };
  const QStringList expected{"型/型/2.0/1.0", "//-/1.0", "型/型/2.0/1.0"};
  EXPECT_EQ(goods("A1"), expected);
  EXPECT_EQ(goods("A2"), expected);
  const auto batch = WithoutIds(StatementRows());
  std::vector<QVariantMap> single;
  for (const char* code : {"A1", "A2"}) {
    Builder().Build(code, "甲", kPeriod, NoProgress());
    for (const QVariantMap& r : WithoutIds(StatementRows())) single.push_back(r);
  }
  EXPECT_EQ(batch, single);
}

// A batch over the last batch's rows (ids spread, one far beyond the others)
// writes what it writes over empty tables; its first stage empties them in
// parts the bar counts, and a run stopped after that keeps the last batch whole.
TEST_P(StatementBatchTest, ABatchOverTheLastOneWritesTheSameAndAStopKeepsTheLastOne) {
  MakeParties();
  Builder().BuildAll(kPeriod, NoProgress());
  const auto rows = WithoutIds(StatementRows());
  const auto summaries = WithoutIds(Table("select * from x_cwhzb order by iid"));
  Db().Execute("update x_cwmxb set iid=iid+100000 where iid=(select max(iid) from x_cwmxb)");
  struct Stages : ProgressSink {
    QString stage;
    std::map<QString, std::vector<int>> steps;
    QString stopIn;
    void Stage(const QString& name) override {
      if (name == stopIn) throw Refusal(QStringLiteral("stopped"));
      stage = name;
    }
    void Start(int) override {}
    void Step(int done) override { steps[stage].push_back(done); }
    void Finish() override {}
  };
  Stages seen;
  Builder().BuildAll(kPeriod, seen);
  EXPECT_EQ(WithoutIds(StatementRows()), rows);
  EXPECT_EQ(WithoutIds(Table("select * from x_cwhzb order by iid")), summaries);
  const std::vector<int>& clearing = seen.steps[QStringLiteral("正在清除上次的对账数据")];
  ASSERT_EQ(clearing.size(), 100u);
  EXPECT_EQ(clearing.front(), 1);
  EXPECT_EQ(clearing.back(), 100);

  const auto kept = Table("select * from x_cwmxb order by iid");
  Stages stopped;
  stopped.stopIn = QStringLiteral("正在生成对账单");
  EXPECT_THROW(Builder().BuildAll({"2024-02-01", "2024-02-29"}, stopped), Refusal);
  EXPECT_EQ(Table("select * from x_cwmxb order by iid"), kept);
  EXPECT_EQ(WithoutIds(Table("select * from x_cwhzb order by iid")), summaries);
}

TEST_P(StatementBatchTest, RefusedDatesKeepTheTablesAndNoPartyLeavesThemEmpty) {
  MakeParties();
  Builder().Build("80001", "甲", kPeriod, NoProgress());
  const auto kept = StatementRows();
  for (const auto& [period, message] : std::vector<std::pair<StatementPeriodText, QString>>{
           {{"", "2024-03-31"}, "账期开始日期不能为空！"},
           {{"2024-01-01", ""}, "账期截止日期不能为空！"},
           {{"2024-01-01", "31.3.2024"}, "“31.3.2024”不是有效的日期，请按 yyyy-MM-dd 输入！"}}) {
    try {
      Builder().BuildAll(period, NoProgress());
      ADD_FAILURE() << message.toStdString();
    } catch (const Refusal& r) {
      EXPECT_EQ(r.message(), message);
    }
    EXPECT_EQ(StatementRows(), kept);
  }
  // No party in the master table nor in any document.
  const StatementDirection& d = Direction();
  for (const QString& table : {d.partyTable, d.headerTable, d.lineTable, d.returnHeaderTable,
                               d.returnLineTable, QStringLiteral("dd_hkb")})
    Db().Execute("delete from " + table);
  EXPECT_EQ(Builder().BuildAll(kPeriod, NoProgress()), 0);
  EXPECT_EQ(Count("x_cwmxb"), 0);
  EXPECT_EQ(Count("x_cwhzb"), 0);
}

class BatchTabTest : public StatementBatchTest {
 protected:
  void SetUp() override {
    StatementBatchTest::SetUp();
    WriteMissingTemplates(Folder() + "report");
    OperatorName = QStringLiteral("张三");
    MakeParties();
    window_ = Open();
    window_->Edit8->setText(kPeriod.start);
    window_->Edit9->setText(kPeriod.end);
  }
  void TearDown() override {
    window_.reset();
    StatementBatchTest::TearDown();
  }
  std::unique_ptr<TAccountStatementForm> Open() { return OpenStatementWindow(); }
  QStringList Listed() {
    QStringList codes;
    DataSet& s = window_->Summaries();
    for (int r = 0; r < s.RecordCount(); ++r) codes << s.ValueAt(r, "khbh").toString();
    return codes;
  }
  QStringList ShownParties() {
    QStringList codes;
    DataSet& rows = window_->PartyRows();
    for (int r = 0; r < rows.RecordCount(); ++r) codes << rows.ValueAt(r, "khbh").toString();
    codes.removeDuplicates();
    return codes;
  }
  std::unique_ptr<TAccountStatementForm> window_;
};

TEST_P(BatchTabTest, FiltersListByClosingArrearsWithTheFirstPartysRowsBelow) {
  window_->BitBtn18Click();
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
  EXPECT_EQ(Listed(), QStringList({"80001", "80002", "80003"}));
  EXPECT_EQ(ShownParties(), QStringList({"80001"}));
  EXPECT_FALSE(window_->Statement().Active());  // a batch is not tab 1's

  window_->rbb2->setChecked(true);
  window_->rbb2Click();
  EXPECT_EQ(Listed(), QStringList({"80001", "80002"}));
  window_->rbb3->setChecked(true);
  window_->rbb3Click();
  EXPECT_EQ(Listed(), QStringList({"80003"}));
  EXPECT_EQ(ShownParties(), QStringList({"80003"}));
  EXPECT_EQ(window_->PartyRows().RecordCount(), 3);
  // The filter stays for the next build.
  window_->BitBtn18Click();
  EXPECT_EQ(Listed(), QStringList({"80003"}));
  window_->rbb1->setChecked(true);
  window_->rbb1Click();
  EXPECT_EQ(Listed().size(), 3);
}

TEST_P(BatchTabTest, TheStatementGridFollowsTheSummaryRowAndPrintsThatPartyOnly) {
  window_->BitBtn18Click();
  // Moved by the keyboard (the data set's cursor), not by a click.
  window_->Summaries().MoveTo(1);
  EXPECT_EQ(ShownParties(), QStringList({"80002"}));
  dialogs_.OnExec([](QDialog*) { return 0; });
  PrintDocKind = dkSalesOrder;
  window_->BitBtn22Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(PrintDocKind, dkAccountStatement);
  EXPECT_EQ(Scalar("select count(*) from tb_mxb").toInt(),
            Scalar("select count(*) from x_cwmxb where khbh='80002'").toInt());
  EXPECT_EQ(Scalar("select count(*) from tb_mxb where khbh<>'80002'").toInt(), 0);
  const auto headers = Table("select * from tb_khb");
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0]["khbh"].toString(), "80002");
  EXPECT_EQ(headers[0]["lxr"].toString(), "乙联系人");
  EXPECT_EQ(headers[0]["bzsm"].toString(), "账期：2024-01-01 到 2024-03-31");
  EXPECT_EQ(headers[0]["zdjh"].toString(), "N180002_1");
  ASSERT_TRUE(window_->LastPrint());
  EXPECT_FALSE(window_->LastPrint()->Prepared().context.IsSet());
  // A sort moves the rows; the statement stays with the current summary row.
  window_->DBGridEh4->SortByColumn(10);  // 本账期欠款
  EXPECT_EQ(ShownParties(), QStringList({window_->Summaries().AsString("khbh")}));
}

TEST_P(BatchTabTest, TwoPartiesOfOneNameShowAndPrintTheirOwnRows) {
  Db().Execute("delete from " + Direction().partyTable);
  AddParty("70001", "同名", "一", "1");
  AddParty("70002", "同名", "二", "2");
  AddNote("M1", "70001", D("2024-02-01"), {{"A", 1, 11}});
  AddNote("M2", "70002", D("2024-02-02"), {{"B", 1, 22}});
  window_->BitBtn18Click();
  window_->Summaries().MoveTo(1);
  window_->DBGridEh4CellClick();
  EXPECT_EQ(ShownParties(), QStringList({"70002"}));
  EXPECT_EQ(window_->PartyRows().RecordCount(), 4);
  dialogs_.OnExec([](QDialog*) { return 0; });
  window_->BitBtn22Click();
  EXPECT_EQ(Scalar("select count(*) from tb_mxb").toInt(), 4);
  EXPECT_EQ(Scalar("select count(*) from tb_mxb where ddbh='M1'").toInt(), 0);
  EXPECT_EQ(Scalar("select khbh||lxr from tb_khb").toString(), "70002二");
}

// The summary export leaves the chosen party where it is, so the detail
// export after it writes that party; figures empty on screen stay empty.
TEST_P(BatchTabTest, TheSummaryExportKeepsTheChosenPartyForTheDetailExport) {
  window_->BitBtn18Click();
  window_->Summaries().MoveTo(1);
  window_->DBGridEh4CellClick();
  dialogs_.AnswerFile(Folder() + "summary.xls");
  window_->BitBtn25Click();
  EXPECT_EQ(window_->Summaries().RecNo(), 1);
  EXPECT_EQ(ShownParties(), QStringList({"80002"}));
  dialogs_.AnswerFile(Folder() + "lines.xls");
  window_->BitBtn19Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList({"数据导出完毕！", "数据导出完毕！"}));

  XlsReader lines(Folder() + "lines.xls");
  ASSERT_EQ(lines.RowCount(), window_->PartyRows().RecordCount() + 1);
  QStringList documents;
  int goodsRows = 0, moneyRows = 0;
  for (int r = 1; r < lines.RowCount(); ++r) {
    documents << lines.Cell(r, 1);
    if (lines.Cell(r, 2) == "A") {  // a goods row: quantity and price, no arrears
      ++goodsRows;
      EXPECT_EQ(lines.Cell(r, 5), "2");
      EXPECT_EQ(lines.Cell(r, 6), "10");
      EXPECT_EQ(lines.Cell(r, 9), "") << r;
    }
    if (lines.Cell(r, 8) == "7" && lines.Cell(r, 0).startsWith("2024")) {  // a money row
      ++moneyRows;
      EXPECT_EQ(lines.Cell(r, 5), "") << r;
      EXPECT_EQ(lines.Cell(r, 6), "") << r;
    }
  }
  EXPECT_GE(goodsRows, 1);
  EXPECT_GE(moneyRows, 1);
  EXPECT_TRUE(documents.contains("N180002"));
  EXPECT_FALSE(documents.contains("N180001"));
}

TEST_P(BatchTabTest, ExportsDeleteAndTheOtherDirectionsBatch) {
  window_->BitBtn18Click();
  dialogs_.AnswerFile(Folder() + "summary.xls");
  window_->BitBtn25Click();
  dialogs_.AnswerFile(Folder() + "lines.xls");
  window_->BitBtn19Click();
  EXPECT_TRUE(QFile::exists(Folder() + "summary.xls"));
  EXPECT_TRUE(QFile::exists(Folder() + "lines.xls"));

  // The work tables are shared, but the other window's batch tab lists none
  // of these parties as its own.
  std::unique_ptr<TAccountStatementForm> other = OpenOtherStatementWindow();
  EXPECT_TRUE(other->Summaries().IsEmpty());
  EXPECT_TRUE(other->PartyRows().IsEmpty());
  other.reset();

  window_->rbb2->setChecked(true);
  window_->rbb2Click();
  dialogs_.ClearBoxes();
  dialogs_.AnswerQuestion(true);
  window_->BitBtn29Click();
  EXPECT_EQ(dialogs_.LastText(), "数据删除成功！");
  EXPECT_EQ(Count("x_cwmxb"), 0);
  EXPECT_EQ(Count("x_cwhzb"), 0);
  EXPECT_TRUE(window_->rbb2->isChecked());
  EXPECT_TRUE(window_->Summaries().IsEmpty());
  EXPECT_TRUE(window_->PartyRows().IsEmpty());
  // Nothing to print, export or delete now.
  dialogs_.ClearBoxes();
  window_->BitBtn22Click();
  window_->BitBtn25Click();
  window_->BitBtn29Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());

  // An empty date: the message, the tables as they were.
  window_->Edit8->setText("");
  window_->BitBtn18Click();
  EXPECT_EQ(dialogs_.LastText(), "账期开始日期不能为空！");
}

INSTANTIATE_TEST_SUITE_P(BothDirections, StatementBatchTest,
                         ::testing::Values(&ReceivableDirection(), &PayableDirection()),
                         [](const auto& info) {
                           return info.param == &ReceivableDirection() ? "Receivable" : "Payable";
                         });
INSTANTIATE_TEST_SUITE_P(BothDirections, BatchTabTest,
                         ::testing::Values(&ReceivableDirection(), &PayableDirection()),
                         [](const auto& info) {
                           return info.param == &ReceivableDirection() ? "Receivable" : "Payable";
                         });

}  // namespace
