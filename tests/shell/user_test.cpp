// The operators window and its password and name dialogs.
#include "shell/ui/user.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/grid/DBGridEh.h"
#include "platform/ui/WindowReads.h"
#include "shell/data/dbware.h"
#include "shell/ui/Dialogfm.h"
#include "shell/ui/mmlr1.h"
#include "shell/ui/xgxm.h"
#include "support/OtherProgram.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Tests of the operators window against a real database, where each test starts with one stored
// operator: code admin, id 001, password 1. The tests fill the fields and call the window's click
// handlers directly. A dialog opens inside such a call, so its answer must be registered through
// dialogs_ before the click. Results are read back from the table userk by SQL and not from the
// window, so a test sees what was stored and not just what is displayed.
class Operators : public ShellFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first because the window reads its list of operators from the
    // database as it is shown.
    ShellFixture::SetUp();
    window_ = new Tuserfm();
    window_->show();  // FormShow: opens ready for a new operator
  }
  void TearDown() override {
    // The window goes before the base fixture takes down what it works on. Deleting a null window_
    // does nothing, so a test may clear the pointer.
    delete window_;
    ShellFixture::TearDown();
  }

  // Answers the password dialog with a password and 确定 (or 取消).
  void AnswerPassword(const QString& password, bool ok = true) {
    // The handler runs later, when the dialog opens, so it captures both arguments by value. The
    // cast is unchecked: the next dialog to open must be a TDialogfm.
    dialogs_.OnExec([password, ok](QDialog* d) {
      auto* p = static_cast<TDialogfm*>(d);
      p->Edit1->setText(password);
      // An unacceptable password leaves the result at 0 even when ok is true, because BitBtn1Click
      // then refuses to close the dialog.
      ok ? p->BitBtn1Click() : p->BitBtn2Click();
      return p->result();
    });
  }

  // Replaces the field contents without sending key events, so checks tied to keystrokes do not
  // run here; PasswordFieldTakesDigitsOnly uses TypeKeys for those.
  void Type(const QString& code, const QString& name, const QString& id) {
    window_->DBEdit1->setText(code);
    window_->DBEdit2->setText(name);
    window_->DBEdit3->setText(id);
  }

  // Tells whether exactly one row has this code after the save, not whether this save made it. A
  // refused duplicate therefore returns true as well, as in DuplicateCodeIsRefusedByTheTable.
  bool SaveNew(const QString& code, const QString& name, const QString& id,
               const QString& password) {
    // A finished save leaves the window in Browse mode, so every further operator has to start
    // with btnAddClick.
    window_->btnAddClick();
    Type(code, name, id);
    AnswerPassword(password);
    window_->btnSaveClick();
    return Scalar(QStringLiteral("select count(*) from userk where dm=:dm"),
                  {{QStringLiteral("dm"), code}})
               .toInt() == 1;
  }

  // Selects an operator as a user would: it moves the window's own query to the row, then calls
  // the grid's click handler, which works from that row. A failed ASSERT_TRUE leaves only this
  // helper; the calling test runs on.
  void Click(const QString& code) {
    Query& q = window_->Users();
    ASSERT_TRUE(q.Locate(QStringLiteral("dm"), code));
    window_->DBGridEh1CellClick();
  }

  QString Password(const QString& code) {
    return Scalar(QStringLiteral("select pd from userk where dm=:dm"),
                  {{QStringLiteral("dm"), code}})
        .toString();
  }

  // Owned by the fixture and deleted in TearDown. A test that replaces the window must delete the
  // old one itself.
  Tuserfm* window_ = nullptr;
};

