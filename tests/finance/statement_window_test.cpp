// The account statement windows headless, with customers and with
// suppliers: build, show rule, delete, print through the shipped template,
// export and the party search.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "StatementFixture.h"
#include "finance/AccountStatementBuilder.h"
#include "finance/ui/cwskgl.h"
#include "finance/ui/cwskgl_fk.h"
#include "masterdata/PartyKind.h"
#include "masterdata/ui/TreePickForm.h"
#include "platform/grid/DBGridEh.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"

namespace {

class StatementWindowTest : public StatementFixture,
                            public ::testing::WithParamInterface<const StatementDirection*> {
 protected:
  StatementWindowTest() : StatementFixture(*GetParam()) {}

  void SetUp() override {
    StatementFixture::SetUp();
    WriteMissingTemplates(Folder() + "report");
    OperatorName = QStringLiteral("张三");
    Db().Execute("update dd_yfgsmcb set gsmc='本公司',gsdh='020',gsdz='广州'");
    AddParty("80001", "甲公司", "李四", "0101");
    AddParty("80002", "乙公司", "王五", "0202");
    const QDate today = QDate::currentDate();
    AddNote("N1", "80001", today, {{"A", 2, 10.5}});
    AddMoney("CW1", "80001", today, 100, "收款");
    window_ = Open();
  }
  void TearDown() override {
    window_.reset();
    StatementFixture::TearDown();
  }

  std::unique_ptr<TAccountStatementForm> Open() { return OpenStatementWindow(); }

  void BuildFirstParty() {
    window_->Edit1->setText("甲");
    window_->Edit4->setText("80001");
    window_->BitBtn1Click();
  }

  QString RowText(int row, const char* field) {
    return window_->Statement().ValueAt(row, QString::fromLatin1(field)).toString();
  }

  std::unique_ptr<TAccountStatementForm> window_;
};

TEST_P(StatementWindowTest, ShowSetsThePeriodsAndTheBuildShowsTheStatementInDisplayOrder) {
  const QDate today = QDate::currentDate();
  EXPECT_EQ(window_->Edit2->text(), DateText(today.addDays(-30)));
  EXPECT_EQ(window_->Edit3->text(), DateText(today));
  EXPECT_EQ(window_->Edit8->text(), DateText(today.addDays(-60)));
  EXPECT_EQ(window_->Edit9->text(), DateText(today));
  EXPECT_EQ(window_->pgc->currentWidget(), window_->TabSheet1);

  BuildFirstParty();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  DataSet& rows = window_->Statement();
  ASSERT_EQ(rows.RecordCount(), 5);
  EXPECT_EQ(RowText(0, "strdrq"), "上期余额(欠款)");
  EXPECT_EQ(RowText(1, "djh"), "N1");
  EXPECT_EQ(RowText(2, "spmc"), Direction().moneyMarker);
  EXPECT_EQ(RowText(3, "strdrq"), "小计");
  EXPECT_EQ(RowText(4, "strdrq"), "总计");
  // Subtotals fuchsia, the total red, the rest in the grid's colour.
  DataSetModel* model = window_->DBGridEh2->Model();
  auto colour = [&](int row) {
    return model->data(model->index(row, 0), Qt::ForegroundRole).value<QColor>();
  };
  EXPECT_FALSE(colour(1).isValid());
  EXPECT_EQ(colour(3), QColor(255, 0, 255));
  EXPECT_EQ(colour(4), QColor(255, 0, 0));
  EXPECT_EQ(model->CellText(4, 7), "21.00");
  EXPECT_EQ(model->CellText(4, 9), "0.00");
  EXPECT_EQ(model->CellText(4, 10), "79.00");

  // Switching tabs empties tab 1's grid until the next build.
  window_->pgc->setCurrentWidget(window_->TabSheet3);
  window_->pgc->setCurrentWidget(window_->TabSheet1);
  EXPECT_FALSE(window_->Statement().Active());
}

TEST_P(StatementWindowTest, AReopenedWindowShowsASingleStatementButNotABatch) {
  BuildFirstParty();
  auto again = Open();
  ASSERT_TRUE(again->Statement().Active());
  EXPECT_EQ(again->Statement().RecordCount(), 5);
  for (int r = 1; r < 5; ++r)  // entry order
    EXPECT_GT(again->Statement().ValueAt(r, "iid").toInt(),
              again->Statement().ValueAt(r - 1, "iid").toInt());
  EXPECT_TRUE(again->Edit4->text().isEmpty());
  again.reset();
  AccountStatementBuilder(Db(), Direction(), QDate::currentDate(), "x")
      .BuildAll({DateText(QDate::currentDate().addDays(-30)), DateText(QDate::currentDate())},
                NoProgress());
  again = Open();
  EXPECT_FALSE(again->Statement().Active());
  // Print, export and delete do nothing on the empty grid.
  again->BitBtn17Click();
  again->BitBtn5Click();
  again->BitBtn4Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Count("tb_khb"), 0);
}

