// The batch of every party's statement: the builder over both directions,
// and the batch tab's filters, party rows, print, exports and delete.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include "StatementFixture.h"
#include "finance/AccountStatementBuilder.h"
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

  // Two parties with documents in the same months, one with none, and money
  // of a code that names no party.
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
    AddMoney("CWx", "99999", D("2024-01-15"), 12345);
  }
};

TEST_P(StatementBatchTest, EveryPartyGetsTheStatementItsSingleBuildGives) {
  MakeParties();
  EXPECT_EQ(Builder().BuildAll(kPeriod, NoProgress()), 3);
  const auto summaries = Table("select * from x_cwhzb order by iid");
  ASSERT_EQ(summaries.size(), 3u);
  QStringList codes;
  for (const QVariantMap& s : summaries) codes << s["khbh"].toString();
  EXPECT_EQ(codes, QStringList({"80001", "80002", "80003"}));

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
  for (int i = 0; i < 3; ++i) {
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
  // The money of a code that names no party is nowhere.
  EXPECT_EQ(Scalar("select count(*) from x_cwmxb where yfkje=12345").toInt(), 0);
  EXPECT_DOUBLE_EQ(summaries[0]["sqje"].toDouble(), 500);
  EXPECT_DOUBLE_EQ(summaries[1]["sqye"].toDouble(), 80);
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
  Db().Execute("delete from " + Direction().partyTable);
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

  // The work tables are shared: the other window's batch tab lists these parties.
  std::unique_ptr<TAccountStatementForm> other;
  if (&Direction() == &ReceivableDirection())
    other = std::make_unique<TFormcwskgl_fk>();
  else
    other = std::make_unique<TFormcwskgl>();
  other->FormShow();
  EXPECT_EQ(other->Summaries().RecordCount(), 3);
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