// Opened behind another program's exclusive lock, the window says in itself
// that its list was not read, its one box names the button beside that line,
// and the button reads the list: no need to close and open the window again.
TEST_F(Operators, AListNotReadIsSaidInTheWindowUntilItsButtonReadsIt) {
  // The window from SetUp has already read its list without a lock, so a new one has to be opened
  // while the lock is held.
  delete window_;
  // Cleared so that TearDown does not delete the old window a second time if no new one gets made.
  window_ = nullptr;
  OpenBehindExclusiveLock([&] {
    window_ = new Tuserfm();
    window_->show();
  });
  // The box and the line in the window must carry this same text, so it is built once and compared
  // with both.
  const QString unread = LockedReadsText({Undone::List}, QStringLiteral("请点击“重新读取”"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{unread});
  QLabel* line = UnreadLine(window_);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->isHidden());
  EXPECT_EQ(line->text(), unread);
  QPushButton* again = WindowReads::Find(window_)->ReadAgainButton();
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->isHidden());
  EXPECT_EQ(again->text(), QStringLiteral("重新读取"));
  EXPECT_EQ(window_->CurrentMode(), Tuserfm::Mode::Insert);  // still ready for a new operator

  dialogs_.ClearBoxes();
  // Typed before the list is read again, to show that the reading does not overwrite an entry in
  // progress.
  window_->DBEdit2->setText(QStringLiteral("李四"));
  again->click();
  // The condition is never true, so this waits out its whole limit and gives a late message box
  // time to appear before the check that there is none.
  WaitUntil([] { return false; }, 300);
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_TRUE(line->isHidden());
  EXPECT_TRUE(again->isHidden());
  EXPECT_EQ(window_->Users().RecordCount(), 1);
  EXPECT_EQ(window_->DBEdit2->text(), QStringLiteral("李四"));  // what was typed stays
}

// Behind another program's read a new operator's commit fails: the window
// says so in the program's words (not that the operator exists), stores
// nothing and keeps what was typed; the same click saves it afterwards.
TEST_F(Operators, AnOperatorWhoseCommitFailsStaysAsTypedForTheSameClick) {
  window_->btnAddClick();
  Type(QStringLiteral("ls"), QStringLiteral("李四"), QStringLiteral("003"));
  AnswerPassword(QStringLiteral("9"));
  // A reader's shared lock in SQLite lets the insert run and blocks only the commit, so the save
  // fails at its very last step, after the password was given.
  BehindOtherProgramsRead(Db().Path(), [&] { window_->btnSaveClick(); });
  EXPECT_EQ(dialogs_.Texts(), QStringList{LockedText(Undone::Save)});
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from userk where dm='ls'")).toInt(), 0);
  EXPECT_EQ(
      QStringList({window_->DBEdit1->text(), window_->DBEdit2->text(), window_->DBEdit3->text()}),
      QStringList({"ls", "李四", "003"}));
  dialogs_.ClearBoxes();
  AnswerPassword(QStringLiteral("9"));
  window_->btnSaveClick();
  EXPECT_TRUE(dialogs_.Texts().isEmpty()) << dialogs_.Texts().join('\n').toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("select loginuser from userk where dm='ls'")).toString(),
            QStringLiteral("李四"));
}

TEST_F(Operators, NewOperatorIsValidatedAndSavedWithItsPassword) {
  // No btnAddClick came before this: showing the window is enough to make it ready for a new
  // operator.
  EXPECT_EQ(window_->CurrentMode(), Tuserfm::Mode::Insert);
  EXPECT_FALSE(window_->DBEdit1->isReadOnly());
  struct Case {
    const char* code;
    const char* name;
    const char* id;
    const char* message;
  };
  // Each row breaks one rule and meets those tested before it, which fixes the order of the
  // checks: code, name, id present, id length, id unique. For example, 12 has two digits instead
  // of three, while 001 has the right length but belongs to the stored operator.
  const Case refusals[] = {{"", "张三", "123", "请输入用户代号!"},
                           {"zs", "", "123", "请输入用户姓名!"},
                           {"zs", "张三", "", "请输入用户ID号!"},
                           {"zs", "张三", "12", "输入用户ID号长度应为3位!"},
                           {"zs", "张三", "001", "用户ID不能重复！"}};
  for (const Case& c : refusals) {
    dialogs_.ClearBoxes();
    Type(QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.id));
    window_->btnSaveClick();
    EXPECT_EQ(dialogs_.Texts(), QStringList({QString::fromUtf8(c.message)})) << c.message;
  }
  // The boxes are cleared on each pass, so index 0 is the box of the last case, the duplicate id.
  EXPECT_EQ(dialogs_.Boxes()[0].caption, AppTitle());  // the duplicate id is a plain box
  EXPECT_EQ(Count(QStringLiteral("userk")), 1);

  dialogs_.ClearBoxes();
  Type(QStringLiteral("zs"), QStringLiteral("张三"), QStringLiteral("123"));
  // Written out instead of using AnswerPassword because it also checks the label and confirms with
  // the Enter key.
  dialogs_.OnExec([](QDialog* d) {
    auto* p = static_cast<TDialogfm*>(d);
    EXPECT_EQ(p->Label1->text(), QStringLiteral("用户代号：zs"));
    p->Edit1->setText(QStringLiteral("4321"));
    p->Edit1KeyPress();  // Enter in a non-empty field is 确定
    return p->result();
  });
  window_->DBEdit3KeyPress();  // Enter in the id saves
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Password(QStringLiteral("zs")), QStringLiteral("4321"));
  EXPECT_EQ(window_->CurrentMode(), Tuserfm::Mode::Browse);
  EXPECT_TRUE(window_->DBEdit1->isReadOnly());
  // The stored operator plus zs: the grid shows the new row without the window being opened again.
  EXPECT_EQ(window_->DBGridEh1->Model()->rowCount(), 2);
}