// The two directions share the work tables: a window shows the statements
// of its own direction only, never the other's under its captions.
TEST_P(StatementWindowTest, TheOtherDirectionsStatementsAreNotShownAsTheWindowsOwn) {
  BuildFirstParty();
  auto other = OpenOtherStatementWindow();
  EXPECT_FALSE(other->Statement().Active());
  EXPECT_TRUE(other->Summaries().IsEmpty());
  EXPECT_TRUE(other->PartyRows().IsEmpty());
  // Print, export and delete find nothing of theirs.
  other->BitBtn17Click();
  other->BitBtn22Click();
  other->BitBtn29Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Count("x_cwmxb"), 5);

  // The other direction's build replaces this one's: this window shows nothing.
  const StatementDirection& o = OtherDirection();
  Db().Execute(QStringLiteral("insert into %1(%2,%3) values('90001','对方')")
                   .arg(o.partyTable, o.partyCodeColumn, o.partyNameColumn));
  other->Edit8->setText(DateText(QDate::currentDate().addDays(-30)));
  other->BitBtn18Click();
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
  EXPECT_EQ(other->Summaries().RecordCount(), 1);
  other.reset();
  EXPECT_EQ(Count("x_cwhzb"), 1);
  auto again = Open();
  EXPECT_FALSE(again->Statement().Active());
  EXPECT_TRUE(again->Summaries().IsEmpty());
  // Its own batch again: listed.
  again->Edit8->setText(DateText(QDate::currentDate().addDays(-30)));
  again->BitBtn18Click();
  EXPECT_EQ(again->Summaries().RecordCount(), 2);
}

TEST_P(StatementWindowTest, RefusedInputIsShownAndKeepsTheLastStatement) {
  BuildFirstParty();
  window_->Edit4->clear();
  window_->BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), Direction().money->EmptyCodeMessage());
  window_->Edit4->setText("80001");
  window_->Edit2->setText("2024-02-30");
  window_->BitBtn1Click();
  EXPECT_EQ(dialogs_.LastText(), "“2024-02-30”不是有效的日期，请按 yyyy-MM-dd 输入！");
  EXPECT_EQ(Count("x_cwmxb"), 5);
  EXPECT_EQ(window_->Statement().RecordCount(), 5);
}

// A code of no party, in the master data or on any of the direction's
// documents, is refused as the party search refuses it; a party deleted from
// the master data but named on its documents still has its statement.
TEST_P(StatementWindowTest, ACodeOfNoPartyIsRefusedAndADeletedPartysCodeBuilds) {
  BuildFirstParty();
  AddMoney("CW9", "80007", QDate::currentDate(), 5, "", OtherDirection().money->bz);
  for (const char* code : {"80009", "80007"}) {
    window_->Edit1->setText("甲公司");
    window_->Edit4->setText(code);
    window_->BitBtn1Click();
    EXPECT_EQ(dialogs_.LastText(), NoPartyFoundMessage()) << code;
    EXPECT_EQ(Count("x_cwmxb"), 5);
    EXPECT_EQ(window_->Statement().RecordCount(), 5);
    EXPECT_EQ(window_->Edit1->text(), "甲公司");
  }
  Db().Execute(QStringLiteral("update %1 set khmc='甲旧名'").arg(Direction().lineTable));
  Db().Execute(QStringLiteral("delete from %1").arg(Direction().partyTable));
  dialogs_.ClearBoxes();
  BuildFirstParty();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(window_->Statement().RecordCount(), 5);
  EXPECT_EQ(window_->Edit1->text(), "甲旧名");
}

TEST_P(StatementWindowTest, DeleteAsksThenEmptiesBothWorkTables) {
  BuildFirstParty();
  dialogs_.AnswerQuestion(false);
  window_->BitBtn4Click();
  EXPECT_EQ(Count("x_cwmxb"), 5);
  dialogs_.AnswerQuestion(true);
  window_->BitBtn4Click();
  ASSERT_EQ(dialogs_.Boxes().size(), 3u);
  EXPECT_EQ(dialogs_.Boxes()[0].text, "您确定要删除当前对账数据吗？");
  EXPECT_EQ(dialogs_.Boxes()[0].caption, "询问");
  EXPECT_EQ(dialogs_.LastText(), "数据删除成功！");
  EXPECT_EQ(Count("x_cwmxb"), 0);
  EXPECT_EQ(Count("x_cwhzb"), 0);
  EXPECT_TRUE(window_->Statement().Active());
  EXPECT_TRUE(window_->Statement().IsEmpty());
}

