// Every window of the catalogue opened while another program holds the
// database, as a database browser left open does: the boxes name only what
// the opening could not read (never a tick, a save or anything the user did
// not click), and each window that read nothing says so in itself.
#include <gtest/gtest.h>

#include <QLabel>
#include <chrono>
#include <memory>
#include <vector>

#include "app/WindowCatalogue.h"
#include "documents/ui/DocEditorRun.h"
#include "documents/ui/DocPickForm.h"
#include "masterdata/ui/kjxx.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/WindowReads.h"
#include "shell/Global.h"
#include "shell/ui/MdiChild.h"
#include "shell/ui/WindowRegistry.h"
#include "shell/ui/cssz.h"
#include "support/DeferredCounts.h"
#include "support/OtherProgram.h"
#include "support/ProgramFixture.h"

namespace {

using Hold = OtherProgram::Hold;

struct Opened {
  QString name;
  std::unique_ptr<QWidget> window;
  int statements = 0;  // run by its opening on the UI thread (none: the summaries, 数据备份与恢复)
};

class WindowsBehindALockTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    RegisterWindows();
    TestShop shop = Shop();
    shop.Goods("A").Name("螺丝").Cost(6).Price(10).Stock(100);
    shop.Customer("80001", "北京销售");
    shop.Supplier("20001", "强力五金");
  }
  void TearDown() override {
    ClearWindowRegistry();
    ProgramFixture::TearDown();
  }

  // Opens every window of the catalogue, the document pickers, 库存上下线设置
  // and 基础参数设置, as the menu and the buttons that open them do, all in
  // one user action: behind the lock the first read waits the busy limit
  // once, and every later one is kept out at once, as after its own wait.
  std::vector<Opened> OpenAll(Hold hold) {
    std::vector<Opened> opened;
    const OtherProgram holder(Db().Path(), hold, std::chrono::seconds(60));
    const UserAction menuClicks;
    const auto open = [&](const QString& name, QWidget* window, const std::function<void()>& show) {
      opened.push_back({name, std::unique_ptr<QWidget>(window)});
      int& statements = opened.back().statements;
      Db().OnPrepare = [&statements](const QString&) { ++statements; };
      Guarded(show);
      Db().OnPrepare = nullptr;
    };
    for (const QString& item : RegisteredWindowItems()) {
      QWidget* window = FindWindowKind(item)->create();
      auto* form = qobject_cast<TMdiChildForm*>(window);
      EXPECT_NE(form, nullptr) << item.toStdString();
      if (form) open(item, window, [form] { form->FormShow(); });
    }
    for (const QString& unit : RegisteredDocPickers()) {
      TDocPickForm* picker = DocPickerOf(unit)(nullptr);
      open(unit, picker, [picker] { picker->FormShow(); });
    }
    auto* limits = new TFormkjxx(nullptr);
    open(QStringLiteral("kjxx"), limits, [limits] { limits->FormShow(); });
    auto* settings = new TFormcssz(nullptr);
    open(QStringLiteral("cssz"), settings, [settings] { settings->FormShow(); });
    return opened;
  }

  // The boxes once every read of the windows ended (the trees' off the UI
  // thread wait the limit of their own).
  QStringList BoxesWhenDone() {
    WaitUntil([] { return false; }, Connection::BusyLimitMs() + 1500);
    return dialogs_.Texts();
  }

  static bool SaysUnread(const QWidget& window) {
    const WindowReads* reads = WindowReads::Find(&window);
    if (!reads || !reads->Unread()) return false;
    const QLabel* line = reads->Line();
    return !line->isHidden() && line->text().contains(QStringLiteral("没有读出"));
  }
};

// Behind an exclusive lock nothing can be read: every window whose opening
// reads says in itself what it did not read, and every box names a read.
TEST_F(WindowsBehindALockTest, BehindAnExclusiveLockEveryWindowSaysWhatItDidNotRead) {
  const std::vector<Opened> windows = OpenAll(Hold::Exclusive);
  ASSERT_GT(windows.size(), 40u);
  const QStringList boxes = BoxesWhenDone();
  EXPECT_FALSE(boxes.isEmpty());
  for (const QString& box : boxes)
    EXPECT_TRUE(box.contains(QStringLiteral("没有读出")) ||
                box.contains(QStringLiteral("读取失败")))
        << box.toStdString();
  int reading = 0;
  for (const Opened& w : windows) {
    if (w.statements == 0) continue;
    ++reading;
    EXPECT_TRUE(SaysUnread(*w.window)) << w.name.toStdString();
  }
  EXPECT_GT(reading, 30);
}

// Behind another program's read every window reads what it shows: no box,
// nothing said unread. The ticks left from before are cleared as the lists
// are read, and none is stored, so no write waits.
TEST_F(WindowsBehindALockTest, BehindAReadEveryWindowReadsWithoutABox) {
  const std::vector<Opened> windows = OpenAll(Hold::Read);
  const QStringList boxes = BoxesWhenDone();
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
  for (const Opened& w : windows) EXPECT_FALSE(SaysUnread(*w.window)) << w.name.toStdString();
}

// A tick left stored from before, behind another program's read: 库存上下线设置
// cannot clear it as it reads its list, so the list is not shown; the box
// names the read, not a tick, and the window says so until 查询 reads it.
TEST_F(WindowsBehindALockTest, TheLimitsDialogWithATickLeftBehindAReadSaysItsListIsUnread) {
  Db().Execute("update dd_kcb set sfxz=1");
  TFormkjxx limits(nullptr);
  {
    const OtherProgram reader(Db().Path(), Hold::Read, std::chrono::seconds(60));
    const UserAction menuClick;
    limits.FormShow();
  }
  const QStringList boxes = BoxesWhenDone();
  const QString unread = LockedReadsText({Undone::List}, QStringLiteral("请点击“查询”"));
  EXPECT_EQ(boxes, QStringList{unread});
  EXPECT_TRUE(SaysUnread(limits));
  EXPECT_EQ(limits.List().RecordCount(), 0);

  dialogs_.ClearBoxes();
  limits.BitBtn1Click();  // 查询, the other program gone
  EXPECT_FALSE(SaysUnread(limits));
  EXPECT_EQ(limits.List().RecordCount(), 1);
  EXPECT_FALSE(limits.List().ValueAt(0, "sfxz").toBool());
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join("|").toStdString();
}

}  // namespace
