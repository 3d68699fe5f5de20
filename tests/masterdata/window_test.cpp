#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <thread>

#include "app/WindowCatalogue.h"
#include "masterdata/MasterFixture.h"
#include "masterdata/MasterStore.h"
#include "masterdata/ui/CategoryTree.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/PromptDialogs.h"
#include "masterdata/ui/gysgl.h"
#include "masterdata/ui/khgl.h"
#include "masterdata/ui/spgl.h"
#include "platform/db/Query.h"
#include "shell/data/dbware.h"
#include "shell/ui/WindowRegistry.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"

namespace {

class WindowTest : public MasterFixture {
 protected:
  template <class W>
  std::unique_ptr<W> Open() {
    auto w = std::make_unique<W>();
    w->FormShow();
    WaitFill(*w->Tree->FTreeUtils);
    return w;
  }
  static void Select(TTreeMasterForm& w, const QString& caption) {
    QTreeWidgetItem* n = Find(*w.tree1, caption);
    ASSERT_TRUE(n) << caption.toStdString();
    w.tree1->setCurrentItem(n);
  }
  // The category-name dialog answers with a name.
  void AnswerName(const QString& name) {
    dialogs_.OnExec([name](QDialog* d) {
      qobject_cast<TPromptForm*>(d)->Edit1->setText(name);
      qobject_cast<TPromptForm*>(d)->OkButton->click();
      return d->result();
    });
  }
  // The editor enters one record and saves it.
  void AnswerEditor(QVariantMap fields) {
    dialogs_.OnExec([fields](QDialog* d) {
      auto* editor = qobject_cast<TMasterEditForm*>(d);
      for (auto it = fields.begin(); it != fields.end(); ++it)
        editor->SetText(it.key(), it.value().toString());
      editor->BitBtn1Click();
      return QDialog::Rejected;
    });
  }
};

TEST_F(WindowTest, TheMenuItemsOpenTheThreeWindows) {
  ClearWindowRegistry();
  RegisterWindows();
  for (const char* item : {"s_khgl", "s_gysgl", "s_spsz"}) {
    const TWindowKind* kind = FindWindowKind(item);
    ASSERT_TRUE(kind) << item;
    std::unique_ptr<QWidget> w(kind->create());
    ASSERT_TRUE(w) << item;
    EXPECT_TRUE(kind->isOpen());
    EXPECT_FALSE(kind->create()) << "one window per kind";
  }
  EXPECT_FALSE(TFormkhgl::Instance());
}

TEST_F(WindowTest, CategoriesAreAddedRenamedAndDeletedDownToLevelEight) {
  auto w = Open<TFormkhgl>();
  EXPECT_EQ(w->windowTitle(), "客户管理");
  EXPECT_EQ(Outline(*w->tree1), QStringList{"所有"});

  w->N5Click();  // nothing selected yet
  EXPECT_EQ(dialogs_.LastText(), "请先选择一个区域!");
  Select(*w, "所有");
  QString parent = "所有";
  for (int level = 1; level <= 8; ++level) {
    AnswerName(QStringLiteral("L%1").arg(level));
    w->N5Click();
    Select(*w, QStringLiteral("L%1").arg(level));
  }
  EXPECT_EQ(Count("jf_qyb"), 8);
  AnswerName("L9");
  w->N5Click();
  EXPECT_EQ(dialogs_.LastText(), "最多只能创建8级目录");
  EXPECT_EQ(Count("jf_qyb"), 8);

  Select(*w, "L2");
  AnswerName("O'Neil");
  w->N4Click();
  EXPECT_EQ(Scalar("select PID from jf_qyb where Caption2='O''Neil'").toInt(), 1);

  dialogs_.OnExec([](QDialog* d) {
    auto* prompt = qobject_cast<TFormxgt*>(d);
    EXPECT_EQ(prompt->Edit1->text(), "L2");
    prompt->Edit1->setText("华北");
    prompt->OkButton->click();
    return prompt->result();
  });
  w->N7Click();
  EXPECT_EQ(Scalar("select Caption2 from jf_qyb where ID=2").toString(), "华北");

  // A rename the database refuses is shown and leaves the node's caption;
  // the prompt stays open with the name typed.
  Db().Execute(
      "create trigger no_rename before update on jf_qyb begin select raise(abort,'fixed'); end");
  Select(*w, "华北");
  dialogs_.OnExec([](QDialog* d) {
    auto* prompt = qobject_cast<TFormxgt*>(d);
    prompt->Edit1->setText("华东");
    prompt->OkButton->click();
    EXPECT_EQ(prompt->result(), 0);
    EXPECT_EQ(prompt->Edit1->text(), "华东");
    prompt->CancelButton->click();
    return prompt->result();
  });
  w->N7Click();
  EXPECT_TRUE(dialogs_.LastText().contains("fixed"));
  EXPECT_TRUE(Find(*w->tree1, "华北"));
  EXPECT_FALSE(Find(*w->tree1, "华东"));
  Db().Execute("drop trigger no_rename");

  // 编辑类别 on the root opens nothing and changes nothing.
  Select(*w, "所有");
  const size_t boxes = dialogs_.Boxes().size();
  w->N7Click();
  EXPECT_EQ(Outline(*w->tree1).value(0), "所有");
  EXPECT_EQ(dialogs_.Boxes().size(), boxes);

  // The root asks first and is then refused.
  Select(*w, "所有");
  dialogs_.AnswerQuestion(true);
  w->N2Click();
  EXPECT_EQ(dialogs_.Boxes()[dialogs_.Boxes().size() - 2].caption, "提示");
  EXPECT_EQ(dialogs_.LastText(), "禁止删除根节点！");

  Select(*w, "华北");
  dialogs_.AnswerQuestion(true);
  w->N2Click();
  EXPECT_EQ(dialogs_.Boxes()[dialogs_.Boxes().size() - 1].text, "你确认要删除\"华北\"吗?");
  EXPECT_EQ(Count("jf_qyb"), 2);  // L1 and O'Neil
  EXPECT_FALSE(Find(*w->tree1, "L8"));
}

// Behind another program's read a new category's insert fails: the prompt
// says so in a plain box and stays open with the name, and its next 确定, once the other
// program let go, stores it.
TEST_F(WindowTest, ACategoryNameStaysInItsPromptUntilItIsStored) {
  auto w = Open<TFormkhgl>();
  Select(*w, "所有");
  OtherProgram reader(Db().Path(), OtherProgram::Hold::Read, std::chrono::seconds(30));
  dialogs_.OnExec([&](QDialog* d) {
    auto* prompt = qobject_cast<TFormxzqy*>(d);
    prompt->Edit1->setText("华中");
    prompt->OkButton->click();
    EXPECT_EQ(prompt->result(), 0);
    EXPECT_EQ(prompt->Edit1->text(), "华中");
    EXPECT_EQ(Count("jf_qyb"), 0);
    reader.LetGo();
    prompt->OkButton->click();
    return prompt->result();
  });
  w->N5Click();
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Click, "确定")});
  // A plain box, as every lock's: no fault of the program.
  EXPECT_EQ(dialogs_.Boxes()[0].icon, Dialogs::Icon::None);
  EXPECT_EQ(Scalar("select Caption2 from jf_qyb").toString(), "华中");
  EXPECT_TRUE(Find(*w->tree1, "华中"));
}