TEST_P(StatementWindowTest, PrintFillsTheBuffersFromTheRowsAndMarksNothing) {
  BuildFirstParty();
  const QString period = "账期：" + window_->Edit2->text() + " 到 " + window_->Edit3->text();
  // Fields changed after the build do not reach the printed header.
  window_->Edit4->setText("80002");
  window_->Edit2->setText("2020-01-01");
  PrintDocKind = dkSalesOrder;
  PrintDocNo = "DD0001";
  dialogs_.OnExec([](QDialog*) { return 0; });  // the preview
  window_->BitBtn17Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
  EXPECT_EQ(PrintDocKind, dkAccountStatement);
  EXPECT_EQ(PrintDocNo, "DD0001");

  const auto lines = Table("select * from tb_mxb order by ixh");
  ASSERT_EQ(lines.size(), 5u);
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["ixh"].toInt(), int(i) + 1);
    EXPECT_EQ(lines[i]["zdjh"].toString(), "N1_1");
    EXPECT_EQ(lines[i]["drq"].toString(), DateText(QDate::currentDate()));
  }
  EXPECT_EQ(lines[1]["ddbh"].toString(), "N1");
  EXPECT_EQ(lines[1]["ddsl"].toString(), "2");
  EXPECT_EQ(lines[1]["dj"].toString(), "10.5");
  EXPECT_EQ(lines[1]["ddje"].toString(), "21");
  EXPECT_TRUE(lines[1]["yfkje"].isNull());
  EXPECT_EQ(lines[2]["ddsl"].toString(), "");
  EXPECT_EQ(lines[2]["ddje"].toString(), "");
  EXPECT_DOUBLE_EQ(lines[2]["yfkje"].toDouble(), 100);
  EXPECT_TRUE(lines[0]["ye"].isNull());
  EXPECT_EQ(lines[4]["strdrq"].toString(), "总计");
  EXPECT_DOUBLE_EQ(lines[4]["ye"].toDouble(), 79);  // closes in credit: 21 - 100
  EXPECT_DOUBLE_EQ(lines[4]["qkje"].toDouble(), 0);

  const auto headers = Table("select * from tb_khb");
  ASSERT_EQ(headers.size(), 1u);
  const QVariantMap& h = headers[0];
  EXPECT_EQ(h["zdjh"].toString(), "N1_1");
  EXPECT_EQ(h["khbh"].toString(), "80001");
  EXPECT_EQ(h["khmc"].toString(), "甲公司");
  EXPECT_EQ(h["ddbh"].toString(), "");
  EXPECT_EQ(h["lxr"].toString(), "李四");
  EXPECT_EQ(h["lxdh"].toString(), "0101");
  EXPECT_EQ(h["bzsm"].toString(), period);
  EXPECT_EQ(h["ddsl"].toString(), "0");
  EXPECT_EQ(h["ddje"].toString(), "0");
  EXPECT_EQ(h["jedx"].toString(), "");
  EXPECT_EQ(h["czy"].toString(), "张三");
  EXPECT_EQ(h["gsmc"].toString(), "本公司");
  ASSERT_TRUE(window_->LastPrint());
  EXPECT_FALSE(window_->LastPrint()->Prepared().context.IsSet());
  const QStringList texts = window_->LastPrint()->Prepared().AllTexts();
  EXPECT_TRUE(texts.contains("本公司"));
  EXPECT_TRUE(texts.contains(period)) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("总计"));
  EXPECT_TRUE(texts.contains("79.00"));
}

TEST_P(StatementWindowTest,
       AStatementInArrearsPrintsTheTotalsSurplusAsZeroAndWithoutNotesKeyIsBare) {
  window_->Edit1->setText("乙");
  window_->Edit4->setText("80002");
  window_->Edit2->setText("2001-01-01");
  AddMoney("CW9", "80002", QDate::currentDate(), 5);
  AddNote("N0", "80002", D("2000-01-01"), {{"A", 1, 30}});
  window_->BitBtn1Click();
  dialogs_.OnExec([](QDialog*) { return 0; });
  window_->BitBtn17Click();
  const auto lines = Table("select * from tb_mxb order by ixh");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["zdjh"].toString(), "_1");
  EXPECT_DOUBLE_EQ(lines[3]["qkje"].toDouble(), 25);
  EXPECT_FALSE(lines[3]["ye"].isNull());
  EXPECT_DOUBLE_EQ(lines[3]["ye"].toDouble(), 0);
}