TEST_F(Operators, CancelledPasswordSavesNothing) {
  window_->btnAddClick();
  Type(QStringLiteral("ls"), QStringLiteral("李四"), QStringLiteral("456"));
  AnswerPassword(QStringLiteral("99"), false);
  window_->btnSaveClick();
  EXPECT_EQ(Count(QStringLiteral("userk")), 1);

  // The same code and id now save without trouble, so the cancelled attempt has not used up either
  // of them.
  ASSERT_TRUE(SaveNew(QStringLiteral("ls"), QStringLiteral("李四"), QStringLiteral("456"),
                      QStringLiteral("5")));
  Click(QStringLiteral("ls"));
  window_->btnModifyClick();
  window_->DBEdit2->setText(QStringLiteral("李四四"));
  AnswerPassword(QString(), false);
  window_->btnSaveClick();
  // Cancelling the password holds back the whole change: the name typed before the dialog is
  // dropped along with the password.
  EXPECT_EQ(Password(QStringLiteral("ls")), QStringLiteral("5"));
  EXPECT_EQ(Scalar(QStringLiteral("select loginuser from userk where dm='ls'")).toString(),
            QStringLiteral("李四"));
}

TEST_F(Operators, DuplicateCodeIsRefusedByTheTable) {
  ASSERT_TRUE(SaveNew(QStringLiteral("ww"), QStringLiteral("王五"), QStringLiteral("777"),
                      QStringLiteral("1")));
  dialogs_.ClearBoxes();
  // The id differs from 777, so only the code can clash, and it does so although the letter case
  // differs. SaveNew still returns true because its count finds the row of the first save.
  EXPECT_TRUE(SaveNew(QStringLiteral("WW"), QStringLiteral("另一个"), QStringLiteral("778"),
                      QStringLiteral("2")));
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("用户重复，请重新输入!")}));
  EXPECT_EQ(Count(QStringLiteral("userk")), 2);
  EXPECT_EQ(window_->CurrentMode(), Tuserfm::Mode::Browse);
}

TEST_F(Operators, ChangingAnOperatorAsksForItsPasswordAgain) {
  ASSERT_TRUE(SaveNew(QStringLiteral("zl"), QStringLiteral("赵六"), QStringLiteral("321"),
                      QStringLiteral("1")));
  Click(QStringLiteral("zl"));
  // The click hands on the selected code in capitals, whatever case it was typed in.
  EXPECT_EQ(SelectedUserCode, QStringLiteral("ZL"));
  window_->btnModifyClick();
  EXPECT_FALSE(window_->DBEdit1->isReadOnly());
  window_->DBEdit1->setText(QStringLiteral("zl2"));
  window_->DBEdit2->setText(QStringLiteral("赵六六"));
  AnswerPassword(QStringLiteral("66"));
  window_->btnSaveClick();
  // Finding the password under the new code shows that the row was renamed; the count of 2 below
  // shows that no second row was added for it.
  EXPECT_EQ(Password(QStringLiteral("zl2")), QStringLiteral("66"));
  EXPECT_EQ(Count(QStringLiteral("userk")), 2);
}

