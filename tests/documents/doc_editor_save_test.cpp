// The editor's save button over every kind: what the editor shows after a
// save is what a fresh editor shows, without reading again what a save
// cannot change; a save whose commit fails changes nothing in the editor; a
// load reads the lines once.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <chrono>
#include <memory>

#include "documents/ui/DocEditForm.h"
#include "masterdata/ui/TreePickForm.h"
#include "platform/ui/StatusPanels.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "support/DocKinds.h"
#include "support/OtherProgram.h"

namespace {

class EditorSaveTest : public KindFixture {
 protected:
  void SetUp() override {
    KindFixture::SetUp();
    AppGlobal->str_savedy = "否";
    Db().Execute("insert into dd_ywyb(xm) values('赵六'),('周九')");
    Db().Execute(
        "insert into dd_fzb(bz,nr) values('付款方式','转账'),('付款方式','现金'),"
        "('送货方式','自提'),('交货地点','北京'),('运输方式','汽运')");
  }

  std::unique_ptr<TDocEditForm> NewEditor() {
    std::unique_ptr<TDocEditForm> e(GetParam().list().editor(nullptr));
    e->FormShow();
    e->ini->click();
    return e;
  }

  // Two lines and the header of a new document, as typed into the editor.
  void TypeDocument(TDocEditForm& e) {
    AddScratch(e.Edit2->text(), "A", 2, 1.5);
    AddScratch(e.Edit2->text(), "B", 3, 2.25);
    DocHeader h = Header(e.Edit2->text());
    h.date = e.Edit1->text();
    e.FillHeader(h);
    e.ShowLines();
  }

  // Everything the editor shows, a line each: header and entry fields, the
  // combos' entries and texts, the grid's rows and the totals.
  static std::string Shown(TDocEditForm& e) {
    QStringList shown;
    for (QLineEdit* field :
         {e.Edit1->Edit(), e.Edit2, e.Edit21, e.Edit3, e.Edit4, e.Edit16, e.Edit5, e.Edit19,
          e.Edit20, e.Edit9, e.Edit6, e.Edit7, e.Edit8, e.Edit12, e.Edit13, e.Edit14, e.Edit15})
      shown << field->text();
    std::vector<QComboBox*> combos{e.ComboBox3, e.ComboBox4};
    if (!e.Kind().list5.isEmpty()) combos.push_back(e.ComboBox5);
    if (!e.Kind().list6.isEmpty()) combos.push_back(e.ComboBox6);
    for (QComboBox* combo : combos) {
      QStringList entries;
      for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
      shown << entries.join('|') << combo->currentText() << QString::number(combo->currentIndex());
    }
    DataSet& grid = e.GridData();
    shown << QString::number(grid.Active()) << QString::number(grid.RecordCount());
    for (int row = 0; row < grid.RecordCount(); ++row)
      for (int col = 0; col < grid.FieldCount(); ++col)
        shown << grid.FieldName(col) + "=" + grid.ValueAt(row, col).toString();
    shown << e.sb1->PanelText(1) << e.sb1->PanelText(3);
    return shown.join('\n').toStdString();
  }
};

// The document is stored, and the editor is on the next number with no
// lines and its combos' entries, exactly as a fresh editor starts; the
// units, pick lists and salesmen are not read again, and the scratch lines
// are read only by the save itself and the emptied grid.
TEST_P(EditorSaveTest, TheEditorAfterASaveShowsWhatAFreshEditorShows) {
  std::unique_ptr<TDocEditForm> editor = NewEditor();
  const QString saved = editor->Edit2->text();
  TypeDocument(*editor);
  QStringList statements;
  Db().OnPrepare = [&](const QString& sql) { statements << sql; };
  editor->BitBtn6Click();
  Db().OnPrepare = nullptr;
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("\n").toStdString();
  EXPECT_EQ(CountWhere(Kind().headerTable, Kind().numberColumn, saved), 1);
  EXPECT_EQ(CountWhere(Kind().lineTable, Kind().numberColumn, saved), 2);
  EXPECT_EQ(Scalar("select count(*) from " + Kind().scratchTable).toInt(), 0);

  const std::string afterSave = Shown(*editor);
  EXPECT_NE(editor->Edit2->text(), saved);
  EXPECT_EQ(editor->GridData().RecordCount(), 0);
  EXPECT_EQ(afterSave, Shown(*NewEditor()));
  editor->ini->click();  // the full restart, every list read again
  EXPECT_EQ(afterSave, Shown(*editor));

  for (const QString& sql : statements)
    EXPECT_FALSE(sql.contains("dd_ywyb") || sql.contains("dd_fzb") || sql.contains("distinct dw"))
        << sql.toStdString();
  EXPECT_LE(statements.count(editor->Lines().SelectText()), 2)
      << statements.join("\n").toStdString();
}

// A unit the goods picker's editors brought is in the units after the save.
TEST_P(EditorSaveTest, AUnitAddedThroughTheGoodsPickerIsOfferedAfterTheSave) {
  std::unique_ptr<TDocEditForm> editor = NewEditor();
  TypeDocument(*editor);
  dialogs_.OnExec([this](QDialog* d) {
    EXPECT_NE(qobject_cast<TTreePickForm*>(d), nullptr);
    Shop().Goods("N1").Name("新品").Unit("箱");  // as its "新增" stores it
    return kPickCancelled;
  });
  editor->BitBtn15Click();
  EXPECT_EQ(editor->ComboBox3->findText("箱"), -1);
  editor->BitBtn6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_GE(editor->ComboBox3->findText("箱"), 0);
  EXPECT_EQ(Shown(*editor), Shown(*NewEditor()));
}

// A refused save leaves the document in the editor as it was, its lines
// shown, and writes nothing.
TEST_P(EditorSaveTest, ARefusedSaveKeepsTheDocumentInTheEditor) {
  std::unique_ptr<TDocEditForm> editor = NewEditor();
  const QString number = editor->Edit2->text();
  TypeDocument(*editor);
  editor->Edit21->clear();
  const std::string before = Shown(*editor);
  editor->BitBtn6Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{Kind().captions.partyCodeEmpty});
  EXPECT_EQ(Shown(*editor), before);
  EXPECT_EQ(CountWhere(Kind().headerTable, Kind().numberColumn, number), 0);
  EXPECT_EQ(Scalar("select count(*) from " + Kind().scratchTable).toInt(), 2);
}

