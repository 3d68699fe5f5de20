// The money register: its two tabs' filters and lists, the status bar's
// cross-direction totals, tab changes, delete, export and the entry dialogs
// opened from it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <chrono>

#include "MoneyFixture.h"
#include "app/WindowCatalogue.h"
#include "finance/ui/cwszgl.h"
#include "finance/ui/xzsr.h"
#include "finance/ui/xzzc.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/StatusPanels.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/OtherProgram.h"
#include "support/PeriodReads.h"

namespace {

QDate Today() { return QDate::currentDate(); }
QDate MonthStart() { return QDate(Today().year(), Today().month(), 1); }
QDate MonthEnd() { return QDate(Today().year(), Today().month(), Today().daysInMonth()); }

class RegisterTest : public MoneyFixture {
 protected:
  void SetUp() override {
    MoneyFixture::SetUp();
    AddEntry("应收款", "CW01", "华东机电", 100, Day(MonthStart()));
    AddEntry("应收款", "CW02", "东海贸易", 50, Day(MonthEnd()));  // on the to-date, midnight
    AddEntry("应收款", "CW03", "华东机电", 7, Day(MonthEnd()) + " 10:00:00");  // after midnight
    AddEntry("应收款", "CW04", "", 1, Day(MonthStart().addDays(9)));
    AddEntry("应付款", "CW05", "华南钢材", 30, Day(MonthStart().addDays(9)));
    AddEntry("应付款", "CW06", "西部电缆", 5, Day(MonthStart().addDays(-1)));  // last month
    window_ = std::make_unique<TFormcwszgl>();
    window_->FormShow();
  }
  void TearDown() override {
    window_.reset();
    MoneyFixture::TearDown();
  }

  static QString Numbers(Query& list) {
    if (!list.Active()) return "closed";
    QStringList out;
    for (int r = 0; r < list.RecordCount(); ++r) out << list.ValueAt(r, "zddh").toString();
    return out.join(' ');
  }
  QStringList Panels() const {
    QStringList out;
    for (int i = 0; i < window_->sb1->PanelCount(); ++i) out << window_->sb1->PanelText(i);
    return out;
  }
  // Receipts, payments and balance as the status bar shows them.
  QStringList Totals() const {
    return {window_->sb1->PanelText(1), window_->sb1->PanelText(3), window_->sb1->PanelText(5)};
  }