TEST_P(StatementWindowTest, AMissingTemplateIsNamedAndNothingIsPreviewed) {
  BuildFirstParty();
  const QString path =
      Folder() + "report/" +
      (&Direction() == &ReceivableDirection() ? "sdgck2w_dz.rmf" : "sdgck2w_dzf.rmf");
  ASSERT_TRUE(QFile::remove(path));
  window_->BitBtn17Click();
  EXPECT_EQ(dialogs_.LastText(), "报表模板不存在：" + path);
}

TEST_P(StatementWindowTest, ExportWritesTheGrid) {
  BuildFirstParty();
  const QString file = Folder() + "statement.xls";
  dialogs_.AnswerFile(file);
  window_->BitBtn5Click();
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_EQ(dialogs_.LastText(), "数据导出完毕！");
}

TEST_P(StatementWindowTest, ASearchWithOneHitFillsNameAndCode) {
  window_->Edit1->setText(&Direction() == &ReceivableDirection() ? "乙公" : "8000");
  if (&Direction() == &PayableDirection()) {
    // Suppliers match by prefix only: both codes begin with 8000.
    dialogs_.OnExec([](QDialog*) { return 7; });  // the picker, left without a choice
    window_->BitBtn9Click();
    EXPECT_TRUE(window_->Edit4->text().isEmpty());
    window_->Edit1->setText("乙");
  }
  window_->BitBtn9Click();
  EXPECT_EQ(window_->Edit1->text(), "乙公司");
  EXPECT_EQ(window_->Edit4->text(), "80002");
}

// Enter in the code field runs the party search with the code (no hit: on to
// the start date; one: taken; several: the picker), and a build from the
// code names the party by it, on screen, in the summary row and on paper,
// whatever name is typed.
TEST_P(StatementWindowTest, EnterInTheCodeFieldFindsThePartyAndTheBuildNamesIt) {
  window_->show();
  QApplication::setActiveWindow(window_.get());
  const auto enterIn = [](QWidget* w) {
    w->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    return QApplication::focusWidget();
  };
  window_->Edit4->setText("K77");
  EXPECT_EQ(enterIn(window_->Edit4), window_->Edit2->Edit());
  EXPECT_EQ(window_->Edit4->text(), "K77");
  EXPECT_EQ(window_->Edit1->text(), "");
  window_->Edit4->setText("8000");
  const QString codeColumn = Direction().partyCodeColumn;
  dialogs_.OnExec([codeColumn](QDialog* d) {
    EXPECT_TRUE(qobject_cast<TTreePickForm*>(d)->List().Locate(codeColumn, "80002"));
    return kPickChosen;
  });
  EXPECT_EQ(enterIn(window_->Edit4), window_->Edit2->Edit());
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(window_->Edit1->text(), "乙公司");
  EXPECT_EQ(window_->Edit4->text(), "80002");
  window_->Edit4->setText("80001");
  EXPECT_EQ(enterIn(window_->Edit4), window_->Edit2->Edit());
  EXPECT_EQ(window_->Edit1->text(), "甲公司");

  // Built from the code alone, and with another party's name typed.
  for (const QString& typed : {QString(""), QStringLiteral("乙公司")}) {
    window_->Edit1->setText(typed);
    window_->Edit4->setText("80001");
    window_->BitBtn1Click();
    EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
    EXPECT_EQ(window_->Edit1->text(), "甲公司");
    EXPECT_EQ(Scalar("select group_concat(distinct khmc) from x_cwmxb").toString(), "甲公司");
    EXPECT_EQ(Scalar("select khmc from x_cwhzb").toString(), "甲公司");
    dialogs_.OnExec([](QDialog*) { return 0; });
    window_->BitBtn17Click();
    EXPECT_EQ(Scalar("select khmc from tb_khb").toString(), "甲公司");
    ASSERT_TRUE(window_->LastPrint());
    EXPECT_TRUE(window_->LastPrint()->Prepared().AllTexts().join('|').contains("甲公司"));
  }
}