// A stored document, and lines a conversion wrote, are read into the grid
// once: ini2 leaves the lines to the load.
TEST_P(EditorSaveTest, ALoadReadsTheLinesIntoTheGridOnce) {
  AddOrder({No(1), Today(), "80001", "北京销售", "bjxs", "010", "", "", "未打印", "", 3});
  std::unique_ptr<TDocEditForm> editor(GetParam().list().editor(nullptr));
  QStringList statements;
  Db().OnPrepare = [&](const QString& sql) { statements << sql; };
  editor->LoadStored(No(1));
  EXPECT_EQ(statements.count(editor->Lines().SelectText()), 1)
      << statements.join("\n").toStdString();
  EXPECT_EQ(editor->GridData().RecordCount(), 3);

  statements.clear();
  AddScratch(No(2), "C", 1, 1);
  editor->LoadConverted(Header(No(2)));
  Db().OnPrepare = nullptr;
  EXPECT_EQ(statements.count(editor->Lines().SelectText()), 1)
      << statements.join("\n").toStdString();
  EXPECT_EQ(editor->GridData().RecordCount(), 4);
  EXPECT_EQ(editor->Edit2->text(), No(2));
}

// Behind another program's read (a database browser with a table open) the
// save's commit fails: the editor says so in the program's words, stores and
// prints nothing and keeps the document as typed, header, lines and scratch
// table; the same click saves and prints it once the other program lets go.
TEST_P(EditorSaveTest, ASaveWhoseCommitFailsKeepsTheDocumentAsTyped) {
  WriteMissingTemplates(Folder() + "report");
  AppGlobal->str_savedy = "是";  // as shipped: the save prints
  std::unique_ptr<TDocEditForm> editor = NewEditor();
  const QString number = editor->Edit2->text();
  TypeDocument(*editor);
  const std::string typed = Shown(*editor);
  {
    const OtherProgram reader(Db().Path(), OtherProgram::Hold::Read, std::chrono::seconds(30));
    editor->BitBtn6Click();  // a print dialog now would fail the test
  }
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
  EXPECT_EQ(Shown(*editor), typed);
  EXPECT_EQ(CountWhere(Kind().headerTable, Kind().numberColumn, number), 0);
  EXPECT_EQ(CountWhere(Kind().lineTable, Kind().numberColumn, number), 0);
  EXPECT_EQ(Scalar("select count(*) from " + Kind().scratchTable).toInt(), 2);

  dialogs_.ClearBoxes();
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_NE(qobject_cast<QPrintDialog*>(d), nullptr);
    return 0;  // the print is cancelled
  });
  editor->BitBtn6Click();
  EXPECT_TRUE(dialogs_.AllUsed());
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("\n").toStdString();
  EXPECT_EQ(CountWhere(Kind().headerTable, Kind().numberColumn, number), 1);
  EXPECT_EQ(CountWhere(Kind().lineTable, Kind().numberColumn, number), 2);
  EXPECT_NE(editor->Edit2->text(), number);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorSaveTest, ::testing::ValuesIn(EveryKind()), KindName);

}  // namespace
