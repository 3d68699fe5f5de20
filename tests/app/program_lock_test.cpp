// One running program per program folder, and a second start while the last
// exit still copies the database.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "app/ProgramBlock.h"
#include "platform/program/ProgramFolder.h"
#include "platform/program/ProgramLock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgressWindow.h"
#include "shell/FileSteps.h"
#include "shell/Global.h"
#include "shell/ShellFixture.h"
#include "support/ProgramFixture.h"

namespace {

class ProgramLockTest : public ProgramFixture {};

// A program runs on the folder; a second start there says so and ends. When
// the first one dies, however it dies, the folder is free again.
TEST_F(ProgramLockTest, ASecondProgramOnTheSameFolderRefusesToStart) {
  const QString program = Folder() + "zenvar";
  if (::link(ZV_PROGRAM, QFile::encodeName(program).constData()) != 0) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZV_PROGRAM), program));
  }
  const QString settings = Folder() + "zenvar.ini";
  QFile::remove(settings);

  QProcess first;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  first.setProcessEnvironment(env);
  first.start(program, {});
  ASSERT_TRUE(first.waitForStarted());
  // The settings are written once the program holds the folder and opened the database.
  QElapsedTimer clock;
  clock.start();
  while (!QFile::exists(settings) && clock.elapsed() < 60000) QThread::msleep(50);
  ASSERT_TRUE(QFile::exists(settings)) << first.readAllStandardError().toStdString();

  ProgramLock second;
  EXPECT_FALSE(ClaimProgramFolder(second));
  ASSERT_EQ(dialogs_.Boxes().size(), 1u);
  EXPECT_EQ(dialogs_.LastText(), QStringLiteral("程序已经在运行，不能同时运行两个！"));

  first.kill();
  first.waitForFinished();
  ProgramLock after;
  EXPECT_TRUE(ClaimProgramFolder(after));
  ProgramLock third;  // within one program too, the folder has one holder
  EXPECT_FALSE(third.TryAcquire(Folder()));
}

const QString kRunning = QStringLiteral("程序已经在运行，不能同时运行两个！");
const QString kStillCopying =
    QStringLiteral("上次退出时的自动备份还在复制数据库，请等它完成后再启动程序。");

// The exit copy, held until the test has looked (at most 5 s).
class HeldCopy : public FileSteps {
 public:
  int CopyBytes(const QString& from, const QString& to) override {
    marked = ProgramEnding::Marked(ProgramFolder());
    for (int i = 0; i < 500 && !looked; ++i) QThread::msleep(10);
    return FileSteps::CopyBytes(from, to);
  }
  std::atomic_bool looked = false, marked = false;
};

class ExitCopy : public ShellFixture {};

// The copy of a large file at exit runs after the main window has gone: a
// small window says so meanwhile, and a second start is told the last exit is
// still copying. Once it is done both are gone.
TEST_F(ExitCopy, ShowsItsWindowAndASecondStartIsToldTheCopyRuns) {
  AppGlobal->strautopath = Folder() + QStringLiteral("backup");
  ProgramLock running;  // what the program block holds
  ASSERT_TRUE(running.TryAcquire(Folder()));
  HeldCopy steps;
  FileSteps::Install(&steps);
  QString shown, secondStart;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (steps.looked) return;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<ProgressWindow*>(w); window && window->isVisible())
        shown = window->Label1->text();
    if (shown.isEmpty()) return;
    ProgramLock second;
    EXPECT_FALSE(ClaimProgramFolder(second));
    secondStart = dialogs_.LastText();
    steps.looked = true;
  });
  TFormmain& main = Main();
  look.start();
  main.close();
  FileSteps::Install(nullptr);
  EXPECT_EQ(shown, TFormmain::kExitCopyText);
  EXPECT_TRUE(steps.marked);
  EXPECT_EQ(secondStart, kStillCopying);
  EXPECT_EQ(QDir(AppGlobal->strautopath).entryList(QDir::Files).size(), 1);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<ProgressWindow*>(w) && w->isVisible());
  EXPECT_FALSE(ProgramEnding::Marked(Folder()));
  ProgramLock third;
  EXPECT_FALSE(ClaimProgramFolder(third));
  EXPECT_EQ(dialogs_.LastText(), kRunning);
}

}  // namespace
