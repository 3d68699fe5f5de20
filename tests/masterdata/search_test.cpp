/*
 * Checks how a typed text, or a browse without one, becomes a customer, a supplier or goods rows.
 * A search with one hit returns it at once; several hits open a picker, whose exit code and
 * current row, or ticked rows for goods, make the result. Scripts queued on dialogs_ play the user
 * inside the picker and may queue a further script for a dialog opened from there. Goods ticks are
 * stored in dd_spmcb.sfxz and not in the picker, so they outlast a dialog and can belong to rows
 * it does not list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "masterdata/MasterFixture.h"
#include "masterdata/MasterStore.h"
#include "masterdata/ui/CategoryTree.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/PartySearch.h"
#include "masterdata/ui/dcspvqj.h"
#include "platform/db/Query.h"
#include "platform/grid/DBGridEh.h"
#include "shell/data/dbware.h"

namespace {

class SearchTest : public MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The tests count on this data: two customer codes start with 8000 and one does not, two goods
    // names start with 螺 and lie in category 1, and the third lies alone in category 2.
    AddCategory("jf_qybsp", 1, 0, "五金");
    AddCategory("jf_qybsp", 2, 0, "电器");
    MasterStore customers(CustomerKind(), Db());
    // The fields are the category's name and id, then its parent's name and id; here the root 所有
    // with id 0 stands in both places.
    const CategoryContext root{"所有", "0", "所有", "0"};
    // No initials are passed in: the stored row gets pyzjh from the name, 北京销售 giving bjxs, and
    // the searches match on it.
    customers.Insert({{"khbh", "80001"},
                      {"khmc", "北京销售"},
                      {"lxr", "王"},
                      {"lxdh", "13900"},
                      {"khdz", "长安街"}},
                     root);
    customers.Insert({{"khbh", "80002"}, {"khmc", "上海销售"}, {"lxdh", "13800"}}, root);
    customers.Insert({{"khbh", "A100"}, {"khmc", "客户甲"}}, root);
    MasterStore suppliers(SupplierKind(), Db());
    suppliers.Insert({{"gysbh", "90001"}, {"gysmc", "订单供应"}, {"gysdz", "深圳"}}, root);
    MasterStore goods(GoodsKind(), Db());
    const CategoryContext tools{"五金", "1", "所有", "0"};
    const CategoryContext power{"电器", "2", "所有", "0"};
    goods.Insert({{"spbh", "S01"}, {"spmc", "螺丝"}, {"xhgg", "M3"}, {"xsdj", 0.5}}, tools);
    goods.Insert({{"spbh", "S02"}, {"spmc", "螺母"}, {"xhgg", "M3"}}, tools);
    goods.Insert({{"spbh", "S03"}, {"spmc", "电线"}, {"xhgg", "2.5"}}, power);
  }

  // Counts over the whole table, so ticks on rows outside the picker's list show up here too.
  int Ticks() { return Scalar("select count(*) from dd_spmcb where sfxz=1").toInt(); }
  // Writes straight to the table, so a picker that is already open shows the tick only after a
  // refresh of its list.
  void Tick(const QString& spbh) {
    Db().Execute("update dd_spmcb set sfxz=1 where spbh=:s", {{"s", spbh}});
  }
  // A picker script: moves the list to the row with the code and chooses.
  static std::function<int(QDialog*)> ChooseRow(const QString& field, const QString& code) {
    return [field, code](QDialog* d) {
      auto* picker = qobject_cast<TTreePickForm*>(d);
      EXPECT_TRUE(picker);
      EXPECT_TRUE(picker->List().Locate(field, code));
      return kPickChosen;
    };
  }
};

TEST_F(SearchTest, NoHitFocusesTheNameFieldAndShowsNothing) {
  QWidget window;
  auto* code = new QLineEdit(&window);
  auto* name = new QLineEdit(&window);
  window.show();
  // Qt reports focus only for a widget in the active window, so without this line hasFocus() could
  // fail whatever the search did.
  QApplication::setActiveWindow(&window);
  // Focus starts elsewhere, which proves that the search itself moved it to the name field.
  code->setFocus();
  EXPECT_FALSE(SearchParty(&window, PartyKind::Customer, "zzz", {SearchMatch::CodePrefix, name}));
  EXPECT_TRUE(name->hasFocus());
  EXPECT_TRUE(dialogs_.Boxes().empty());
}

TEST_F(SearchTest, OneHitIsTakenAtOnceWithoutAPicker) {
  // The adjacent literals join to the single text 80001, which just one customer code starts with.
  auto c = SearchParty(nullptr, PartyKind::Customer,
                       "8000"
                       "1");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->code, "80001");
  EXPECT_EQ(c->name, "北京销售");
  EXPECT_EQ(c->contact, "王");
  EXPECT_EQ(c->phone, "13900");
  EXPECT_EQ(c->address, "长安街");
  EXPECT_EQ(c->row.Text("pyzjh"), "bjxs");

  // Found by initials: ddgy stands for 订单供应, while the code 90001 shares nothing with the text.
  auto s = SearchParty(nullptr, PartyKind::Supplier, "ddgy");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->code, "90001");
  EXPECT_EQ(s->address, "深圳");
}

// CodePrefix ties only the code to its beginning; names and initials match anywhere. AllPrefix
// ties all three. So "xs" finds bjxs and shxs under the first and nothing under the second, where
// "bj" still finds one.
TEST_F(SearchTest, MatchingByPrefixOrSubstring) {
  struct Case {
    const char* text;
    SearchMatch match;
    int hits;
  } cases[] = {
      {"8000", SearchMatch::CodePrefix, 2},  // code by prefix
      {"0001", SearchMatch::CodePrefix, 0},  // never inside a code
      {"甲", SearchMatch::CodePrefix, 1},    // name by substring
      {"xs", SearchMatch::CodePrefix, 2},    // initials by substring
      {"xs", SearchMatch::AllPrefix, 0},    {"bj", SearchMatch::AllPrefix, 1},
      {"上海", SearchMatch::AllPrefix, 1},
  };
  for (const Case& c : cases) {
    // Stays -1 if no picker opens, which tells that case apart from a picker with an empty list.
    int shown = -1;
    // Only several hits open a picker, so only then is a script queued; one queued for nothing
    // would be left over for the next case.
    if (c.hits > 1)
      dialogs_.OnExec([&](QDialog* d) {
        shown = qobject_cast<TTreePickForm*>(d)->List().RecordCount();
        // Cancelling makes the search return nothing, so this case is judged by the row count seen
        // in the picker.
        return kPickCancelled;
      });
    const auto got = SearchParty(nullptr, PartyKind::Customer, c.text, {c.match});
    if (c.hits == 0) {
      EXPECT_FALSE(got) << c.text;
    } else if (c.hits == 1) {
      EXPECT_TRUE(got) << c.text;
    } else {
      EXPECT_EQ(shown, c.hits) << c.text;
    }
  }
  // A script left over would mean that a picker expected for several hits did not open.
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(SearchTest, SeveralHitsShowThePickerWhoseCurrentRowIsTheChoice) {
  QPushButton more(">>>");
  more.show();
  dialogs_.OnExec([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), "客户资料查询");
    // Locate moves the current row, and the row that is current when the picker closes is the one
    // returned.
    EXPECT_TRUE(qobject_cast<TTreePickForm*>(d)->List().Locate("khbh", "80002"));
    return kPickChosen;
  });
  auto c =
      SearchParty(nullptr, PartyKind::Customer, "8", {SearchMatch::CodePrefix, nullptr, &more});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name, "上海销售");
  EXPECT_TRUE(more.isHidden());

  // The exit code decides: a cancelled picker gives no party although its list has a current row.
  dialogs_.OnExec([](QDialog*) { return kPickCancelled; });
  EXPECT_FALSE(SearchParty(nullptr, PartyKind::Customer, "8"));
}

// Browsing applies no text, so all three customers are listed, A100 among them, and the picker
// offers New and Edit but not Return.
TEST_F(SearchTest, BrowsingShowsEveryPartyWithTheEditorButtons) {
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TTreePickForm*>(d);
    EXPECT_EQ(picker->List().RecordCount(), 3);
    EXPECT_FALSE(picker->NewButton->isHidden());
    EXPECT_FALSE(picker->EditButton->isHidden());
    EXPECT_TRUE(picker->ReturnButton->isHidden());
    EXPECT_TRUE(picker->List().Locate("khbh", "A100"));
    return kPickChosen;
  });
  auto c = BrowseParties(nullptr, PartyKind::Customer);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->code, "A100");
}

// Three searches in a row, each starting from ticks left behind in the table. The result's
// tickCount covers the whole table, while rows holds only ticked rows that the picker lists, so
// the two can differ.
TEST_F(SearchTest, GoodsSearchClearsOldTicksAndTakesTheTickedRows) {
  // A stale tick on the very row about to be found: it must be gone afterwards, and the single hit
  // is returned without needing one.
  Tick("S03");
  auto one = SearchGoods(nullptr, "电线");
  EXPECT_TRUE(one.single);
  ASSERT_EQ(one.rows.size(), 1u);
  EXPECT_EQ(one.rows[0].Text("spbh"), "S03");
  EXPECT_EQ(Ticks(), 0);

  dialogs_.OnExec([this](QDialog* d) {
    auto* picker = qobject_cast<TTreePickForm*>(d);
    EXPECT_EQ(picker->List().RecordCount(), 2);
    Tick("S02");
    Tick("S03");  // not in the list: counted, not taken
    // The ticks went into the table behind the list's back, so it has to be read again before the
    // choice collects the ticked rows.
    picker->List().Refresh();
    return kPickChosen;
  });
  auto several = SearchGoods(nullptr, "螺");
  EXPECT_FALSE(several.single);
  EXPECT_EQ(several.tickCount, 2);
  ASSERT_EQ(several.rows.size(), 1u);
  EXPECT_EQ(several.rows[0].Text("spbh"), "S02");

  dialogs_.OnExec([](QDialog*) { return kPickChosen; });
  // "S" lists all three goods. The ticks on S02 and S03 from the search before were cleared at the
  // start; had they stayed, this choice would have taken two rows instead of asking for one.
  auto none = SearchGoods(nullptr, "S");
  EXPECT_FALSE(none.Taken());
  EXPECT_EQ(dialogs_.LastText(), "至少要钩先一条记录！");
}

// Select all reaches the listed rows only: three on the full list, two after the search for 螺. The
// search in the picker also clears the box and every tick, including those on rows that drop out
// of the list.
TEST_F(SearchTest, ThePickersOwnSearchClearsTicksAndSelectAllTicksTheList) {
  dialogs_.OnExec([this](QDialog* d) {
    auto* picker = qobject_cast<TFormdcspvqj*>(d);
    picker->cb1->setChecked(true);
    // setChecked() does not emit Qt's clicked signal, so the click handler is called by hand after
    // each change of the box.
    picker->cb1Click();
    EXPECT_EQ(Ticks(), 3);
    picker->Edit1->setText("螺");
    picker->SearchClick();
    EXPECT_FALSE(picker->cb1->isChecked());
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(picker->List().RecordCount(), 2);
    picker->cb1->setChecked(true);
    picker->cb1Click();
    EXPECT_EQ(Ticks(), 2);
    picker->cb1->setChecked(false);
    picker->cb1Click();
    EXPECT_EQ(Ticks(), 0);
    picker->cb1->setChecked(true);
    picker->cb1Click();
    return kPickChosen;
  });
  auto got = BrowseGoods(nullptr, PickerButtons::Editors);
  EXPECT_EQ(got.tickCount, 2);
  EXPECT_EQ(got.rows.size(), 2u);
}

// Unlike the picker's own search, a category click narrows the list without touching ticks. All
// three stay ticked and are counted, but only 电线, the one row listed under 电器, is returned.
TEST_F(SearchTest, ACategoryClickKeepsTheTicks) {
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TFormdcspvqj*>(d);
    picker->FormShow();
    // The tree must be filled before Find looks for a node in it.
    WaitFill(*picker->Tree->FTreeUtils);
    picker->cb1->setChecked(true);
    picker->cb1Click();  // all three
    picker->tree1->setCurrentItem(Find(*picker->tree1, "电器"));
    picker->tree1Click();
    // The click also publishes the category in SelectedCategory, which lives outside the picker.
    EXPECT_EQ(SelectedCategory, "电器");
    EXPECT_EQ(picker->lblNodeIndex->text(), "2");
    EXPECT_EQ(picker->List().RecordCount(), 1);
    picker->dbgrid3CellClick();
    EXPECT_EQ(picker->Edit2->text(), "0");
    return kPickChosen;
  });
  auto got = BrowseGoods(nullptr, PickerButtons::Editors);
  EXPECT_EQ(got.tickCount, 3);
  ASSERT_EQ(got.rows.size(), 1u);
  EXPECT_EQ(got.rows[0].Text("spmc"), "电线");
}

TEST_F(SearchTest, EnterChoosesEvenWithoutTheChooseButton) {
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TTreePickForm*>(d);
    EXPECT_TRUE(picker->ChooseButton->isHidden());
    EXPECT_FALSE(picker->ReturnButton->isHidden());
    EXPECT_TRUE(picker->List().Locate("spbh", "S02"));
    picker->List().Edit();
    picker->List().SetValue("sfxz", true);  // still being edited: posted by the choice
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    // sendEvent delivers the key before it returns, so the picker's result can be read on the next
    // line.
    QApplication::sendEvent(picker->dbgrid3, &enter);
    return picker->result();
  });
  auto got = BrowseGoods(nullptr, PickerButtons::EditorsAndReturn, "spbh,spmc", false);
  ASSERT_EQ(got.rows.size(), 1u);
  EXPECT_EQ(got.rows[0].Text("spbh"), "S02");
}

// An empty list is refused in two places: the choose handler leaves the picker open, and the
// caller returns no party even when the picker ends with the chosen code.
TEST_F(SearchTest, ChoosingFromAnEmptyListIsNoChoice) {
  dialogs_.OnExec([](QDialog* d) {
    auto* picker = qobject_cast<TTreePickForm*>(d);
    picker->Edit1->setText("zzz");
    picker->SearchClick();
    EXPECT_TRUE(picker->List().IsEmpty());
    picker->ChooseClick();
    EXPECT_EQ(picker->result(), 0);  // still open
    return kPickChosen;              // a double-click on the empty grid
  });
  EXPECT_FALSE(BrowseParties(nullptr, PartyKind::Customer));
}

TEST_F(SearchTest, EditInThePickerKeepsTheCodeReadOnly) {
  dialogs_.OnExec([this](QDialog* d) {
    auto* picker = qobject_cast<TTreePickForm*>(d);
    EXPECT_TRUE(picker->List().Locate("khbh", "A100"));
    // Queued while the outer script runs, so that the editor opened by EditClick below finds it.
    dialogs_.OnExec([](QDialog* editor) {
      auto* form = qobject_cast<TMasterEditForm*>(editor);
      EXPECT_TRUE(form);
      // EXPECT_TRUE does not stop the script, so a wrong dialog type must be kept from being
      // dereferenced.
      if (form) {
        EXPECT_EQ(form->LineEdit("Edit1")->text(), "A100");
        EXPECT_TRUE(form->LineEdit("Edit1")->isReadOnly());
      }
      return kPickCancelled;
    });
    picker->EditClick();
    return kPickCancelled;
  });
  BrowseParties(nullptr, PartyKind::Customer);
  // Without an editor its script would stay queued, and the checks inside it would have been
  // skipped unnoticed.
  EXPECT_TRUE(dialogs_.AllUsed());
}

TEST_F(SearchTest, NewInThePickerNeedsACategory) {
  dialogs_.OnExec([](QDialog* d) {
    // No tree node was clicked, so there is no category for the new supplier: a message appears
    // and no editor, hence no script for one.
    qobject_cast<TTreePickForm*>(d)->NewClick();
    return kPickCancelled;
  });
  BrowseParties(nullptr, PartyKind::Supplier);
  EXPECT_EQ(dialogs_.LastText(), "请先选择一个类别");
}

}  // namespace