  std::unique_ptr<TFormcwszgl> window_;
};

TEST_F(RegisterTest, OpensOnTheCurrentMonthsReceiptsWithTheTotalsOfBothDirections) {
  EXPECT_EQ(window_->windowTitle(), "财务收支管理");
  EXPECT_EQ(window_->pgg1->tabText(0), "收入管理");
  EXPECT_EQ(window_->pgg1->tabText(1), "支出管理");
  EXPECT_TRUE(window_->Edit1->text().isEmpty());
  for (TDateEdit* from : {window_->Edit2, window_->Edit5})
    EXPECT_EQ(from->text(), Day(MonthStart()));
  for (TDateEdit* to : {window_->Edit3, window_->Edit6}) EXPECT_EQ(to->text(), Day(MonthEnd()));
  EXPECT_TRUE(window_->rbsr1->isChecked());
  EXPECT_TRUE(window_->rbzc1->isChecked());
  // An empty name matches every entry, an empty name too; the entry on the
  // to-date at midnight is in, the one later that day is not.
  EXPECT_EQ(Numbers(window_->Receipts()), "CW01 CW02 CW04");
  EXPECT_EQ(Numbers(window_->Payments()), "closed");
  EXPECT_EQ(Panels(), (QStringList{"合计收入", "151", "合计支出", "30", "结余金额", "121"}));
  // An entry whose party name was never set matches no name pattern.
  Db().Execute("insert into dd_hkb(zddh,hkje,djrq,bz) values('CW07',1000,:d,'应收款')",
               {{"d", Day(MonthStart())}});
  window_->BitBtn1Click();
  EXPECT_EQ(Numbers(window_->Receipts()), "CW01 CW02 CW04");
  EXPECT_EQ(Totals(), (QStringList{"151", "30", "121"}));
}

TEST_F(RegisterTest, BothTotalsTakeTheActiveTabsNameAndDates) {
  // "华" is in a customer's and a supplier's name: the payments total counts
  // the supplier on the receipts tab.
  window_->Edit1->setText("华");
  window_->BitBtn1Click();
  EXPECT_EQ(Numbers(window_->Receipts()), "CW01");
  EXPECT_EQ(Totals(), (QStringList{"100", "30", "70"}));
  window_->Edit1->setText("东");
  window_->BitBtn1Click();
  EXPECT_EQ(Numbers(window_->Receipts()), "CW01 CW02");
  EXPECT_EQ(Totals(), (QStringList{"150", "0", "150"}));
  // The name only: a customer code finds nothing.
  window_->Edit1->setText("80001");
  window_->BitBtn1Click();
  EXPECT_EQ(Numbers(window_->Receipts()), "");
  EXPECT_EQ(Totals(), (QStringList{"0", "0", "0"}));

  // A tab change runs the selected tab with its own fields and closes the other list.
  window_->pgg1->setCurrentIndex(1);
  EXPECT_EQ(Numbers(window_->Receipts()), "closed");
  EXPECT_EQ(Numbers(window_->Payments()), "CW05");
  EXPECT_EQ(Totals(), (QStringList{"151", "30", "121"}));
  window_->Edit4->setText("南");
  window_->BitBtn11Click();
  EXPECT_EQ(Totals(), (QStringList{"0", "30", "-30"}));
  window_->pgg1->setCurrentIndex(0);
  EXPECT_EQ(Numbers(window_->Payments()), "closed");
  EXPECT_EQ(Totals(), (QStringList{"0", "0", "0"}));  // the receipts tab still holds "80001"
}

TEST_F(RegisterTest, AnEmptyDateDropsItsBoundAndABadOneStopsTheQuery) {
  window_->pgg1->setCurrentIndex(1);
  window_->Edit5->setText("");
  window_->BitBtn11Click();
  EXPECT_EQ(Numbers(window_->Payments()), "CW05 CW06");
  EXPECT_EQ(Totals(), (QStringList{"151", "35", "116"}));
  window_->Edit6->setText("");
  window_->BitBtn11Click();
  EXPECT_EQ(Totals(), (QStringList{"158", "35", "123"}));  // the whole history

  window_->Edit6->setText("2026-02-30");
  window_->BitBtn11Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{"“2026-02-30”不是有效的日期，请按 yyyy-MM-dd 输入！"});
  EXPECT_EQ(Numbers(window_->Payments()), "closed");
  EXPECT_EQ(Totals(), (QStringList{"158", "35", "123"}));
  window_->BitBtn14Click();  // nothing listed: nothing asked
  window_->BitBtn15Click();  // nothing exported
  EXPECT_EQ(Count("dd_hkb"), 6);
  EXPECT_TRUE(dialogs_.AllUsed());
}