TEST_F(Operators, RenamingMovesTheRightsAndKeepsTheIdUnique) {
  ASSERT_TRUE(SaveNew(QStringLiteral("zs"), QStringLiteral("张三"), QStringLiteral("123"),
                      QStringLiteral("1")));
  ASSERT_TRUE(SaveNew(QStringLiteral("ls"), QStringLiteral("李四"), QStringLiteral("456"),
                      QStringLiteral("1")));
  // In yhqxb the column loginuser holds the operator's code, whereas in userk the column of the
  // same name holds the operator's name.
  Db().Execute(QStringLiteral(
      "insert into yhqxb(loginuser,funcename,funccname) values('zs','s_ddgl','销售订单管理')"));
  auto rights = [this](const char* code) {
    return Scalar(QStringLiteral("select count(*) from yhqxb where loginuser=:u"),
                  {{QStringLiteral("u"), QString::fromUtf8(code)}})
        .toInt();
  };

  // Another operator's id is refused on 修改 as on 新增; the own id is kept freely.
  Click(QStringLiteral("zs"));
  window_->btnModifyClick();
  // 456 is the id of ls, the other operator saved above.
  window_->DBEdit3->setText(QStringLiteral("456"));
  dialogs_.ClearBoxes();
  window_->btnSaveClick();
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("用户ID不能重复！")}));
  EXPECT_EQ(Scalar(QStringLiteral("select userid from userk where dm='zs'")).toString(), "123");

  // The refusal left the window in the middle of the change, so editing goes on without another
  // btnModifyClick.
  window_->DBEdit1->setText(QStringLiteral("zs2"));
  // Back to the operator's own id: the uniqueness check must leave out the row being changed, or
  // no operator could be saved with its id unchanged.
  window_->DBEdit3->setText(QStringLiteral("123"));
  AnswerPassword(QStringLiteral("7"));
  window_->btnSaveClick();
  EXPECT_EQ(Password(QStringLiteral("zs2")), QStringLiteral("7"));
  // Both counts are needed: 0 under the old code and 1 under the new one mean the rights were
  // moved, not copied or lost.
  EXPECT_EQ(rights("zs"), 0);
  EXPECT_EQ(rights("zs2"), 1);

  // The table itself refuses a second operator with the same id.
  EXPECT_THROW(Db().Execute(QStringLiteral("update userk set userid='456' where dm='zs2'")),
               DbError);
}

TEST_F(Operators, PasswordDialogRefusesAnEmptyOrNonDigitPassword) {
  // The dialog is never executed here, so its result stays at 0 until a click is accepted.
  TDialogfm dialog(nullptr);
  for (const char* bad : {"", "12a", " 1"}) {
    dialogs_.ClearBoxes();
    dialog.Edit1->setText(QString::fromUtf8(bad));
    dialog.BitBtn1Click();
    EXPECT_EQ(dialog.result(), 0) << bad;  // still open
    EXPECT_EQ(dialogs_.Boxes().size(), 1u) << bad;
  }
  // A leading zero is allowed, since the password is a string of digits and not a number.
  dialog.Edit1->setText(QStringLiteral("0123"));
  dialog.BitBtn1Click();
  EXPECT_EQ(dialog.result(), TDialogfm::mrOk);

  // Nothing is stored from the operators window either.
  window_->btnAddClick();
  Type(QStringLiteral("ww"), QStringLiteral("王五"), QStringLiteral("777"));
  // After the refused 确定 the handler has to cancel, because the dialog would otherwise stay open
  // with no result to return.
  dialogs_.OnExec([](QDialog* d) {
    auto* p = static_cast<TDialogfm*>(d);
    p->BitBtn1Click();  // 确定 on the empty field
    EXPECT_EQ(p->result(), 0);
    p->BitBtn2Click();
    return p->result();
  });
  window_->btnSaveClick();
  EXPECT_EQ(Count(QStringLiteral("userk")), 1);

  Tmmlr1_fm change(nullptr);
  change.Edit1->setText(QStringLiteral("1"));
  // The new password and its confirmation agree, so the mismatch check passes and only the decimal
  // point is left to be refused.
  change.Edit2->setText(QStringLiteral("1.5"));
  change.Edit3->setText(QStringLiteral("1.5"));
  change.BitBtn1Click();
  EXPECT_EQ(change.result(), 0);
  EXPECT_TRUE(NewPasswordInput.isEmpty());
}