// 新增商品, 修改 and a new category's 确定 behind another program's exclusive
// lock: one box names the click, no editor opens, and nothing is stored.
TEST_F(WindowTest, AnEditorOrACategoryBehindTheLockNamesTheClickAndOpensNothing) {
  MasterStore(GoodsKind(), Db())
      .Insert({{"spbh", "A1"}, {"spmc", "螺丝"}}, {"所有", "0", "所有", "0"});
  auto w = Open<TFormspgl>();
  Select(*w, "所有");
  ASSERT_EQ(w->List().RecordCount(), 1);
  const auto addCategory = [&] {
    dialogs_.OnExec([](QDialog* d) {
      auto* prompt = qobject_cast<TFormxzqy*>(d);
      prompt->Edit1->setText("华中");
      prompt->OkButton->click();
      EXPECT_EQ(prompt->result(), 0);  // the prompt stays, its word typed
      return QDialog::Rejected;
    });
    w->N5Click();
  };
  struct Case {
    QString caption;
    std::function<void()> click;
  } cases[] = {{w->NewButton->text(), [&] { w->NewButton->click(); }},
               {w->EditButton->text(), [&] { w->EditButton->click(); }},
               {"确定", addCategory}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    dialogs_.ClearBoxes();
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      const UserAction click;
      c.click();
    }
    EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Click, c.caption)});
  }
  EXPECT_EQ(Count("dd_spmcb"), 1);
  EXPECT_EQ(Count("jf_qybsp"), 0);
}