// A typed period lists the same entries with the same totals whichever way
// it is read: through the date index, or in the number's order with the
// dates tested on each entry, as the cleared dates are. Numbers tie and
// differ in letter case; one entry has no date, one a time.
TEST_F(RegisterTest, ATypedPeriodListsTheSameEntriesAndTotalsReadEitherWay) {
  AddEntry("应收款", "cw02", "华东机电", 3, Day(MonthStart().addDays(2)));
  AddEntry("应收款", "CW02", "东海贸易", 4, Day(MonthStart().addDays(-40)));
  AddEntry("应收款", "CW07", "东海贸易", 9, Day(MonthStart()));
  Db().Execute("update dd_hkb set djrq=null where zddh='CW07'");
  const QString from = Day(MonthStart().addDays(2)), to = Day(MonthEnd());
  const QString periods[][2] = {
      {from, to}, {from, from}, {"2040-01-01", "2040-12-31"}, {"2000-01-02", "2030-12-30"},
      {from, ""}, {"", from}};
  for (const auto& p : periods) {
    SCOPED_TRACE((p[0] + ".." + p[1]).toStdString());
    QStringList seen;
    for (const PeriodWay way : kPeriodWays) {
      const PeriodReadAs readAs(way);
      window_->Edit2->setText(p[0]);
      window_->Edit3->setText(p[1]);
      window_->BitBtn1Click();
      seen << Numbers(window_->Receipts()).toUpper() + " | " + Totals().join(' ');
    }
    EXPECT_EQ(seen.count(seen.front()), seen.size()) << seen.join("\n").toStdString();
  }
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(RegisterTest, PresetsOnlyFillTheFields) {
  window_->rbsr2->setChecked(true);
  window_->rbsr2Click();
  EXPECT_EQ(window_->Edit2->text(), QString("%1-01-01").arg(Today().year()));
  EXPECT_EQ(window_->Edit3->text(), QString("%1-12-31").arg(Today().year()));
  EXPECT_EQ(window_->Edit5->text(), Day(MonthStart()));  // the other tab keeps its fields
  EXPECT_EQ(Numbers(window_->Receipts()), "CW01 CW02 CW04");
  window_->rbzc2Click();
  EXPECT_EQ(window_->Edit6->text(), QString("%1-12-31").arg(Today().year()));
  window_->rbsr1Click();
  EXPECT_EQ(window_->Edit3->text(), Day(MonthEnd()));
}

TEST_F(RegisterTest, DeleteAsksAndRemovesTheSelectedEntryOnly) {
  window_->Receipts().MoveTo(1);
  dialogs_.AnswerQuestion(false);
  window_->BitBtn4Click();
  EXPECT_EQ(Count("dd_hkb"), 6);
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.Boxes()[0].caption, "询问");
  EXPECT_EQ(dialogs_.Boxes()[0].text, "您确定要删除你选择的这条记录吗？");
  dialogs_.AnswerQuestion(true);
  window_->BitBtn4Click();
  EXPECT_EQ(Scalar("select count(*) from dd_hkb where zddh='CW02'").toInt(), 0);
  EXPECT_EQ(Count("dd_hkb"), 5);
  EXPECT_EQ(Numbers(window_->Receipts()), "CW01 CW04");
  EXPECT_EQ(Totals(), (QStringList{"101", "30", "71"}));
}

TEST_F(RegisterTest, ExportWritesTheTabsGrid) {
  const QString file = Folder() + "money.xls";
  dialogs_.AnswerFile(file);
  window_->BitBtn5Click();
  EXPECT_TRUE(QFileInfo(file).size() > 0);
  EXPECT_EQ(dialogs_.LastText(), "数据导出完毕！");
}

TEST_F(RegisterTest, TheEntryDialogsSaveIntoTheListBehindThemAndTheTabRunsAgain) {
  dialogs_.OnExec([this](QDialog* d) {
    auto* dialog = dynamic_cast<TFormxzsr*>(d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    EXPECT_EQ(dialog->edjh->text(), TodayStem() + "00001");  // ini was pressed
    dialog->Edit1->setText("货款");
    dialog->Edit2->setText("9");
    dialog->Edit4->setText("80002");
    dialog->BitBtn1Click();
    // The list behind shows the new entry at once.
    EXPECT_EQ(window_->Receipts().RecordCount(), 4);
    return 0;
  });
  window_->BitBtn2Click();
  EXPECT_EQ(window_->Receipts().RecordCount(), 4);
  EXPECT_EQ(Totals(), (QStringList{"160", "30", "130"}));

  window_->pgg1->setCurrentIndex(1);
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(dynamic_cast<TFormxzzc*>(d), nullptr);
    return 0;
  });
  window_->BitBtn12Click();
  EXPECT_EQ(Numbers(window_->Payments()), "CW05");
  EXPECT_TRUE(dialogs_.AllUsed());
}