TEST_F(Operators, AdministratorCannotBeChangedOrDeleted) {
  // With a second operator present, the rule that protects the last one cannot be what refuses the
  // deletion below.
  ASSERT_TRUE(SaveNew(QStringLiteral("zs"), QStringLiteral("张三"), QStringLiteral("123"),
                      QStringLiteral("1")));
  Click(QStringLiteral("admin"));
  EXPECT_TRUE(window_->DBEdit1->isReadOnly());
  dialogs_.ClearBoxes();
  window_->btnModifyClick();
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("超级用户不能修改！")}));
  EXPECT_EQ(window_->CurrentMode(), Tuserfm::Mode::Browse);
  // 保存 with nothing entered changes nobody's password.
  window_->btnSaveClick();
  EXPECT_EQ(Password(QStringLiteral("admin")), QStringLiteral("1"));

  // The answer is yes because the administrator is refused only after the question has been
  // confirmed.
  dialogs_.AnswerQuestion(true);
  window_->btnDeleteClick();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("超级用户，不能删除!"));
  EXPECT_EQ(dialogs_.Boxes().back().caption, QStringLiteral("提示"));
  // Boxes have piled up since the last clearing: 0 is the refused change, 1 the question, and the
  // last one the refused deletion.
  EXPECT_EQ(dialogs_.Boxes()[1].text, QStringLiteral("您确定要删除该记录吗？!"));
  EXPECT_EQ(Count(QStringLiteral("userk")), 2);
}

TEST_F(Operators, DeletingTakesTheRightsAlongAndKeepsTheLastOperator) {
  ASSERT_TRUE(SaveNew(QStringLiteral("zs"), QStringLiteral("张三"), QStringLiteral("123"),
                      QStringLiteral("1")));
  Db().Execute(QStringLiteral(
      "insert into yhqxb(loginuser,funcename,funccname) values('zs','s_ddgl','销售订单管理')"));
  Click(QStringLiteral("zs"));
  dialogs_.AnswerQuestion(false);  // No keeps it
  window_->btnDeleteClick();
  EXPECT_EQ(Count(QStringLiteral("userk")), 2);
  dialogs_.AnswerQuestion(true);
  window_->btnDeleteClick();
  EXPECT_EQ(Count(QStringLiteral("userk")), 1);
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from yhqxb where loginuser='zs'")).toInt(), 0);

  // The last operator, whoever it is, stays.
  Db().Execute(QStringLiteral("update userk set dm='boss'"));
  window_->btnCancelClick();
  dialogs_.ClearBoxes();
  window_->btnDeleteClick();
  // The row is now called boss, so the administrator rule no longer applies and the count of
  // operators decides. This is the only box: unlike the administrator's refusal, it comes before
  // any question.
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("系统至少要有一条用户登录记录!")}));
}

TEST_F(Operators, PasswordChangeNeedsTheOldPassword) {
  Click(QStringLiteral("admin"));
  // Registers the answer for the next password change. The inner lambda copies the pointers, which
  // stay valid until the dialog opens because the callers pass string literals.
  auto answer = [this](const char* oldPd, const char* newPd, const char* confirm) {
    dialogs_.OnExec([=](QDialog* d) {
      auto* m = static_cast<Tmmlr1_fm*>(d);
      m->Edit1->setText(QString::fromUtf8(oldPd));
      m->Edit2->setText(QString::fromUtf8(newPd));
      m->Edit3->setText(QString::fromUtf8(confirm));
      m->BitBtn1Click();
      return m->result();
    });
  };
  // The stored password is 1. The two new entries agree, so only the old password can be at fault.
  answer("9", "22", "22");
  window_->btnPasswordClick();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("原密码输入不对！"));
  answer("1", "22", "22");
  window_->btnPasswordClick();
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("密码成功更改！"));
  EXPECT_EQ(Password(QStringLiteral("admin")), QStringLiteral("22"));

  // Esc right after a successful change changes nothing.
  dialogs_.ClearBoxes();
  // Nothing is entered this time, so the window must not act again on what the successful change
  // before it left behind.
  dialogs_.OnExec([](QDialog* d) {
    static_cast<Tmmlr1_fm*>(d)->N1Click();
    return d->result();
  });
  window_->btnPasswordClick();
  EXPECT_TRUE(dialogs_.Boxes().empty());
  EXPECT_EQ(Password(QStringLiteral("admin")), QStringLiteral("22"));
}