TEST_F(WindowTest, ACustomerAtLevelThreeIsListedUnderEveryAncestorAndBlocksTheirDelete) {
  AddCategory("jf_qyb", 1, 0, "华北");
  AddCategory("jf_qyb", 2, 1, "北京");
  AddCategory("jf_qyb", 3, 2, "朝阳");
  AddCategory("jf_qyb", 4, 0, "华南");
  auto w = Open<TFormkhgl>();

  w->NewClick();
  EXPECT_EQ(dialogs_.LastText(), "请先选择一个类别(到本窗体左边的树形列表中选择 )");

  Select(*w, "朝阳");
  AnswerEditor({{"Edit1", "80001"}, {"Edit2", "北京销售"}});
  w->NewClick();
  EXPECT_EQ(dialogs_.LastText(), "新增成功！");
  EXPECT_EQ(Scalar("select jiid||fid||fid2||fid3||lb from dd_khmcb").toString(), "3210朝阳");

  for (const char* ancestor : {"所有", "华北", "北京", "朝阳"}) {
    Select(*w, ancestor);
    w->tree1Click();
    EXPECT_EQ(w->List().RecordCount(), 1) << ancestor;
  }
  Select(*w, "华南");
  w->tree1Click();
  EXPECT_EQ(w->List().RecordCount(), 0);

  Select(*w, "华北");
  w->N2Click();
  EXPECT_EQ(dialogs_.LastText(), "此类别下面还有记录，不能删除！");
  EXPECT_EQ(w->List().RecordCount(), 1);  // the subtree just examined
  EXPECT_EQ(Count("jf_qyb"), 4);
}

TEST_F(WindowTest, SearchFindsCodesByPrefixAndNamesAndInitialsInside) {
  MasterStore store(CustomerKind(), Db());
  const CategoryContext root{"所有", "0", "所有", "0"};
  store.Insert({{"khbh", "80001"}, {"khmc", "北京销售"}}, root);
  store.Insert({{"khbh", "K80001"}, {"khmc", "客户"}}, root);
  auto w = Open<TFormkhgl>();
  EXPECT_EQ(w->List().RecordCount(), 2);
  auto search = [&](const QString& text) {
    dialogs_.OnExec([text](QDialog* d) {
      auto* prompt = qobject_cast<TFormspcxts*>(d);
      EXPECT_EQ(prompt->Label1->text(), "输入客户编号或名称或助记符");
      prompt->Edit1->setText(text);
      return kModalOk;
    });
    w->SearchClick();
    return w->List().RecordCount();
  };
  EXPECT_EQ(search("8000"), 1);
  EXPECT_EQ(search("xs"), 1);
  EXPECT_EQ(search("销"), 1);
  EXPECT_EQ(search(""), 2);
}

TEST_F(WindowTest, DeletingASupplierKeepsTheFilter) {
  AddCategory("jf_qybgys", 1, 0, "华北");
  MasterStore store(SupplierKind(), Db());
  store.Insert({{"gysbh", "90001"}, {"gysmc", "甲"}}, {"华北", "1", "所有", "0"});
  store.Insert({{"gysbh", "90002"}, {"gysmc", "乙"}}, {"华北", "1", "所有", "0"});
  store.Insert({{"gysbh", "90003"}, {"gysmc", "丙"}}, {"所有", "0", "所有", "0"});
  auto w = Open<TFormgysgl>();
  EXPECT_EQ(w->BitBtn2->text(), "删除");
  Select(*w, "华北");
  w->tree1Click();
  ASSERT_EQ(w->List().RecordCount(), 2);

  dialogs_.AnswerQuestion(false);
  w->BitBtn2Click();
  EXPECT_EQ(Count("dd_gysmcb"), 3);
  dialogs_.AnswerQuestion(true);
  w->N3Click();
  EXPECT_EQ(dialogs_.LastText(), "您确定要删除你选择的这条记录吗？");
  EXPECT_EQ(Count("dd_gysmcb"), 2);
  EXPECT_EQ(w->List().RecordCount(), 1);

  // The category check counts aside: the list is left alone.
  w->N2Click();
  EXPECT_EQ(dialogs_.LastText(), "此类别下面还有记录，不能删除！");
  Select(*w, "所有");
  w->tree1Click();
  EXPECT_EQ(w->List().RecordCount(), 2);
}