// 新增收款 and 新增付款 behind another program's exclusive lock: one box names
// the click, no dialog opens, and the list stays as it was, its current row
// too. The dialog's 保存 behind the lock says the save, its party check included.
TEST_F(RegisterTest, TheEntryDialogsBehindAnExclusiveLockNameTheClickOrTheSave) {
  window_->Receipts().MoveTo(1);
  for (QPushButton* add : {window_->BitBtn2, window_->BitBtn12}) {
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      Guarded([&] { add->click(); });
    }
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Click, add->text())});
    EXPECT_EQ(Numbers(window_->Receipts()), "CW01 CW02 CW04");
    EXPECT_EQ(window_->Receipts().RecNo(), 1);
  }

  dialogs_.ClearBoxes();
  dialogs_.OnExec([this](QDialog* d) {
    auto* dialog = dynamic_cast<TFormxzsr*>(d);
    dialog->Edit1->setText("货款");
    dialog->Edit2->setText("9");
    dialog->Edit4->setText("80002");
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      Guarded([&] { dialog->BitBtn1->click(); });
    }
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
    EXPECT_EQ(dialog->Edit2->text(), "9");
    return 0;
  });
  window_->BitBtn2->click();
  EXPECT_EQ(Count("dd_hkb"), 6);
}

// While the dialog is open each save shows in the list and in the totals
// beside it, under the filter the list was opened with (a name typed into the
// tab but not yet queried does not count).
TEST_F(RegisterTest, TheTotalsFollowEachSaveOfTheOpenDialog) {
  window_->pgg1->setCurrentIndex(1);
  window_->Edit4->setText("南");  // typed, not queried
  std::vector<QStringList> seen;
  dialogs_.OnExec([&](QDialog* d) {
    auto* dialog = dynamic_cast<TFormxzzc*>(d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog) return 0;
    for (const char* amount : {"12.5", "0.25"}) {
      dialog->Edit1->setText("运费");
      dialog->Edit2->setText(amount);
      dialog->Edit4->setText("90002");
      dialog->Edit5->setText("西部电缆");
      dialog->BitBtn1Click();
      seen.push_back(Totals());
      seen.back() << Numbers(window_->Payments());
    }
    return 0;
  });
  window_->BitBtn12Click();
  const QString first = TodayStem() + "00001", second = TodayStem() + "00002";
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (QStringList{"151", "42.5", "108.5", "CW05 " + first}));
  EXPECT_EQ(seen[1], (QStringList{"151", "42.75", "108.25", "CW05 " + first + " " + second}));
  // After the dialog the tab runs again with its fields as they are now.
  EXPECT_EQ(Totals(), (QStringList{"0", "30", "-30"}));
}

TEST_F(RegisterTest, TheMenuItemOpensTheRegister) {
  RegisterWindows();
  const TWindowKind* kind = FindWindowKind("s_yskgl");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->create(), nullptr);  // one register at a time
  window_.reset();
  std::unique_ptr<QWidget> opened(kind->create());
  EXPECT_NE(dynamic_cast<TFormcwszgl*>(opened.get()), nullptr);
  ClearWindowRegistry();
}

// --- vouchers ------------------------------------------------------------------------

class RegisterVoucherTest : public RegisterTest {
 protected:
  void SetUp() override {
    RegisterTest::SetUp();
    WriteMissingTemplates(Folder() + "report");
    // A sales order saved just before: its rows unprinted, the print context on it.
    for (const char* table : {"dd_mxbls", "dd_mxb", "dd_hzb"})
      Db().Execute(
          QStringLiteral("insert into %1(ddbh,ddzt) values('DD0001','未打印')").arg(table));
    PrintDocKind = dkSalesOrder;
    PrintDocNo = "DD0001";
  }
  QStringList OrderStatus() {
    QStringList s;
    for (const char* table : {"dd_mxbls", "dd_mxb", "dd_hzb"})
      s << Scalar(QStringLiteral("select ddzt from %1 where ddbh='DD0001'").arg(table)).toString();
    return s;
  }
};

