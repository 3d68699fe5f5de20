/*
 * Drives the quotation editor through its fields and button slots and checks both what the form
 * shows and what reaches the database. A line goes from the goods search into the scratch table
 * dd_bjmxbls, and saving carries it into dd_bjmxb with a header in dd_bjhzb. After a save the form
 * starts a new quotation, so tests that go on with the stored one keep its number first and call
 * LoadStored. Modal dialogs are answered through dialogs_, which has to be set up before the click
 * that opens them.
 */
#include "quotations/ui/xzbjd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "OfferFixture.h"
#include "masterdata/ui/TreePickForm.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/EditorFixture.h"

namespace {

QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

class XzbjdTest : public EditorFixture<TFormxzbjd, OfferFixture> {
 protected:
  void BeforeOpening() override { AppGlobal->str_savedy = "否"; }
  // Payment and delivery are left untouched, so a test that needs them types them itself. The text
  // in Edit19 ends up in the htbh column.
  void TypeHeader() {
    TypeParty("K01");
    form_->Edit19->setText("30天");
    form_->ComboBox4->setEditText("赵六");
  }
  // Returns the first column of every row. Expected pick lists are read this way so that the
  // database's own sort order applies, not one written into the test.
  QStringList Column(const QString& sql) {
    QStringList values;
    Query q(&Db());
    q.SetSQL(sql);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) values << q.AsString(q.FieldName(0));
    return values;
  }
};

