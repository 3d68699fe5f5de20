/*
 * Checks the wiring between the main window, the stock and salesman windows and the goods import,
 * with RegisterWindows called first in each test. Menu actions and a panel button are triggered as
 * a user would, and each window's Instance() tells whether it is open.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "app/WindowCatalogue.h"
#include "masterdata/ui/drsp.h"
#include "masterdata/ui/kccxr.h"
#include "masterdata/ui/spgl.h"
#include "masterdata/ui/ywygl.h"
#include "shell/ShellFixture.h"

namespace {

class StockMenuTest : public ShellFixture {};

TEST_F(StockMenuTest, MenuAndPanelOpenTheStockAndSalesmanWindows) {
  RegisterWindows();
  Login(QStringLiteral("admin"), QStringLiteral("1"));
  TFormmain& main = Main();
  main.N3->trigger();
  ASSERT_NE(TFormkccxr::Instance(), nullptr);
  EXPECT_TRUE(TFormkccxr::Instance()->isVisible());
  EXPECT_EQ(TFormkccxr::Instance()->windowTitle(), "库存管理");
  main.s_ywygl->trigger();
  // Opening one window closes the one before it, so the old Instance() is null and one frame stays
  // open throughout.
  EXPECT_EQ(TFormkccxr::Instance(), nullptr);
  ASSERT_NE(TFormywygl::Instance(), nullptr);
  EXPECT_EQ(TFormywygl::Instance()->windowTitle(), "业务员管理");
  main.spSkinButton4->click();
  EXPECT_EQ(TFormywygl::Instance(), nullptr);
  ASSERT_NE(TFormkccxr::Instance(), nullptr);
  EXPECT_EQ(OpenFrames(), 1);
  TFormkccxr::Instance()->close();
  EXPECT_EQ(TFormkccxr::Instance(), nullptr);
  FlushDeletes();
}

TEST_F(StockMenuTest, TheGoodsWindowsImportOpensTheImportDialogForItsCategory) {
  RegisterWindows();
  // The import is a hook that can be unset; it is asserted because the test calls it below.
  ASSERT_TRUE(TFormspgl::GoodsImport);
  dialogs_.OnExec([](QDialog* d) {
    auto* dialog = dynamic_cast<TFormdrsp*>(d);
    EXPECT_NE(dialog, nullptr);
    if (dialog) {
      EXPECT_EQ(dialog->lblNodeCaption->text(), "家具");
      EXPECT_EQ(dialog->lblNodeIndex->text(), "2");
      EXPECT_EQ(dialog->lblParentCaption->text(), "办公");
      EXPECT_EQ(dialog->lblParentIndex->text(), "1");
    }
    return 0;
  });
  Query goodsList(&Db());  // the goods window's list
  // The four texts are the category's name and id, then its parent's, and must reach the dialog's
  // labels in that order.
  TFormspgl::GoodsImport(nullptr, {"家具", "2", "办公", "1"}, goodsList);
  EXPECT_TRUE(dialogs_.AllUsed());
}

}  // namespace