TEST_F(WindowTest, DeleteAllTakesExactlyTheListedGoodsWithTheirStock) {
  MasterStore store(GoodsKind(), Db());
  const CategoryContext root{"所有", "0", "所有", "0"};
  store.Insert({{"spbh", "A1"}, {"spmc", "螺丝"}}, root);
  store.Insert({{"spbh", "A2"}, {"spmc", "螺母"}}, root);
  store.Insert({{"spbh", "B1"}, {"spmc", "电线"}}, root);
  auto w = Open<TFormspgl>();
  dialogs_.OnExec([](QDialog* d) {
    qobject_cast<TFormspcxts*>(d)->Edit1->setText("A");
    return kModalOk;
  });
  w->BitBtn8->click();
  dialogs_.AnswerQuestion(true);
  w->BitBtn6Click();
  EXPECT_EQ(Scalar("select group_concat(spbh) from dd_spmcb").toString(), "B1");
  EXPECT_EQ(Scalar("select group_concat(spbh) from dd_kcb").toString(), "B1");
  EXPECT_EQ(w->List().RecordCount(), 0);

  w->BitBtn5Click();
  EXPECT_EQ(dialogs_.LastText(), "请先点击窗体左边类别树型表，选择好类别");
}

TEST_F(WindowTest, ExportWritesTheListedRows) {
  MasterStore(CustomerKind(), Db())
      .Insert({{"khbh", "80001"}, {"khmc", "北京销售"}}, {"所有", "0", "所有", "0"});
  auto w = Open<TFormkhgl>();
  const QString file = Folder() + "customers.xls";
  dialogs_.AnswerFile(file);
  w->ExportClick();
  EXPECT_TRUE(QFileInfo(file).size() > 0);
  EXPECT_EQ(dialogs_.LastText(), "数据导出完毕！");
}

// Another program holds the file whole for longer than the limit: opening a
// window (one action of the user, however many statements it runs) waits for
// it once, then one box names everything it did not read, the list and the
// categories; the window says so over its list, in place of the hint to add a
// record, until its 查询 reads it again once the other program has let go,
// and then it is whole: categories, list, hint.
TEST_F(WindowTest, AWindowOpenedBehindAnotherProgramsLockSaysOnceWhatItDidNotReadAndReadsAgain) {
  for (const bool goods : {true, false}) {
    SCOPED_TRACE(goods ? "goods" : "customers");
    const MasterKind& kind = goods ? GoodsKind() : CustomerKind();
    AddCategory(kind.categoryTable, 1, 0, QStringLiteral("华北"));
    MasterStore(kind, Db())
        .Insert({{kind.codeField, "80001"}, {kind.nameField, "北京"}}, {"华北", "1", "所有", "0"});
    dialogs_.ClearBoxes();
    std::unique_ptr<TTreeMasterForm> w;
    {
      const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive,
                                std::chrono::seconds(30));
      QElapsedTimer timer;
      timer.start();
      {
        const UserAction menuClick;
        if (goods)
          w = std::make_unique<TFormspgl>();
        else
          w = std::make_unique<TFormkhgl>();
        w->FormShow();
      }
      EXPECT_LT(timer.elapsed(), Connection::BusyLimitMs() + 1500);
      WaitFill(*w->Tree->FTreeUtils);
      ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
      WaitUntil([] { return false; }, 300);  // no second box comes
    }
    const QString unread =
        LockedReadsText({Undone::List, Undone::Categories}, QStringLiteral("请点击“查询”"));
    EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
    auto* line = w->findChild<QLabel*>("UnreadLine");
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->isHidden());
    EXPECT_EQ(line->text(), unread);
    EXPECT_TRUE(w->HintLabel->isHidden());
    EXPECT_EQ(Outline(*w->tree1), QStringList{"所有"});

    dialogs_.ClearBoxes();
    w->SearchClick();  // reads again; no search text is asked for
    WaitFill(*w->Tree->FTreeUtils);
    WaitUntil([] { return false; }, 200);
    EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
    EXPECT_TRUE(line->isHidden());
    EXPECT_FALSE(w->HintLabel->isHidden());
    EXPECT_EQ(Outline(*w->tree1), (QStringList{"所有", " 华北"}));
    ASSERT_EQ(w->List().RecordCount(), 1);
    EXPECT_EQ(w->List().AsString(kind.codeField), "80001");
  }
}

// A close the user clicks while the opening waits for another program closes
// the window once the wait ends, and no box comes for the window closed.
TEST_F(WindowTest, AWindowClosedWhileItsOpeningWaitsClosesWithoutABox) {
  QPointer<TFormkhgl> w = new TFormkhgl;
  w->setAttribute(Qt::WA_DeleteOnClose);
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    // The click reaches the program while its UI thread waits.
    std::thread clicker([target = w.data()] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      QMetaObject::invokeMethod(
          target, [target] { target->close(); }, Qt::QueuedConnection);
    });
    {
      const UserAction menuClick;
      w->FormShow();
    }
    clicker.join();
    EXPECT_TRUE(WaitUntil([] { return !TFormkhgl::Instance(); }, 3000));
    WaitUntil([] { return false; }, 300);
  }
  WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
  delete w.data();
}

}  // namespace
