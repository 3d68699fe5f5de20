/*
 * Drives TTreeUtils, which shows the category table jf_qyb in a QTreeWidget and writes changes
 * back to it. FillTree works in the background, so the tests wait for it before they look at the
 * tree. Adds start from the selected node, while renames and deletes are given theirs; after each,
 * the stored rows and the visible outline are compared. Refused writes must leave both as they
 * were. The last tests cover loops, large tables, closed views and a database locked by another
 * program.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>

#include "masterdata/MasterFixture.h"
#include "masterdata/ui/TreeFillThrd.h"
#include "masterdata/ui/TreeUtils.h"
#include "shell/data/dbware.h"
#include "support/OtherProgram.h"

namespace {

class TreeTest : public MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    tree_ = std::make_unique<QTreeWidget>();
    utils_ = std::make_unique<TTreeUtils>(tree_.get(), &Db(), "jf_qyb", "ID", "PID", "Caption2",
                                          QStringLiteral("所有"));
  }
  // utils_ was given the tree and the connection, so it goes before both.
  void TearDown() override {
    utils_.reset();
    tree_.reset();
    MasterFixture::TearDown();
  }
  // Waits for the background fill; an outline read earlier could miss nodes.
  void Fill() {
    utils_->FillTree();
    WaitFill(*utils_);
  }
  // Sets the node that AddChild and AddSibling start from. A failed ASSERT leaves only this
  // helper, and the calling test runs on.
  void Select(const QString& caption) {
    QTreeWidgetItem* n = Find(*tree_, caption);
    ASSERT_TRUE(n) << caption.toStdString();
    tree_->setCurrentItem(n);
  }
  // A column name cannot be bound in SQL, so it is put into the text; the id is bound.
  QVariant Row(int id, const char* column) {
    return Scalar(QStringLiteral("select %1 from jf_qyb where ID=:id").arg(column), {{"id", id}});
  }

  std::unique_ptr<QTreeWidget> tree_;
  std::unique_ptr<TTreeUtils> utils_;
};

TEST_F(TreeTest, EmptyTableShowsTheRootAloneAndTheFirstCategoryGetsIdOne) {
  Fill();
  EXPECT_EQ(Outline(*tree_), QStringList{"所有"});
  EXPECT_EQ(tree_->topLevelItem(0)->childCount(), 0);
  EXPECT_EQ(TTreeUtils::NodeData(tree_->topLevelItem(0)).Id, 0);

  // Beside the root and below it both file directly under the root.
  Select("所有");
  EXPECT_TRUE(utils_->AddSibling("华北"));
  // The first add leaves the selection on the root; had it moved to 华北, this row's PID would be 1.
  EXPECT_TRUE(utils_->AddChild("华南"));
  EXPECT_EQ(Row(1, "PID").toInt(), 0);
  EXPECT_EQ(Row(1, "kmh").toString(), "1");
  EXPECT_EQ(Row(1, "kmm").toString(), "华北");
  EXPECT_EQ(Row(2, "PID").toInt(), 0);
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " 华北", " 华南"}));
}

TEST_F(TreeTest, FillListsDepthFirstInRowOrderAndCollapsesOnlyTheRoot) {
  AddCategory("jf_qyb", 1, 0, "b");
  AddCategory("jf_qyb", 2, 0, "a");
  AddCategory("jf_qyb", 3, 1, "b1");
  AddCategory("jf_qyb", 4, 3, "b11");
  AddCategory("jf_qyb", 5, 2, "a1");
  Fill();
  // Outline indents by one space per level. b stands before a because the fill keeps row order and
  // does not sort.
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " b", "  b1", "   b11", " a", "  a1"}));
  EXPECT_FALSE(tree_->topLevelItem(0)->isExpanded());
  EXPECT_TRUE(Find(*tree_, "b")->isExpanded());
  EXPECT_TRUE(Find(*tree_, "b1")->isExpanded());
  EXPECT_EQ(TTreeUtils::NodeData(Find(*tree_, "b11")).Id, 4);
}

TEST_F(TreeTest, CaptionsAreBoundNotPasted) {
  Fill();
  Select("所有");
  utils_->AddChild("O'Neil");
  EXPECT_EQ(utils_->LastMessage(), "执行成功！");
  EXPECT_EQ(Row(1, "Caption2").toString(), "O'Neil");
  Select("O'Neil");
  utils_->RenameNode("D'Arcy \"x\"", Find(*tree_, "O'Neil"));
  EXPECT_EQ(Row(1, "Caption2").toString(), "D'Arcy \"x\"");
  EXPECT_EQ(Row(1, "kmm").toString(), "O'Neil");  // a rename changes the caption only
}

TEST_F(TreeTest, NewIdNeverRepeatsAStoredOne) {
  AddCategory("jf_qyb", 1, 0, "a");
  Fill();
  // Rows stored after the fill (another window) still count.
  AddCategory("jf_qyb", 7, 0, "later");
  Select("a");
  utils_->AddSibling("b");
  // The tree knows only id 1, so 8 can come only from the largest id in the table, 7, plus one.
  EXPECT_EQ(TTreeUtils::NodeData(Find(*tree_, "b")).Id, 8);
  // A deleted largest id is given again, as nothing stores it any more.
  ASSERT_TRUE(utils_->DeleteNode(Find(*tree_, "b")));
  Db().Execute("delete from jf_qyb where ID=7");
  Select("a");
  utils_->AddSibling("c");
  // With 8 and 7 gone the largest stored id is 1, so the next is 2.
  EXPECT_EQ(TTreeUtils::NodeData(Find(*tree_, "c")).Id, 2);
}

TEST_F(TreeTest, CategoriesNestEightLevelsDeep) {
  // Each row's parent is the row before it, which makes a single chain from L1 under the root to
  // L8.
  for (int id = 1; id <= 8; ++id) AddCategory("jf_qyb", id, id - 1, QStringLiteral("L%1").arg(id));
  Fill();
  Select("L8");
  // With a level-8 node selected both kinds of add are refused, each with its own box.
  EXPECT_FALSE(utils_->AddChild("x"));
  EXPECT_FALSE(utils_->AddSibling("x"));
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"最多只能创建8级目录", "最多只能创建8级目录"}));
  EXPECT_EQ(Count("jf_qyb"), 8);

  Select("L7");
  EXPECT_TRUE(utils_->AddChild("child8"));
  EXPECT_TRUE(utils_->AddSibling("sibling7"));
  // The root is level 0, so a child of L7 is on level 8, the last one allowed.
  EXPECT_EQ(TTreeUtils::Level(Find(*tree_, "child8")), 8);
  EXPECT_EQ(Row(9, "PID").toInt(), 7);
  // The sibling goes under L7's parent, id 6, which also shows that adding child8 left L7
  // selected.
  EXPECT_EQ(Row(10, "PID").toInt(), 6);
}

TEST_F(TreeTest, DeleteRemovesTheSubtreeAndRefusesTheRoot) {
  AddCategory("jf_qyb", 1, 0, "a");
  AddCategory("jf_qyb", 2, 1, "a1");
  AddCategory("jf_qyb", 3, 2, "a11");
  AddCategory("jf_qyb", 4, 0, "b");
  Fill();
  // Deleting the root throws, whereas a delete the database refuses returns false and leaves its
  // reason in LastMessage.
  try {
    utils_->DeleteNode(tree_->topLevelItem(0));
    FAIL() << "root deleted";
  } catch (const DbError& e) {
    EXPECT_EQ(e.message(), "禁止删除根节点！");
  }
  EXPECT_TRUE(utils_->DeleteNode(Find(*tree_, "a")));
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " b"}));
  EXPECT_EQ(Count("jf_qyb"), 1);
}

TEST_F(TreeTest, AFailedSubtreeDeleteKeepsEveryRowAndTheNode) {
  AddCategory("jf_qyb", 1, 0, "a");
  AddCategory("jf_qyb", 2, 1, "a1");
  AddCategory("jf_qyb", 3, 1, "a2");
  // Only row 3, inside the subtree, is locked, so rows 1 and 2 must survive a delete that fails
  // partway.
  Db().Execute(
      "create trigger keep3 before delete on jf_qyb when old.ID=3 "
      "begin select raise(abort,'locked'); end");
  Fill();
  EXPECT_FALSE(utils_->DeleteNode(Find(*tree_, "a")));
  EXPECT_EQ(Count("jf_qyb"), 3);
  EXPECT_TRUE(Find(*tree_, "a1"));
  EXPECT_TRUE(utils_->LastMessage().contains("locked"));
}

TEST_F(TreeTest, AFailedInsertOrRenameIsReportedAndLeavesTheTree) {
  AddCategory("jf_qyb", 1, 0, "a");
  // The triggers come after AddCategory, whose own insert the first one would abort.
  Db().Execute(
      "create trigger no_new before insert on jf_qyb begin select raise(abort,'full'); end");
  Db().Execute(
      "create trigger no_rename before update on jf_qyb begin select raise(abort,'fixed'); end");
  Fill();
  Select("a");
  EXPECT_FALSE(utils_->AddChild("a1"));
  EXPECT_TRUE(utils_->LastMessage().contains("full"));
  EXPECT_FALSE(utils_->RenameNode("b", Find(*tree_, "a")));
  EXPECT_TRUE(utils_->LastMessage().contains("fixed"));
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " a"}));
  // The data kept with the node must stay unchanged too, not just the text on show.
  EXPECT_EQ(TTreeUtils::NodeData(Find(*tree_, "a")).Caption, "a");

  // The root is no stored category: its caption stays.
  EXPECT_FALSE(utils_->RenameNode("x", tree_->topLevelItem(0)));
  EXPECT_EQ(tree_->topLevelItem(0)->text(0), "所有");
}

TEST_F(TreeTest, RenameSortsTheSiblingsByCaption) {
  AddCategory("jf_qyb", 1, 0, "c");
  AddCategory("jf_qyb", 2, 0, "a");
  AddCategory("jf_qyb", 3, 0, "d");
  Fill();
  utils_->RenameNode("b", Find(*tree_, "d"));
  // All the siblings are sorted, not only the renamed one: c, a, d becomes a, b, c.
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " a", " b", " c"}));
  TNodeData data;
  ASSERT_TRUE(utils_->GetNodeData(Find(*tree_, "b"), data));
  // The id moves with its node, so later changes still reach row 3.
  EXPECT_EQ(data.Id, 3);
  EXPECT_EQ(data.Caption, "b");
}

TEST_F(TreeTest, SelectionAndNodeData) {
  AddCategory("jf_qyb", 5, 0, "x");
  Fill();
  tree_->clearSelection();
  // No selection gives -1, since 0 is the root's id.
  EXPECT_EQ(utils_->SelectedId(), -1);
  EXPECT_EQ(utils_->SelectedCaption(), "");
  Select("x");
  EXPECT_EQ(utils_->SelectedId(), 5);
  EXPECT_EQ(utils_->SelectedCaption(), "x");
  TNodeData root;
  // A null node stands for the root.
  ASSERT_TRUE(utils_->GetNodeData(nullptr, root));
  EXPECT_EQ(root.Id, 0);
  EXPECT_EQ(root.Caption, "所有");
}

TEST_F(TreeTest, ALoopInTheTableEndsTheFill) {
  AddCategory("jf_qyb", 1, 0, "a");
  AddCategory("jf_qyb", 2, 1, "b");
  // A second row with id 1 under id 2 closes the loop 1, 2, 1.
  AddCategory("jf_qyb", 1, 2, "a-again");
  Fill();
  // The root, a and b must appear; how often the loop repeats before the fill stops is left open.
  EXPECT_GE(Outline(*tree_).size(), 3);
}

TEST_F(TreeTest, ThousandsOfNodesFillAndAClosedViewIsLeftAlone) {
  {
    // One transaction spares a commit for each of the 3000 rows.
    Transaction t(Db());
    // The first 100 go under the root. The rest get a parent from 1 to 100, as id % 100 is 0 to
    // 99: 250 goes under 51 and 200 under 1.
    for (int id = 1; id <= 3000; ++id)
      AddCategory("jf_qyb", id, id <= 100 ? 0 : (id % 100) + 1, QStringLiteral("c%1").arg(id));
    t.Commit();
  }
  Fill();
  int nodes = 0;
  for (QTreeWidgetItemIterator it(tree_.get()); *it; ++it) ++nodes;
  // The 3000 categories and the root.
  EXPECT_EQ(nodes, 3001);

  // A view closed while its fill runs: the fill stops and frees itself.
  auto view = std::make_unique<QTreeWidget>();
  TTreeUtils other(view.get(), &Db(), "jf_qyb", "ID", "PID", "Caption2", QStringLiteral("所有"));
  // QPointer turns null when its object is deleted, which is how the test sees the fill free
  // itself.
  QPointer<TTreeFill> fill = other.FillTree();
  view.reset();
  QElapsedTimer t;
  // Events are processed by hand, for ten seconds at most, so that a fill that never ends fails
  // the test instead of hanging it.
  t.start();
  while (fill && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(fill.isNull());
  EXPECT_FALSE(other.Filling());
}

// Behind another program's read a new category's commit fails: it says so in
// the program's words, and neither the table nor the tree has it; the same
// step adds it once the other program lets go.
TEST_F(TreeTest, ACategoryWhoseCommitFailsIsNeitherStoredNorShown) {
  AddCategory("jf_qyb", 1, 0, "a");
  Fill();
  Select("a");
  // Starts as true so that the check below fails if the step never runs.
  bool added = true;
  BehindOtherProgramsRead(Db().Path(), [&] { added = utils_->AddChild("a1"); });
  EXPECT_FALSE(added);
  EXPECT_EQ(utils_->LastMessage(), LockedText(Undone::Save));
  EXPECT_EQ(Count("jf_qyb"), 1);
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " a"}));
  // a is still selected after the failure, so the same call needs no new selection.
  EXPECT_TRUE(utils_->AddChild("a1"));
  EXPECT_EQ(Count("jf_qyb"), 2);
  EXPECT_EQ(Outline(*tree_), (QStringList{"所有", " a", "  a1"}));
}

// Another program holds the file whole: the fill says why within about the
// busy limit instead of leaving the root alone as if there were no
// categories; a view closed while its fill waits lets it go at once.
TEST_F(TreeTest, AFillBehindAnotherProgramsLockSaysWhyAndAClosedViewEndsItAtOnce) {
  AddCategory("jf_qyb", 1, 0, "华北");
  // Taken after the insert above, which the lock would block, and held to the end of the test so
  // that the second fill meets it too.
  OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
  QElapsedTimer timer;
  timer.start();
  Fill();
  EXPECT_LT(timer.elapsed(), Connection::BusyLimitMs() + 1500);
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Categories)});

  auto view = std::make_unique<QTreeWidget>();
  TTreeUtils other(view.get(), &Db(), "jf_qyb", "ID", "PID", "Caption2", QStringLiteral("所有"));
  QPointer<TTreeFill> fill = other.FillTree();
  // Gives the fill time to reach the lock, so that the view closes during the wait and not before
  // it.
  QThread::msleep(300);
  view.reset();
  // Restarted after the close, to time only how long the fill takes to let go.
  timer.restart();
  while (fill && timer.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(fill.isNull());
  EXPECT_LT(timer.elapsed(), 300);
  // Still the one box from the first fill: a closed view reports nothing.
  EXPECT_EQ(dialogs_.Texts().size(), 1);
}

}  // namespace
