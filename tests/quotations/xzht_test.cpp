/*
 * Drives the contract editor from typed fields to saved, reloaded and previewed contracts. Two
 * numbers run through the tests: the document's own number in Edit2, which identifies the stored
 * rows and the print groups, and the contract number in Edit19, which starts out equal to it and
 * may be overtyped. Lines are collected in the form and stored by BitBtn6Click, after which the
 * form takes the next number. LoadStored brings a saved contract back.
 */
#include "quotations/ui/xzht.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "OfferFixture.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/data/dbware.h"
#include "support/EditorFixture.h"

namespace {

class XzhtTest : public EditorFixture<TFormxzht, OfferFixture> {
 protected:
  void BeforeOpening() override { AppGlobal->str_savedy = "否"; }
  // Enters a header and one line of two G1. The quantity is typed after the goods search, because
  // in the quotation editor that search puts 1 into Edit12.
  void TypeContract() {
    TypeParty("K01");
    form_->Edit9->setText("下月底");
    form_->ComboBox5->setEditText("工地");
    form_->cbfs->setEditText("转账");
    form_->Edit6->setText("G1");
    form_->BitBtn11Click();
    form_->Edit12->setText("2");
    form_->BitBtn1Click();
  }
};

TEST_F(XzhtTest, NewContractShowsItsNumberAsContractNumberAndItsOwnPickLists) {
  EXPECT_EQ(form_->windowTitle(), "合同编辑");
  EXPECT_EQ(form_->Edit2->text(), Today("HT", "0001"));
  EXPECT_EQ(form_->Edit19->text(), form_->Edit2->text());
  EXPECT_EQ(form_->ComboBox5->count(), 2);  // 交货地点
  // A count of two does not show which list was loaded, so the first item is looked up among the
  // 交货地点 entries.
  EXPECT_EQ(Scalar("select count(*) from dd_fzb where bz='交货地点' and nr= :n",
                   {{"n", form_->ComboBox5->itemText(0)}})
                .toInt(),
            1);
  EXPECT_EQ(form_->cbfs->count(), 2);  // 付款方式
  EXPECT_TRUE(form_->Edit9->isVisibleTo(form_.get()));
  EXPECT_EQ(form_->Edit9->text(), "");
}

TEST_F(XzhtTest, GoodsAlwaysTakeTheSalesPrice) {
  AppGlobal->strdcjg = "是";
  // Both price memories hold a price for this customer and goods, 13 and 14, and the setting is
  // on. The sales price 4 shows that neither is used.
  Db().Execute("insert into j_bjb(khbh,spbh,dj) values('K01','G2',13)");
  Db().Execute("insert into j_ddb(khbh,spbh,dj) values('K01','G2',14)");
  form_->Edit21->setText("K01");
  form_->Edit6->setText("G2");
  form_->BitBtn11Click();
  EXPECT_EQ(form_->Edit13->text(), "4");
}

TEST_F(XzhtTest, SaveStoresTheTypedContractNumberAndFreeTextDeliveryDate) {
  TypeContract();
  form_->Edit19->setText("HT-A");
  const QString no = form_->Edit2->text();
  form_->BitBtn6Click();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Scalar("select htbh from dd_hthzb where ddbh=:n", {{"n", no}}).toString(), "HT-A");
  EXPECT_EQ(Scalar("select jhrq from dd_hthzb").toString(), "下月底");
  EXPECT_EQ(Scalar("select jhdd from dd_hthzb").toString(), "工地");
  EXPECT_EQ(Scalar("select fkfs from dd_hthzb").toString(), "转账");
  EXPECT_EQ(PrintDocKind, dkContract);
  EXPECT_EQ(PrintDocNo, no);
  // A fresh contract: the next number twice, no delivery terms.
  EXPECT_EQ(form_->Edit2->text(), Today("HT", "0002"));
  EXPECT_EQ(form_->Edit19->text(), Today("HT", "0002"));
  EXPECT_EQ(form_->Edit9->text(), "");

  // Load mode keeps the contract number and empties the delivery date; the
  // stored header then fills every field.
  form_->Edit9->setText("x");
  form_->ini2->click();
  EXPECT_EQ(form_->Edit19->text(), Today("HT", "0002"));
  EXPECT_EQ(form_->Edit9->text(), "");
  form_->LoadStored(no);
  EXPECT_EQ(form_->Edit19->text(), "HT-A");
  EXPECT_EQ(form_->Edit9->text(), "下月底");
  EXPECT_EQ(form_->ComboBox5->currentText(), "工地");
  EXPECT_EQ(form_->cbfs->currentText(), "转账");
  EXPECT_EQ(form_->sb1->PanelText(1), "2");

  // The document date in Edit1 must be a real date, while the delivery date in Edit9 takes free
  // text such as 下月底. The refused save leaves the stored header and its one line as they were.
  form_->Edit1->setText("2024-13-45");
  form_->BitBtn6Click();
  EXPECT_TRUE(dialogs_.LastText().contains("2024-13-45"));
  EXPECT_EQ(Scalar("select jhrq from dd_hthzb").toString(), "下月底");
  EXPECT_EQ(Count("dd_htmxb"), 1);
}

TEST_F(XzhtTest, PreviewPrintsTheContractNumberWhileGroupsKeepTheOwnNumber) {
  AppGlobal->strdyspbh = "否";
  TypeContract();
  form_->Edit19->setText("HT-A");
  // The contract has not been saved by the test, so the printed rows come from what was typed.
  EXPECT_TRUE(Preview());
  EXPECT_TRUE(form_->rmkdst.FileName().endsWith("report/sdghtw.rmf"));
  EXPECT_EQ(Scalar("select ddbh from tb_khb").toString(), "HT-A");
  EXPECT_EQ(Scalar("select ddbh from tb_mxb").toString(), "HT-A");
  // Grouping by the own number keeps header and lines together whatever was typed as the contract
  // number, and PrintDocNo holds the own number as well.
  EXPECT_EQ(Scalar("select zdjh from tb_khb").toString(), form_->Edit2->text() + "_1");
  EXPECT_EQ(Scalar("select jhrq from tb_khb").toString(), "下月底");
  EXPECT_EQ(PrintDocNo, form_->Edit2->text());
}

}  // namespace
