// Windows that can be open at the same time, each edited through its grid:
// every list with its editor, picker and batch window, and each note editor
// with its return editor in either order. Each window owns its data sets, so
// every typed cell and tick reaches the window's own table, and the editors
// save what was typed in their grids.
#include <gtest/gtest.h>

#include <memory>

#include "app/WindowCatalogue.h"
#include "documents/ui/DocBatchForm.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocListForm.h"
#include "documents/ui/DocPickForm.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundReturnKind.h"
#include "platform/grid/DBGridEh.h"
#include "platform/grid/DataSetModel.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/ProgramFixture.h"

namespace {

// The windows of one document kind: its list, batch window and picker (by
// menu item and unit; "" where the kind has none).
struct Family {
  const char* list;
  const char* batch;
  const char* picker;
};
const Family kFamilies[] = {
    {"s_ddgl", "s_ddpl", "dcddxx"},   // sales orders
    {"s_bjdgl", "", ""},              // quotations
    {"s_htgl", "s_htpl", ""},         // contracts
    {"s_cggl", "s_cgpl", ""},         // purchase orders
    {"s_ckdgl", "s_ckpl", "dcckxx"},  // outbound notes
    {"N18", "", ""},                  // outbound returns
    {"N1", "N4", "dcrkxx"},           // inbound notes
    {"N17", "", ""},                  // inbound returns
};

int ColumnOf(const DBGridEh* grid, const QString& field) {
  for (int c = 0; c < grid->ColumnCount(); ++c)
    if (grid->Column(c).field.compare(field, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

int TickColumn(const DBGridEh* grid) {
  for (int c = 0; c < grid->ColumnCount(); ++c)
    if (grid->Column(c).tick) return c;
  return -1;
}

// Types text into a cell as the operator does (the grid posts it at once).
void Type(DBGridEh* grid, int row, const QString& field, const QString& text) {
  const int col = ColumnOf(grid, field);
  ASSERT_GE(col, 0) << field.toStdString();
  ASSERT_TRUE(grid->Model()->setData(grid->Model()->index(row, col), text));
}

void Tick(DBGridEh* grid, int row, bool on) {
  const int col = TickColumn(grid);
  ASSERT_GE(col, 0);
  ASSERT_TRUE(grid->Model()->setData(grid->Model()->index(row, col),
                                     on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}

class WindowPairsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    RegisterWindows();
    AppGlobal->str_savedy = "否";
    TestShop shop = Shop();
    shop.Goods("A").Name("螺丝").Cost(6).Price(10).Stock(100);
    shop.Goods("B").Name("螺母").Cost(3).Price(4).Stock(100);
    shop.Customer("80001", "北京销售");
    shop.Supplier("20001", "强力五金");
  }
  void TearDown() override {
    ClearWindowRegistry();
    ProgramFixture::TearDown();
  }

  // A stored document of the kind with lines A 5 @ 10 and B 3 @ 4; a return
  // gives back part of a note stored for it.
  QString StoreDocument(const DocEditKind& kind) {
    TestShop shop = Shop();
    const DocEditKind& partyKind = kind.returns.note ? *kind.returns.note : kind;
    const QString party = partyKind.party == PartyKind::Supplier ? "20001" : "80001";
    if (!kind.returns.note)
      return shop.Stored(kind).Party(party).Line("A", 5, 10).Line("B", 3, 4).Save();
    const QString note =
        shop.Stored(*kind.returns.note).Party(party).Line("A", 5, 10).Line("B", 3, 4).Save();
    return shop.Stored(kind).Party(party).Source(note).Line("A", 2, 10).Line("B", 1, 4).Save();
  }

  double Stored(const DocEditKind& kind, const QString& table, const QString& number,
                const QString& goods, const QString& column) {
    return Scalar(QString("select %1 from %2 where %3=:n and spbh=:g")
                      .arg(column, table, kind.numberColumn),
                  {{"n", number}, {"g", goods}})
        .toDouble();
  }
};

TEST_F(WindowPairsTest, EveryListWithItsEditorPickerAndBatchWindowEditsItsOwnTable) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.list);
    std::unique_ptr<QWidget> listWindow(FindWindowKind(f.list)->create());
    auto* list = qobject_cast<TDocListForm*>(listWindow.get());
    ASSERT_NE(list, nullptr);
    const DocEditKind& kind = *list->Kind().doc;
    const QString first = StoreDocument(kind);
    const QString second = StoreDocument(kind);

    // All open at once, in the order an operator would open them.
    list->FormShow();
    ASSERT_EQ(list->List().RecordCount(), 2);
    std::unique_ptr<TDocEditForm> editor(list->Kind().editor(nullptr));
    editor->LoadStored(first);
    std::unique_ptr<QWidget> batchWindow(*f.batch ? FindWindowKind(f.batch)->create() : nullptr);
    auto* batch = qobject_cast<TDocBatchForm*>(batchWindow.get());
    if (batch) batch->FormShow();
    std::unique_ptr<TDocPickForm> picker(*f.picker ? DocPickerOf(f.picker)(nullptr) : nullptr);
    if (picker) picker->FormShow();

    // The editor's grid: the first line's quantity typed, then the others edit.
    Type(editor->DBGrid1, 0, kind.qtyColumn, "4");
    QString ticked, unticked;
    qint64 untickedLine = 0;
    if (batch) {
      ASSERT_EQ(batch->List().RecordCount(), 2);
      Tick(batch->dbgrid3, 1, true);
      ticked = batch->List().ValueAt(1, kind.numberColumn).toString();
    }
    if (picker) {
      ASSERT_GT(picker->Lines().RecordCount(), 0);
      Tick(picker->DBGrid2, 0, false);
      unticked = picker->ChosenNumber();
      untickedLine = picker->Lines().ValueAt(0, "iid").toLongLong();
    }
    // The editor's second line typed after them.
    Type(editor->DBGrid1, 1, "dj", "7");

    // Each edit reached its own table, and each window still shows its own rows.
    const double firstQty = kind.returns.note ? 2 : 5;
    EXPECT_EQ(Stored(kind, kind.scratchTable, first, "A", kind.qtyColumn), 4);
    EXPECT_EQ(Stored(kind, kind.scratchTable, first, "A", kind.amountColumn), 40);
    EXPECT_EQ(Stored(kind, kind.scratchTable, first, "B", "dj"), 7);
    EXPECT_EQ(Stored(kind, kind.lineTable, first, "A", kind.qtyColumn), firstQty);
    EXPECT_EQ(editor->GridData().RecordCount(), 2);
    EXPECT_EQ(editor->GridData().ValueAt(0, kind.qtyColumn).toDouble(), 4);
    if (batch) {
      EXPECT_EQ(
          Scalar(
              QString("select sfxz from %1 where %2=:n").arg(kind.headerTable, kind.numberColumn),
              {{"n", ticked}})
              .toInt(),
          1);
      EXPECT_EQ(batch->List().RecordCount(), 2);
    }
    if (picker) {
      EXPECT_EQ(Scalar(QString("select sfxz from %1 where iid=:i").arg(kind.lineTable),
                       {{"i", untickedLine}})
                    .toInt(),
                0);
      EXPECT_EQ(Scalar(QString("select count(*) from %1 where %2=:n and sfxz=1")
                           .arg(kind.lineTable, kind.numberColumn),
                       {{"n", unticked}})
                    .toInt(),
                1);
    }
    EXPECT_EQ(list->List().RecordCount(), 2);
    list->List().First();
    EXPECT_TRUE(QStringList({first, second}).contains(list->List().AsString(kind.numberColumn)));

    // The editor saves what was typed in its grid.
    editor->BitBtn6Click();
    EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
    EXPECT_EQ(Stored(kind, kind.lineTable, first, "A", kind.qtyColumn), 4);
    EXPECT_EQ(Stored(kind, kind.lineTable, first, "B", "dj"), 7);
    dialogs_.ClearBoxes();
  }
}

// A note editor and its return editor open together, made in either order:
// each saves the quantity typed in its own grid.
TEST_F(WindowPairsTest, NoteAndReturnEditorsOpenTogetherSaveWhatWasTypedInTheirGrids) {
  struct Pair {
    const char* note;
    const char* returned;
    const DocEditKind& (*noteKind)();
    const DocEditKind& (*returnKind)();
  } pairs[] = {
      {"xzck", "xzckth", &OutboundKind, &OutboundReturnKind},
      {"xzrk", "xzrkth", &InboundKind, &InboundReturnKind},
  };
  for (const Pair& p : pairs) {
    for (bool returnFirst : {false, true}) {
      SCOPED_TRACE(std::string(p.note) + (returnFirst ? " after its return" : " first"));
      const DocEditKind& noteKind = p.noteKind();
      const DocEditKind& returnKind = p.returnKind();
      const QString note = StoreDocument(noteKind);
      const QString returned = StoreDocument(returnKind);

      std::unique_ptr<TDocEditForm> noteEditor, returnEditor;
      auto open = [&](std::unique_ptr<TDocEditForm>& editor, const char* unit,
                      const QString& number) {
        editor.reset(DocEditorOf(unit)(nullptr));
        editor->LoadStored(number);
      };
      if (returnFirst) {
        open(returnEditor, p.returned, returned);
        open(noteEditor, p.note, note);
      } else {
        open(noteEditor, p.note, note);
        open(returnEditor, p.returned, returned);
      }
      // Typed in turns, the first opened editor's grid first.
      TDocEditForm* firstOpened = returnFirst ? returnEditor.get() : noteEditor.get();
      TDocEditForm* secondOpened = returnFirst ? noteEditor.get() : returnEditor.get();
      Type(firstOpened->DBGrid1, 0, firstOpened->Kind().qtyColumn,
           firstOpened == noteEditor.get() ? "4" : "1");
      Type(secondOpened->DBGrid1, 0, secondOpened->Kind().qtyColumn,
           secondOpened == noteEditor.get() ? "4" : "1");
      EXPECT_EQ(noteEditor->GridData().ValueAt(0, noteKind.qtyColumn).toDouble(), 4);
      EXPECT_EQ(returnEditor->GridData().ValueAt(0, returnKind.qtyColumn).toDouble(), 1);

      secondOpened->BitBtn6Click();
      firstOpened->BitBtn6Click();
      EXPECT_TRUE(dialogs_.Boxes().empty()) << dialogs_.LastText().toStdString();
      EXPECT_EQ(Stored(noteKind, noteKind.lineTable, note, "A", noteKind.qtyColumn), 4);
      EXPECT_EQ(Stored(returnKind, returnKind.lineTable, returned, "A", returnKind.qtyColumn), 1);
      dialogs_.ClearBoxes();
    }
  }
}

}  // namespace