TEST_F(XzbjdTest, NewQuotationTakesTheNextNumberWithEmptyLinesAndThePickLists) {
  // The rows are added after the form has opened, so BitBtn4Click has to look up the number again.
  // The highest stored serial is 0010, which makes the next one 0011.
  for (const char* serial : {"0009", "0010"})
    Db().Execute("insert into dd_bjhzb(ddbh) values(:n)", {{"n", Today("BJ", serial)}});
  form_->BitBtn4Click();
  EXPECT_EQ(form_->windowTitle(), "编辑报价单");
  EXPECT_EQ(form_->Edit2->text(), Today("BJ", "0011"));
  EXPECT_EQ(form_->Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(form_->GridData().RecordCount(), 0);
  EXPECT_EQ(Panel(1), "0");
  EXPECT_EQ(Panel(3), "0");
  EXPECT_EQ(Items(form_->ComboBox5),
            Column("select nr from dd_fzb where bz='付款方式' order by nr"));
  // Two empty lists would also compare equal, so the size is checked separately.
  EXPECT_EQ(Items(form_->ComboBox5).size(), 2);
  EXPECT_EQ(Items(form_->ComboBox6), QStringList({"自提"}));
  EXPECT_EQ(Items(form_->ComboBox4), Column("select xm from dd_ywyb order by xm"));
  EXPECT_EQ(form_->ComboBox5->currentText(), "");
  // isVisibleTo asks whether the control would show if the form did, so the check does not depend
  // on the form being on screen.
  EXPECT_FALSE(form_->Edit9->isVisibleTo(form_.get()));
  EXPECT_FALSE(form_->BitBtn14->isVisibleTo(form_.get()));
}

TEST_F(XzbjdTest, CustomerCodesMatchByPrefixNamesAnywhere) {
  form_->Edit21->setText("华天");
  form_->BitBtn10Click();  // one hit: no picker
  EXPECT_EQ(form_->Edit21->text(), "K01");
  EXPECT_EQ(form_->Edit3->text(), "北京华天");
  EXPECT_EQ(form_->Edit4->text(), "王五");
  // Emptied so that the second search has to fill in the name itself.
  form_->Edit3->clear();
  form_->Edit21->setText("K0");  // "AK0" does not begin with it
  form_->BitBtn10Click();
  EXPECT_EQ(form_->Edit3->text(), "北京华天");
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(XzbjdTest, GoodsSearchClearsTheTicksAndMatchesCodesByPrefixOnly) {
  // A123 is not among the goods found below, so its tick can only go if the search clears the
  // ticks of unlisted goods too.
  Db().Execute("update dd_spmcb set sfxz=1 where spbh='A123'");
  QStringList listed;
  // Starts at -1 so that the test fails if the picker never opens. The handler reads the count
  // while the picker is up, which shows that the ticks were cleared before it appeared.
  int ticked = -1;
  dialogs_.OnExec([&](QDialog* d) {
    EXPECT_NE(qobject_cast<TTreePickForm*>(d), nullptr);
    Query& q = qobject_cast<TTreePickForm*>(d)->List();
    for (q.First(); !q.Eof(); q.Next()) listed << q.AsString("spbh");
    ticked = Scalar("select count(*) from dd_spmcb where sfxz=1").toInt();
    return 7;
  });
  form_->Edit6->setText("12");  // name X12Y, model M12, not code A123
  form_->BitBtn11Click();
  EXPECT_EQ(listed, QStringList({"G1", "G2"}));
  EXPECT_EQ(ticked, 0);
  EXPECT_EQ(Count("dd_bjmxbls"), 0);
}

TEST_F(XzbjdTest, RecalledPriceFollowsTheSettingAndTheRememberedPrice) {
  // The remembered price applies when strdcjg is anything but 否, a customer code is present and
  // the price is not zero; otherwise the sales price 4 is used. The last case matters: an unknown
  // text such as 随便 still recalls prices, whereas saving them needs exactly 是.
  struct Case {
    const char* strdcjg;
    const char* customer;
    double remembered;
    const char* price;
  } cases[] = {{"否", "K01", 13, "4"},
               {"是", "K01", 13, "13"},
               {"是", "K01", 0, "4"},
               {"是", "", 13, "4"},
               {"随便", "K01", 13, "13"}};
  for (const Case& c : cases) {
    Db().Execute("delete from j_bjb");
    Db().Execute("insert into j_bjb(khbh,spbh,dj) values('K01','G2',:p)", {{"p", c.remembered}});
    AppGlobal->strdcjg = c.strdcjg;
    form_->Edit21->setText(c.customer);
    form_->Edit6->setText("G2");
    form_->BitBtn11Click();
    EXPECT_EQ(form_->Edit13->text(), c.price) << c.strdcjg << " " << c.remembered;
    EXPECT_EQ(form_->Edit12->text(), "1");
  }
}

TEST_F(XzbjdTest, SaveStoresTheProductTheGridRoundedAndStartsAFreshQuotation) {
  TypeHeader();
  AddLine("G1", "3", "1.333");
  AddLine("G1", "1", "2");  // no merging: a second line
  EXPECT_EQ(Count("dd_bjmxbls"), 2);
  form_->GridData().First();
  // Leaving this grid column rounds the current row's amount, 3 x 1.333 = 3.999, to 4, so the
  // total panel shows 4 + 2 = 6. The save below still stores 3.999, since it multiplies again.
  form_->DBGrid1ColExit(4);
  EXPECT_DOUBLE_EQ(Scalar("select ddje from dd_bjmxbls order by iid").toDouble(), 4);
  EXPECT_EQ(Panel(3), "6");
  form_->ComboBox5->setEditText("现金");
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  // The form reports a refused save in a message box, so having none means the save went through.
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_DOUBLE_EQ(
      Scalar("select ddje from dd_bjmxb where ddbh=:n order by iid", {{"n", no}}).toDouble(),
      3.999);
  EXPECT_EQ(Scalar("select htbh from dd_bjhzb").toString(), "30天");
  EXPECT_EQ(Scalar("select fkfs from dd_bjhzb").toString(), "现金");
  // The print globals keep pointing at the saved quotation although the form has already moved on
  // to a new number.
  EXPECT_EQ(PrintDocNo, no);
  EXPECT_EQ(PrintDocKind, dkQuotation);
  EXPECT_NE(form_->Edit2->text(), no);
  EXPECT_EQ(Count("dd_bjmxbls"), 0);
  EXPECT_EQ(form_->Edit3->text(), "");

  // Loaded again, a bad date is refused and the stored quotation stays.
  form_->LoadStored(no);
  EXPECT_EQ(form_->Edit19->text(), "30天");
  EXPECT_EQ(form_->ComboBox5->currentText(), "现金");
  // The quantity panel adds up the reloaded lines: 3 + 1 = 4.
  EXPECT_EQ(Panel(1), "4");
  form_->Edit1->setText("2024-13-45");
  form_->BitBtn6Click();
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-45"));
  EXPECT_EQ(Count("dd_bjmxb"), 2);
  // After a refusal the form stays on the same quotation, so the date can be corrected and saved
  // again.
  EXPECT_EQ(form_->Edit2->text(), no);
}

TEST_F(XzbjdTest, PreviewLoadsTheQuotationTemplateAndAConfirmedPrintMarksTheQuotation) {
  AppGlobal->strdyspbh = "是";
  TypeHeader();
  AddLine("G1", "2", "3");
  const QString no = form_->Edit2->text();
  // Saved and loaded again so that a stored quotation exists whose print state can change.
  form_->BitBtn6Click();
  form_->LoadStored(no);
  EXPECT_TRUE(Preview());
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdgbj.rmf"));
  // A preview alone does not count as printing.
  EXPECT_EQ(Scalar("select ddzt from dd_bjhzb").toString(), "未打印");

  const QString pdf = Folder() + "print.pdf";
  // The answer must be in place before the click, because the print dialog opens and is answered
  // while the click is being handled. The confirmed print then marks the header, the stored line
  // and the scratch line.
  dialogs_.AnswerPrintDialog(pdf);
  form_->prt->click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_EQ(Scalar("select ddzt from dd_bjhzb").toString(), "已打印");
  EXPECT_EQ(Scalar("select ddzt from dd_bjmxb").toString(), "已打印");
  EXPECT_EQ(Scalar("select ddzt from dd_bjmxbls").toString(), "已打印");
}

TEST_F(XzbjdTest, EnterInThePartyCodeSearchesAsInTheOtherEditors) {
  form_->Edit21->setText("华天");
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  // sendEvent delivers the key at once and needs no keyboard focus, so the result can be checked
  // on the next line.
  QApplication::sendEvent(form_->Edit21, &press);
  EXPECT_EQ(form_->Edit3->text(), "北京华天");
  EXPECT_EQ(form_->Edit21->text(), "K01");
}

}  // namespace
