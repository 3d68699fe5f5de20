// The rights window: granting from the catalogue, revoking, and the
// administrator's rights that cannot be revoked.
#include "shell/ui/yhsqgl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <chrono>

#include "platform/ui/Guarded.h"
#include "platform/ui/WindowReads.h"
#include "shell/data/dbware.h"
#include "support/OtherProgram.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Each test gets its own database with an extra operator, zs, and a window opened on it. The tests
// type into the window's widgets and either click its buttons or call its handlers directly. What
// was stored is then read from yhqxb with separate queries, so a right list in the window cannot
// hide a wrong table.
class Rights : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The operator must be stored before the window is created, because the window reads its
    // choices on opening and the tests expect two entries in ComboBox1.
    Db().Execute(
        QStringLiteral("insert into userk(dm,loginuser,userid,pd) values('zs','张三','002','1')"));
    window_ = new Tyhsqglfm();
    window_->show();
  }
  void TearDown() override {
    // The window goes before the fixture it was opened on. A test that left window_ null is fine
    // here, as deleting null does nothing.
    delete window_;
    ShellFixture::TearDown();
  }

  int Rows(const QString& user) {
    return Scalar(QStringLiteral("select count(*) from yhqxb where loginuser=:u"),
                  {{QStringLiteral("u"), user}})
        .toInt();
  }
  // The names come in the database's own order. The expected lists therefore put m_xtwh before
  // N49, although a plain byte comparison would put the capital N first.
  QStringList Names(const QString& user) {
    Query q(&Db());
    q.SetSQL(QStringLiteral("select funcename from yhqxb where loginuser=:u order by funcename"));
    q.SetParam(QStringLiteral("u"), user);
    q.Open();
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) names << q.AsString(QStringLiteral("funcename"));
    return names;
  }
  // Selects a main function by its key instead of a fixed row. This relies on Look1 listing the
  // records in the order of Functions() and on RecNo matching the list's row numbers. A failed
  // assertion leaves only this helper, and the calling test goes on.
  void ChooseMain(const QString& ownerename) {
    Query& funk = window_->Functions();
    ASSERT_TRUE(funk.Locate(QStringLiteral("ownerename"), ownerename));
    window_->Look1->setCurrentRow(funk.RecNo());
  }

  Tyhsqglfm* window_ = nullptr;
};

TEST_F(Rights, ChoosingAnOperatorShowsItsNameAndRights) {
  EXPECT_EQ(window_->ComboBox1->count(), 2);
  EXPECT_EQ(window_->Look1->count(), 4);
  window_->ComboBox1->setEditText(QStringLiteral("z"));
  // The unfinished code z already finds the name of zs. That operator has no rows in yhqxb yet, so
  // Look2 stays empty.
  EXPECT_EQ(window_->Edit1->text(), QStringLiteral("张三"));
  EXPECT_EQ(window_->Look2->count(), 0);
  window_->ComboBox1->setEditText(QStringLiteral("admin"));
  EXPECT_EQ(window_->Look2->count(), Rows(QStringLiteral("admin")));
  // Choosing an operator does not turn granting on; that happens when a catalogue list is entered,
  // as through Look1Enter.
  EXPECT_FALSE(window_->SB1->isEnabled());
}

// Behind another program's read a grant's commit fails: the window says so
// in the program's words and stores nothing; the same click grants once the
// other program lets go.
TEST_F(Rights, AGrantWhoseCommitFailsStoresNothingAndTheSameClickGrants) {
  window_->ComboBox1->setEditText(QStringLiteral("zs"));
  ChooseMain(QStringLiteral("m_xtwh"));
  window_->Look1Enter();
  BehindOtherProgramsRead(Db().Path(), [&] { window_->SB1->click(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Click, QStringLiteral("授权"))});
  EXPECT_EQ(Rows(QStringLiteral("zs")), 0);
  dialogs_.ClearBoxes();
  // Neither the function nor the list is chosen again, so this call also shows that the failed
  // attempt left the selection and the button state usable.
  window_->SB1Click();
  EXPECT_TRUE(dialogs_.Texts().isEmpty());
  EXPECT_EQ(Names(QStringLiteral("zs")), QStringList({"m_xtwh", "N49", "N50", "N51"}));
}

