// The money register: its two tabs' filters and lists, the status bar's
// cross-direction totals, tab changes, delete, export and the entry dialogs
// opened from it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "MoneyFixture.h"
#include "app/WindowCatalogue.h"
#include "finance/ui/cwszgl.h"
#include "finance/ui/xzsr.h"
#include "finance/ui/xzzc.h"
#include "platform/ui/StatusPanels.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/ui/WindowRegistry.h"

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

}  // namespace