TEST_F(Operators, PasswordChangeDialogChecksItsFields) {
  // One dialog serves all cases, so a refused entry that reached OldPasswordInput in any pass
  // would show up in the check at the end of that pass.
  Tmmlr1_fm dialog(nullptr);
  struct Case {
    const char* oldPd;
    const char* newPd;
    const char* confirm;
    const char* message;
    const char* caption;
  };
  // As in the operator checks, each row breaks a single rule; the caption is compared too because
  // it differs between the messages.
  const Case cases[] = {{"", "2", "2", "请重输新密码！", "系统"},
                        {"1", "", "2", "请输入新确认密码！", "系统"},
                        {"1", "2", "", "请重输确认密码！", "提示"},
                        {"1", "2", "3", "新密码与确认密码不相符,请重输！", "提示"}};
  for (const Case& c : cases) {
    dialogs_.ClearBoxes();
    dialog.Edit1->setText(QString::fromUtf8(c.oldPd));
    dialog.Edit2->setText(QString::fromUtf8(c.newPd));
    dialog.Edit3->setText(QString::fromUtf8(c.confirm));
    dialog.BitBtn1Click();
    // An ASSERT because the box is indexed below, which needs at least one to exist.
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.LastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(dialogs_.Boxes()[0].caption, QString::fromUtf8(c.caption));
    EXPECT_TRUE(OldPasswordInput.isEmpty());
  }
}

TEST_F(Operators, PasswordFieldTakesDigitsOnly) {
  TDialogfm dialog(nullptr);
  // Shown and focused first so that the field can take real key events, which setText would
  // bypass.
  dialog.show();
  dialog.Edit1->setFocus();
  // The letter is dropped with one message and typing goes on after it, so 12a3 leaves 123.
  TypeKeys(dialog.Edit1, QStringLiteral("12a3"));
  EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("123"));
  EXPECT_EQ(dialogs_.Texts(), QStringList({QStringLiteral("密码为数字，且最长为7位")}));
  // Six more digits would make nine. The field stops at seven, so 8 and 9 are lost and 1234567
  // remains.
  TypeKeys(dialog.Edit1, QStringLiteral("456789"));
  EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("1234567"));
}

TEST_F(Operators, NameChangeRewritesTheName) {
  Click(QStringLiteral("admin"));
  dialogs_.OnExec([](QDialog* d) {
    auto* x = static_cast<TFormxgxm*>(d);
    EXPECT_EQ(x->Edit1->text(), QStringLiteral("admin"));
    EXPECT_TRUE(x->Edit1->isReadOnly());
    x->Edit2->setText(QStringLiteral("管理员"));
    x->BitBtn1Click();
    return x->result();
  });
  window_->btnRenameClick();
  EXPECT_EQ(Scalar(QStringLiteral("select loginuser from userk where dm='admin'")).toString(),
            QStringLiteral("管理员"));
  // The second round types a new name and then cancels, so the name stored by the first round must
  // still be there.
  dialogs_.OnExec([](QDialog* d) {
    auto* x = static_cast<TFormxgxm*>(d);
    x->Edit2->setText(QStringLiteral("x"));
    x->BitBtn2Click();
    return x->result();
  });
  window_->btnRenameClick();
  EXPECT_EQ(Scalar(QStringLiteral("select loginuser from userk where dm='admin'")).toString(),
            QStringLiteral("管理员"));
}

}  // namespace
