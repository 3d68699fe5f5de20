// The source pick of the return editors (直接选择出库单 / 直接选择入库单), one
// family over both return kinds: what the clerk typed in the header before
// the pick stays where the note fills nothing, a field the note fills takes
// the note's value (the remark only when none was typed), and a later pick
// replaces what an earlier one filled in.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "app/WindowCatalogue.h"
#include "documents/DocReturns.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocPickForm.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DocKinds.h"
#include "support/ProgramFixture.h"
#include "support/TestShop.h"

namespace {

class ReturnPickTest : public ProgramFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    RegisterWindows();
    WriteMissingTemplates(Folder() + "report");
    AppGlobal->str_savedy = "否";
    TestShop shop(Db());
    shop.Goods("A").Stock(20);
    const DocEditKind& note = *Kind().returns.note;
    shop.Party(note.party, "P1", "甲方").Contact("李四");
    withRemark_ =
        shop.Stored(note).Party("P1").With(&DocHeader::remark, "旧货").Line("A", 5, 2).Save();
    plain_ = shop.Stored(note).Party("P1").Line("A", 3, 2).Save();
  }
  void TearDown() override {
    ClearWindowRegistry();
    ProgramFixture::TearDown();
  }
  const DocEditKind& Kind() const { return GetParam().kind(); }
  std::unique_ptr<TDocEditForm> Editor() const {
    const bool outbound = QString::fromLatin1(GetParam().name) == "OutboundReturn";
    return std::unique_ptr<TDocEditForm>(
        DocEditorOf(outbound ? QStringLiteral("xzckth") : QStringLiteral("xzrkth"))(nullptr));
  }
  // The editor's source pick, the note chosen in the picker with its lines.
  void Pick(TDocEditForm& editor, const QString& note) {
    const QString column = Kind().returns.note->numberColumn;
    dialogs_.OnExec([note, column](QDialog* d) {
      auto* picker = qobject_cast<TDocPickForm*>(d);
      EXPECT_NE(picker, nullptr);
      if (!picker) return 7;
      picker->FormShow();
      EXPECT_TRUE(picker->Headers().Locate(column, note));
      picker->dbgrid3CellClick();
      picker->BitBtn4Click();
      return picker->result();
    });
    editor.BitBtn14Click();
    EXPECT_EQ(editor.Edit9->text(), note);
  }
  // Date, remark, contact, contract and salesman as the editor shows them.
  static QStringList Fields(const TDocEditForm& editor) {
    return {editor.Edit1->text(), editor.Edit20->text(), editor.Edit4->text(),
            editor.Edit19->text(), editor.ComboBox4->currentText()};
  }

  QString withRemark_, plain_;
};

TEST_P(ReturnPickTest, WhatWasTypedBeforeThePickStaysWhereTheNoteFillsNothing) {
  std::unique_ptr<TDocEditForm> editor = Editor();
  editor->ini->click();
  const QString number = editor->Edit2->text();
  editor->Edit1->setText("2024-05-06");
  editor->Edit20->setText("包装破损");
  editor->Edit4->setText("王五");
  editor->Edit19->setText("HT-7");
  editor->ComboBox4->setEditText("小张");

  // The note without a remark: its party and contact, the rest as typed.
  Pick(*editor, plain_);
  EXPECT_EQ(editor->Edit2->text(), number);
  EXPECT_EQ(editor->Edit21->text(), "P1");
  EXPECT_EQ(editor->Edit3->text(), "甲方");
  EXPECT_EQ(Fields(*editor), QStringList({"2024-05-06", "包装破损", "李四", "HT-7", "小张"}));
  EXPECT_EQ(editor->GridData().RecordCount(), 1);

  // The note with a remark leaves the remark typed; into an empty one it puts
  // its own, which a later pick takes away again, and what the clerk typed
  // before stays.
  Pick(*editor, withRemark_);
  EXPECT_EQ(Fields(*editor), QStringList({"2024-05-06", "包装破损", "李四", "HT-7", "小张"}));
  editor->Edit20->clear();
  Pick(*editor, withRemark_);
  EXPECT_EQ(Fields(*editor), QStringList({"2024-05-06", "旧货", "李四", "HT-7", "小张"}));
  editor->Edit19->setText("HT-8");
  Pick(*editor, plain_);
  EXPECT_EQ(Fields(*editor), QStringList({"2024-05-06", "", "李四", "HT-8", "小张"}));

  // Saved as it shows.
  editor->Edit20->setText("整箱退回");
  editor->BitBtn6Click();
  EXPECT_EQ(
      Scalar(QStringLiteral("select substr(drq,1,10)||'|'||bzsm||'|'||%1 from %2 where %3= :n")
                 .arg(Kind().sourceColumn, Kind().headerTable, Kind().numberColumn),
             {{"n", number}})
          .toString(),
      "2024-05-06|整箱退回|" + plain_);

  // A fresh return starts from today again, whatever the last pick filled.
  EXPECT_EQ(editor->Edit1->text(), DateText(QDate::currentDate()));
  EXPECT_EQ(editor->Edit20->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReturnPickTest, ::testing::ValuesIn(KindsWith(&KindCase::returns)),
                         KindName);

}  // namespace
