// The start's box about a file the program cannot write as the X server
// shows it: the only window of the program on the screen until it is
// answered with a click on its 确定 through the server; then the main window
// and the login for a file up to date, and nothing for one that needs its
// upgrade (the program ends). On a desktop with a window manager and on a
// bare server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "app/ProgramBlock.h"
#include "display/Desktop.h"
#include "display/ScreenWatch.h"
#include "display/ServerInput.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "shell/data/Schema.h"
#include "shell/data/dbware.h"
#include "shell/ui/login.h"
#include "shell/ui/main.h"
#include "support/ProgramFixture.h"
#include "support/UnwritableFile.h"

namespace {

// What the server showed of the program's windows, read every 25 ms while the
// start runs, the box and the login answered through the server.
struct Shown {
  QStringList boxTexts;      // each box as it came on the screen
  QStringList withBox;       // other windows of the program on the screen beside a box
  qint64 boxLastMs = -1;     // the last time a box was on the screen
  qint64 loginFirstMs = -1;  // the first time the login was
  qint64 mainFirstMs = -1;   // the first time the main window was
};

class StartBoxOnDisplay : public ProgramFixture, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DISPLAY_NEEDS_DESKTOP(desktop_, GetParam(), input_);
    ASSERT_TRUE(windows_.Connected());
    ProgramFixture::SetUp();
    Dialogs::Install(nullptr);  // the program's own boxes and modal runs
    // The program's end is its message loop's; a quit left by the last
    // window of one start would end the next start's box at once.
    QGuiApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    QGuiApplication::setQuitOnLastWindowClosed(true);
    if (dir_) ProgramFixture::TearDown();
    desktop_.reset();
  }

  bool OnScreen(QWidget* w) {
    return w->testAttribute(Qt::WA_WState_Created) && w->internalWinId() &&
           windows_.Viewable(w->internalWinId());
  }

  // Runs the start as the program block runs it on the file as it stands.
  // A box is answered once it has been on the screen for 1.3 s (past the
  // login's 1 s timer), the login given up with its 退出, both clicked through
  // the server.
  Shown Start() {
    Shown shown;
    QElapsedTimer clock, boxUp;
    clock.start();
    QPointer<QMessageBox> seenBox, answered;
    QTimer watch;
    watch.callOnTimeout([&] {
      QMessageBox* box = nullptr;
      QStringList others;
      Tloginfm* login = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!OnScreen(w)) continue;
        if (auto* b = qobject_cast<QMessageBox*>(w)) {
          box = b;
          continue;
        }
        if (auto* l = qobject_cast<Tloginfm*>(w)) login = l;
        if (qobject_cast<TFormmain*>(w) && shown.mainFirstMs < 0)
          shown.mainFirstMs = clock.elapsed();
        others << QString::fromLatin1(w->metaObject()->className());
      }
      if (box) {
        if (box != seenBox) {
          seenBox = box;
          boxUp.start();
          shown.boxTexts << box->text();
        }
        shown.boxLastMs = clock.elapsed();
        shown.withBox << others;
        if (box != answered && boxUp.elapsed() >= 1300) {
          answered = box;
          QAbstractButton* ok = box->button(QMessageBox::Ok);
          input_.Click(ok->mapToGlobal(ok->rect().center()), std::chrono::milliseconds(100));
        }
      }
      if (login && shown.loginFirstMs < 0) {
        shown.loginFirstMs = clock.elapsed();
        QTimer::singleShot(300, login, [this, login] {
          QWidget* quit = login->spSkinButton1;
          input_.Click(quit->mapToGlobal(quit->rect().center()), std::chrono::milliseconds(100));
        });
      }
      if (clock.elapsed() > 20000) {  // the start stuck: end it
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->done(0);
        QCoreApplication::quit();
      }
    });
    watch.start(25);
    {
      TFormmain main;
      RunMainWindow(*qApp, main);
      // What would still come after the end.
      while (clock.elapsed() < shown.boxLastMs + 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      dbhouse->adoconn.Close();
    }
    return shown;
  }

  std::optional<DesktopFor> desktop_;
  ServerInput input_;
  ServerWindows windows_;
};

TEST_P(StartBoxOnDisplay, TheBoxIsAloneAndAnsweredBeforeTheLoginOrTheEnd) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "up to date" : "to upgrade");
    if (!dbhouse->adoconn.Connected()) dbhouse->adoconn.Open(DatabasePath());
    if (!current) Db().Execute(QStringLiteral("drop table dd_ckhzb_ywy_days"));
    dbhouse->adoconn.Close();
    Shown shown;
    {
      const UnwritableFile unwritable(UnwritableFile::Cause::ReadOnlyFolder);
      shown = Start();
    }
    EXPECT_TRUE(shown.withBox.isEmpty()) << shown.withBox.join(' ').toStdString();
    ASSERT_EQ(shown.boxTexts.size(), 1) << shown.boxTexts.join('\n').toStdString();
    EXPECT_TRUE(shown.boxTexts.first().contains(QStringLiteral("不能写入")));
    EXPECT_EQ(shown.boxTexts.first().contains(QStringLiteral("不能继续")), !current);
    if (current) {
      EXPECT_GT(shown.loginFirstMs, shown.boxLastMs);
      EXPECT_GT(shown.mainFirstMs, shown.boxLastMs);
    } else {
      EXPECT_EQ(shown.loginFirstMs, -1);
      EXPECT_EQ(shown.mainFirstMs, -1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, StartBoxOnDisplay, testing::Bool(), DesktopCase);

}  // namespace
