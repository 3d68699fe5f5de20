// The purchase-line picker: the last 15 days on show, the supplier and
// contract filters, and every line of the purchase order shown ticked.
#include "inbound/ui/dccgxx.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "InboundFixture.h"
#include "platform/ui/StatusPanels.h"
#include "shell/common/ui/DateEdit.h"

namespace {

class DccgxxTest : public InboundFixture {
 protected:
  void SetUp() override {
    InboundFixture::SetUp();
    AddPurchaseOrder("CG0", {{"A", 1, 1, 0}});
    Db().Execute("update dd_cghzb set drq=:d where cgdh='CG0'",
                 {{"d", QDate::currentDate().addDays(-16)}});
    AddPurchaseOrder("CG1", {{"A", 2, 1, 0}, {"B", 3, 1, 3}});
    AddPurchaseOrder("CG2", {{"C", 4, 0.5, 0}}, "HT-77");
    Db().Execute("update dd_cghzb set khbh='20002',khmc='华强电子',pyzjh='hqdz' where cgdh='CG2'");
  }
  int Ticked(const QString& order) {
    return Scalar("select count(*) from dd_cgmxb where cgdh=:o and sfxz=1", {{"o", order}}).toInt();
  }
};

TEST_F(DccgxxTest, ShowListsTheLastFifteenDaysAndTicksTheLinesShown) {
  TFormdccgxx picker;
  picker.BitBtn1Click();  // the caller's query before showing: every purchase order
  EXPECT_EQ(picker.Headers().RecordCount(), 3);
  EXPECT_EQ(Ticked("CG0"), 1);
  picker.FormShow();
  EXPECT_EQ(picker.Headers().RecordCount(), 2);
  EXPECT_EQ(picker.ChosenNumber(), "CG1");
  EXPECT_EQ(picker.Lines().RecordCount(), 2);
  EXPECT_EQ(Ticked("CG1"), 2);  // a fully received line too
  EXPECT_EQ(picker.sb1->PanelText(1), "9");
  EXPECT_EQ(picker.sb1->PanelText(3), "7");

  // The lines follow the current purchase order, ticked; the others keep theirs.
  picker.Headers().MoveTo(1);
  EXPECT_EQ(picker.ChosenNumber(), "CG2");
  EXPECT_EQ(picker.Lines().RecordCount(), 1);
  EXPECT_EQ(Ticked("CG2"), 1);
  picker.cb1->setChecked(false);
  picker.cb1Click();
  EXPECT_EQ(Ticked("CG2"), 0);
  EXPECT_EQ(Ticked("CG1"), 2);
}

TEST_F(DccgxxTest, SupplierAndContractFiltersNarrowTheList) {
  TFormdccgxx picker;
  picker.FormShow();
  struct Case {
    const char *party, *contract;
    int listed;
  } cases[] = {{"强", "", 2}, {"强力", "", 1}, {"20002", "", 1}, {"hq", "", 1},
               {"", "77", 1}, {"", "HT", 2},   {"强力", "77", 0}};
  for (const Case& c : cases) {
    picker.Edit4->setText(c.party);
    picker.Field("Edit6")->setText(c.contract);
    picker.BitBtn1Click();
    EXPECT_EQ(picker.Headers().RecordCount(), c.listed) << c.party << "/" << c.contract;
  }
  EXPECT_EQ(picker.sb1->PanelText(1), "0");
}

}  // namespace