TEST_F(RegisterVoucherTest, AReprintPrintsTheSelectedEntryAndMarksNoDocument) {
  OperatorName = "李出纳";
  window_->Receipts().MoveTo(1);  // CW02, 东海贸易
  const QString pdf = Folder() + "voucher.pdf";
  dialogs_.OnExec([&](QDialog* d) {
    auto* preview = qobject_cast<ReportPreview*>(d);
    EXPECT_NE(preview, nullptr);
    if (!preview) return 0;
    dialogs_.OnExec([&](QDialog* p) {
      qobject_cast<QPrintDialog*>(p)->printer()->setOutputFileName(pdf);
      return int(QDialog::Accepted);
    });
    preview->PrintClick();
    return int(QDialog::Rejected);
  });
  window_->BitBtn17Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_EQ(OrderStatus(), (QStringList{"未打印", "未打印", "未打印"}));
  EXPECT_EQ(PrintDocKind, dkAccountStatement);
  EXPECT_EQ(PrintDocNo, "DD0001");

  EXPECT_EQ(Count("x_hkdyb"), 1);
  EXPECT_EQ(Scalar("select djh from x_hkdyb").toString(), "CW02");
  EXPECT_EQ(Scalar("select czy from x_hkdyb").toString(), "李出纳");
  EXPECT_EQ(Scalar("select jedx from x_hkdyb").toString(), "伍拾元整");
  const PreparedReport& r = window_->RMsdg.Prepared();
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(r.pages[0].TextsOf("title"), QStringList{"收款凭证"});
  EXPECT_EQ(r.pages[0].TextsOf("dwmc"), QStringList{"东海贸易"});

  // The payments tab prints its own voucher, replacing the buffer's row.
  window_->pgg1->setCurrentIndex(1);
  dialogs_.OnExec([](QDialog*) { return 0; });
  window_->BitBtn18Click();
  EXPECT_EQ(Count("x_hkdyb"), 1);
  EXPECT_EQ(Scalar("select djh from x_hkdyb").toString(), "CW05");
  EXPECT_EQ(window_->RMsdg.Prepared().pages[0].TextsOf("title"), QStringList{"付款凭证"});
  EXPECT_EQ(OrderStatus(), (QStringList{"未打印", "未打印", "未打印"}));
}

TEST_F(RegisterVoucherTest, AMissingTemplateIsNamedAndNothingIsShown) {
  dialogs_.OnExec([](QDialog*) { return 0; });
  window_->BitBtn17Click();  // a first preview
  const QString file = Folder() + "report/stpt.rmf";
  ASSERT_TRUE(QFile::remove(file));
  window_->BitBtn17Click();  // no preview expected
  EXPECT_EQ(dialogs_.Texts(), QStringList{"报表模板不存在：" + QDir::toNativeSeparators(file)});
  EXPECT_TRUE(window_->RMsdg.Prepared().IsEmpty());
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(RegisterVoucherTest, DesignOpensTheTabsTemplateAndAnEmptyListPrintsNothing) {
  QString designed;
  dialogs_.OnExec([&](QDialog* d) {
    designed = qobject_cast<ReportDesigner*>(d)->Path();
    return 0;
  });
  window_->BitBtn20Click();
  EXPECT_EQ(QFileInfo(designed).fileName(), "stptf.rmf");
  window_->Edit1->setText("没有这个客户");
  window_->BitBtn1Click();
  window_->BitBtn17Click();  // nothing listed: no preview, no buffer row
  EXPECT_EQ(Count("x_hkdyb"), 0);
  EXPECT_TRUE(dialogs_.AllUsed());
}

}  // namespace