// 授权, 全部授权, 撤消 and 全部撤消 behind another program's read or exclusive
// lock: one box names the click, and the operator's rights stay as they were.
TEST_F(Rights, EachGrantAndRevokeBehindTheLockNamesItsClickAndChangesNothing) {
  // Gives the two revoking buttons something to remove. It is stored before the code is typed,
  // since typing the code is what fills Look2.
  Db().Execute(
      QStringLiteral("insert into yhqxb(loginuser,funcename,funccname) "
                     "values('zs','m_xtwh','系统维护')"));
  window_->ComboBox1->setEditText(QStringLiteral("zs"));
  ChooseMain(QStringLiteral("m_xtwh"));
  window_->Look2->setCurrentRow(0);
  // Pairs each button with the list handler that enables it: the grants need the catalogue list
  // entered, the revokes the list of current rights.
  struct Case {
    QPushButton* button;
    const char* caption;
    void (Tyhsqglfm::*enter)();
  } cases[] = {{window_->SB1, "授权", &Tyhsqglfm::Look1Enter},
               {window_->sb2, "全部授权", &Tyhsqglfm::Look1Enter},
               {window_->SB3, "撤消", &Tyhsqglfm::Look2Enter},
               {window_->SB4, "全部撤消", &Tyhsqglfm::Look2Enter}};
  for (const Case& c : cases) {
    // A read hold still lets the window read and stops it at the commit, while an exclusive hold
    // stops its reads as well, so the two reach the failure by different ways.
    for (const auto hold : {OtherProgram::Hold::Read, OtherProgram::Hold::Exclusive}) {
      SCOPED_TRACE(std::string(c.caption) + (hold == OtherProgram::Hold::Read ? " read" : " excl"));
      (window_->*c.enter)();
      // A click on a disabled button does nothing, so without this check a missing box would point
      // to the wrong cause.
      ASSERT_TRUE(c.button->isEnabled());
      dialogs_.ClearBoxes();
      {
        // The inner block ends the hold before Names reads the table below; under an exclusive
        // hold that read would fail too.
        const OtherProgram holder(Db().Path(), hold, std::chrono::seconds(30));
        Guarded([&] { c.button->click(); });
      }
      // The condition is never met, so this handles events for the full 300 ms. A second box that
      // comes late then shows up in the exact comparison.
      WaitUntil([] { return false; }, 300);
      EXPECT_EQ(dialogs_.Texts(),
                QStringList{LockedText(Undone::Click, QString::fromUtf8(c.caption))});
      // This is also the starting state of the next round: the four buttons under two holds make
      // eight rounds on one window without storing the row again.
      EXPECT_EQ(Names(QStringLiteral("zs")), QStringList{"m_xtwh"});
    }
  }
}