// Opened behind another program's exclusive lock the window says in itself
// and in one box that it did not read its statements; 查询统计, once the other
// program has let go, builds one and shows it, and the line goes.
TEST_P(StatementWindowTest, OpenedBehindAnotherProgramsLockItSaysSoUntilABuild) {
  window_.reset();
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    const UserAction menuClick;
    window_ = Open();
  }
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
  const QString unread = LockedReadsText({Undone::List}, QStringLiteral("请点击“查询统计”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  auto* line = window_->findChild<QLabel*>("UnreadLine");
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  BuildFirstParty();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(window_->Statement().RecordCount(), 5);
}

// Each button of both tabs behind another program's exclusive lock, and those
// that write behind its read: one box names what the user clicked, and the
// statement, the summaries and the work tables stay as they were. A radio
// button's list not read is said in the window until 查询统计 reads it.
TEST_P(StatementWindowTest, EachButtonBehindTheLockNamesItsActionAndKeepsTheStatement) {
  BuildFirstParty();
  window_->BitBtn18Click();
  window_->pgc->setCurrentWidget(window_->TabSheet1);
  BuildFirstParty();
  const auto workTables = [&] {
    return Scalar(
               "select (select count(*)||'|'||total(qkje) from x_cwmxb)||'|'||"
               "(select count(*)||'|'||total(bqjyje) from x_cwhzb)")
        .toString();
  };
  const QString tables = workTables();
  auto* line = window_->findChild<QLabel*>("UnreadLine");
  ASSERT_TRUE(line);
  using Hold = OtherProgram::Hold;
  struct Case {
    Hold hold;
    QAbstractButton* button;
    QString shown;
    bool asks = false;  // a question answered Yes first
  } cases[] = {
      {Hold::Exclusive, window_->BitBtn1, LockedText(Undone::Build)},
      {Hold::Exclusive, window_->BitBtn17, LockedText(Undone::Click, window_->BitBtn17->text())},
      {Hold::Exclusive, window_->BitBtn4, LockedText(Undone::Delete), true},
      {Hold::Read, window_->BitBtn17, LockedText(Undone::Click, window_->BitBtn17->text())},
      {Hold::Read, window_->BitBtn4, LockedText(Undone::Delete), true},
      {Hold::Exclusive, window_->BitBtn18, LockedText(Undone::Build)},
      {Hold::Exclusive, window_->BitBtn22, LockedText(Undone::Click, window_->BitBtn22->text())},
      {Hold::Exclusive, window_->BitBtn29, LockedText(Undone::Delete), true},
      {Hold::Read, window_->BitBtn22, LockedText(Undone::Click, window_->BitBtn22->text())},
      {Hold::Exclusive, window_->rbb2,
       LockedReadsText({Undone::Lines, Undone::List}, QStringLiteral("请点击“查询统计”"))},
  };
  // The boxes shown, not the questions asked.
  const auto messages = [&] {
    QStringList texts;
    for (const auto& box : dialogs_.Boxes())
      if (box.kind == "message") texts << box.text;
    return texts;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button->text().toStdString() +
                 (c.hold == Hold::Read ? " behind a read" : " behind an exclusive lock"));
    // Tab 1's cases come first: showing tab 1 again would close its statement.
    if (window_->TabSheet3->isAncestorOf(c.button))
      window_->pgc->setCurrentWidget(window_->TabSheet3);
    const int statement = window_->Statement().RecordCount();
    dialogs_.ClearBoxes();
    if (c.asks) dialogs_.AnswerQuestion(true);
    {
      const OtherProgram holder(Db().Path(), c.hold, std::chrono::seconds(30));
      c.button->click();  // no preview, file dialog or editor may open
    }
    ASSERT_TRUE(WaitUntil([&] { return !messages().isEmpty(); }, 3000));
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(messages(), QStringList{c.shown}) << messages().join('|').toStdString();
    EXPECT_EQ(dialogs_.Boxes().back().icon, Dialogs::Icon::None);
    EXPECT_TRUE(dialogs_.AllUsed());
    EXPECT_EQ(workTables(), tables);
    if (window_->TabSheet1->isAncestorOf(c.button))
      EXPECT_EQ(window_->Statement().RecordCount(), statement);
  }
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(Count("tb_khb"), 0);
  window_->BitBtn18Click();
  EXPECT_TRUE(line->isHidden());
}

INSTANTIATE_TEST_SUITE_P(BothDirections, StatementWindowTest,
                         ::testing::Values(&ReceivableDirection(), &PayableDirection()),
                         [](const auto& info) {
                           return info.param == &ReceivableDirection() ? "Receivable" : "Payable";
                         });

}  // namespace
