// The purchase-line picker: the last 15 days on show, the supplier and
// contract filters, and every line of the purchase order shown ticked.
#include "inbound/ui/dccgxx.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>

#include "InboundFixture.h"
#include "platform/grid/DBGridEh.h"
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

TEST_F(DccgxxTest, TheLineGridShowsEightRowsAndWholePhoneNumbers) {
  TFormdccgxx picker;
  picker.show();
  EXPECT_GE(picker.DBGrid2->viewport()->height(),
            8 * picker.DBGrid2->verticalHeader()->defaultSectionSize());
  EXPECT_LE(picker.height(), 768 - 60);  // room for the title bar and a panel at 1366x768
  const int phone = picker.dbgrid3->columnWidth(4);
  EXPECT_EQ(picker.dbgrid3->model()->headerData(4, Qt::Horizontal).toString(), "电话");
  EXPECT_GT(phone, picker.dbgrid3->fontMetrics().horizontalAdvance("0574-87651234") + 6);
}

TEST_F(DccgxxTest, TheSupplierLookupFindsNameAndInitialsAnywhere) {
  TFormdccgxx picker;
  picker.FormShow();
  for (const char* typed : {"dz", "电子", "20002"}) {
    picker.Edit4->setText(typed);
    picker.BitBtn6Click();
    EXPECT_EQ(picker.Edit4->text(), "华强电子") << typed;
  }
  picker.Edit4->setText("0002");  // the code still by its start only
  picker.BitBtn6Click();
  EXPECT_EQ(picker.Edit4->text(), "0002");
}

}  // namespace
