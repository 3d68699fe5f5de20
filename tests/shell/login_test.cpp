// The login window: its hint, its messages, and what a successful login fills.
#include <QLabel>
#include <QLineEdit>

#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "tests/shell/ShellFixture.h"

namespace {

class Login : public ShellFixture {
 protected:
  // A login window on the main window, shown as the login timer shows it.
  std::unique_ptr<Tloginfm> Open() {
    auto login = std::make_unique<Tloginfm>(&Main());
    login->FormShow();
    return login;
  }
};

TEST_F(Login, HintShowsWhileTheAdministratorHasTheFactoryPassword) {
  // The remembered code is what the window puts into Edit1.
  AppGlobal->str_jczy = QStringLiteral("clerk");
  auto login = Open();
  EXPECT_FALSE(login->lts->isHidden());
  EXPECT_TRUE(login->lts->text().contains(QStringLiteral("admin")));
  EXPECT_TRUE(login->lts->text().contains(Tloginfm::kFactoryPassword));
  EXPECT_EQ(login->Edit1->text(), QStringLiteral("clerk"));
  EXPECT_EQ(login->Edit2->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(LoginOk);

  Db().Execute(QStringLiteral("update userk set pd='8642' where dm='admin'"));
  // Opened afresh after the update, so the hint has to follow the password stored in userk.
  EXPECT_TRUE(Open()->lts->isHidden());
}

// One window serves all the cases in turn, so a refusal also has to leave it ready for the next
// attempt.
TEST_F(Login, RefusalsKeepTheWindowOpen) {
  auto login = Open();
  struct Case {
    const char* code;
    const char* password;
    const char* message;
  };
  // An empty field, an unknown code and a wrong password for a known code have a message each.
  const Case cases[] = {{"", "1", "请输和用户名和密码"},
                        {"admin", "", "请输和用户名和密码"},
                        {"nobody", "1", "用户或密码输入不对！"},
                        {"admin", "2", "口令错误!,请核对后重新输入！"}};
  for (const Case& c : cases) {
    dialogs_.ClearBoxes();
    login->Edit1->setText(QString::fromUtf8(c.code));
    login->Edit2->setText(QString::fromUtf8(c.password));
    login->BitBtn1Click();
    EXPECT_EQ(dialogs_.Texts(), QStringList({QString::fromUtf8(c.message)}))
        << c.code << "/" << c.password;
    EXPECT_EQ(dialogs_.Boxes()[0].caption, AppTitle());
    EXPECT_FALSE(LoginOk);
    // Still 0, since no attempt so far has accepted the dialog.
    EXPECT_EQ(login->result(), 0);
  }
  // The next attempt with the right password succeeds.
  login->Edit2->setText(QStringLiteral("1"));
  // Edit1 still holds admin from the last case, so only the password was put right.
  login->BitBtn1Click();
  EXPECT_TRUE(LoginOk);
  EXPECT_EQ(login->result(), QDialog::Accepted);
}

// The lookup ignores case, but UserCode has to hold the code as userk stores it, while str_jczy
// keeps what was typed.
TEST_F(Login, CodeInOtherLetterCaseLogsInUnderTheStoredCode) {
  auto login = Open();
  login->Edit1->setText(QStringLiteral("ADMIN"));
  login->Edit2->setText(QStringLiteral("1"));
  login->Edit2KeyPress();  // Enter with both fields filled logs in
  // The checks below read what a successful login fills in, so there is no point in going on
  // without one.
  ASSERT_TRUE(LoginOk);
  EXPECT_EQ(UserCode, QStringLiteral("admin"));
  EXPECT_EQ(OperatorName, QStringLiteral("admin"));
  EXPECT_EQ(UserPassword, QStringLiteral("1"));
  EXPECT_EQ(AppGlobal->str_jczy, QStringLiteral("ADMIN"));  // as typed
}

}  // namespace