// Opened behind another program's exclusive lock, the window says in itself
// what it did not read, its one box names the button beside that line, and
// the button reads the catalogue, the codes and the typed operator's rights.
TEST_F(Rights, WhatWasNotReadIsSaidInTheWindowUntilItsButtonReadsIt) {
  // The window from SetUp has already read everything, so a new one must be opened under the lock.
  // The pointer is cleared in between so that TearDown cannot delete the old window twice.
  delete window_;
  window_ = nullptr;
  OpenBehindExclusiveLock([&] {
    window_ = new Tyhsqglfm();
    window_->show();
  });
  const QString unread =
      LockedReadsText({Undone::List, Undone::Choices}, QStringLiteral("请点击“重新读取”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  QLabel* line = UnreadLine(window_);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), unread);
  EXPECT_EQ(window_->Look1->count(), 0);
  QPushButton* again = WindowReads::Find(window_)->ReadAgainButton();
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->isHidden());

  // A code typed meanwhile reads everything, so the line goes only once all is read.
  dialogs_.ClearBoxes();
  Db().Execute(
      QStringLiteral("insert into yhqxb(loginuser,funcename,funccname) "
                     "values('zs','m_xtwh','系统维护')"));
  window_->ComboBox1->setEditText(QStringLiteral("zs"));
  WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_TRUE(line->isHidden());
  EXPECT_TRUE(again->isHidden());
  EXPECT_GT(window_->Look1->count(), 0);
  EXPECT_GT(window_->look3->count(), 0);
  EXPECT_EQ(window_->ComboBox1->count(), 2);
  EXPECT_EQ(window_->Look2->count(), 1);
  EXPECT_EQ(window_->Edit1->text(), QStringLiteral("张三"));

  // The button reads again what a later lock kept out.
  {
    const OtherProgram holder(Db().Path(), OtherProgram::Hold::Exclusive, std::chrono::seconds(30));
    const UserAction typing;
    // The hold ends with this block, before events are handled below, so the later click on the
    // button finds the database free.
    window_->ComboBox1->setEditText(QStringLiteral("admin"));
  }
  ASSERT_TRUE(WaitUntil([&] { return !dialogs_.Texts().isEmpty(); }, 3000));
  // Only List is named this time. The operator codes were read before this lock, whereas the
  // opening had missed Choices as well.
  EXPECT_EQ(dialogs_.Texts(),
            QStringList{LockedReadsText({Undone::List}, QStringLiteral("请点击“重新读取”"))});
  EXPECT_FALSE(line->isHidden());
  dialogs_.ClearBoxes();
  again->click();
  WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_TRUE(line->isHidden());
  EXPECT_EQ(window_->Edit1->text(), QStringLiteral("admin"));
}

TEST_F(Rights, GrantingAMainFunctionBringsItsSubFunctions) {
  window_->ComboBox1->setEditText(QStringLiteral("zs"));
  ChooseMain(QStringLiteral("m_xtwh"));
  window_->Look1Enter();
  EXPECT_TRUE(window_->SB1->isEnabled());
  EXPECT_FALSE(window_->SB3->isEnabled());
  window_->SB1Click();
  EXPECT_EQ(Names(QStringLiteral("zs")), QStringList({"m_xtwh", "N49", "N50", "N51"}));
  EXPECT_EQ(window_->Look2->count(), 4);
  window_->SB1Click();  // granted again: no duplicates
  EXPECT_EQ(Rows(QStringLiteral("zs")), 4);

  // A sub-function brings its main function only.
  ChooseMain(QStringLiteral("m_ddgl"));
  // The list entered last decides what is granted. m_ddgl is still the chosen main function, but
  // now only the selected sub-function and its main function are stored, which makes 4 + 2 = 6
  // rows.
  window_->look3Enter();
  window_->look3->setCurrentRow(1);  // 销售订单管理
  window_->SB1Click();
  EXPECT_TRUE(Names(QStringLiteral("zs")).contains(QStringLiteral("s_ddgl")));
  EXPECT_TRUE(Names(QStringLiteral("zs")).contains(QStringLiteral("m_ddgl")));
  EXPECT_EQ(Rows(QStringLiteral("zs")), 6);

  // From the current-rights list nothing is granted.
  window_->Look2Enter();
  // The handler is called directly and not through the button, so it must refuse by itself when
  // the grant buttons are off.
  window_->SB1Click();
  EXPECT_EQ(Rows(QStringLiteral("zs")), 6);
}

TEST_F(Rights, DoubleClickWithoutGrantButtonIsRefused) {
  window_->ComboBox1->setEditText(QStringLiteral("zs"));
  window_->Look2Enter();  // the grant buttons are off
  window_->Look1DblClick();
  // The check stops the test here if no box came, because Boxes()[0] is read below.
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("没有选择权限等级，操作无效!"));
  EXPECT_EQ(dialogs_.Boxes()[0].caption, QStringLiteral("提示"));
  EXPECT_EQ(Rows(QStringLiteral("zs")), 0);
  window_->Look1Enter();
  window_->Look1DblClick();
  // No catalogue row was chosen by the test, so it asks only that something was granted, not which
  // rights.
  EXPECT_GT(Rows(QStringLiteral("zs")), 0);
}

TEST_F(Rights, GrantAllAndRevoke) {
  window_->ComboBox1->setEditText(QString());
  window_->sb2Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("代号不能为空！"));
  window_->ComboBox1->setEditText(QStringLiteral("zs"));
  window_->sb2Click();
  // The full catalogue is the main functions in fcd plus the sub-functions in scd, and granting
  // all stores one row for each.
  const int catalogue = Scalar(QStringLiteral("select count(*) from fcd")).toInt() +
                        Scalar(QStringLiteral("select count(*) from scd")).toInt();
  EXPECT_EQ(Rows(QStringLiteral("zs")), catalogue);
  window_->Look2->setCurrentRow(0);
  window_->SB3Click();
  // SB3 removes the selected row alone, while SB4 below clears what is left.
  EXPECT_EQ(Rows(QStringLiteral("zs")), catalogue - 1);
  window_->SB4Click();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("用户权限删除成功！"));
  EXPECT_EQ(Rows(QStringLiteral("zs")), 0);
}

TEST_F(Rights, AdministratorKeepsItsRights) {
  const int before = Rows(QStringLiteral("admin"));
  // Capitals and surrounding spaces must not get past the protection, so each spelling has to
  // count as the administrator for both revoking buttons.
  for (const char* typed : {"admin", "ADMIN", "Admin", " admin "}) {
    window_->ComboBox1->setEditText(QString::fromUtf8(typed));
    window_->Look2->setCurrentRow(0);
    dialogs_.ClearBoxes();
    window_->SB3Click();
    EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("超级用户不能修改!")})) << typed;
    window_->SB4Click();
    EXPECT_EQ(Rows(QStringLiteral("admin")), before) << typed;
  }
  // Granting everything to the administrator replaces its rows by the catalogue.
  Db().Execute(QStringLiteral("delete from yhqxb where funcename='N49'"));
  window_->ComboBox1->setEditText(QStringLiteral("admin"));
  window_->sb2Click();
  // Removing N49 left one row fewer than before. Reaching the same count again shows that the
  // right came back and that the others were not stored twice.
  EXPECT_EQ(Rows(QStringLiteral("admin")), before);
}

}  // namespace
