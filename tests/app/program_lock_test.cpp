// One running program per program folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "app/ProgramBlock.h"
#include "platform/program/ProgramLock.h"
#include "platform/ui/Dialogs.h"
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

}  // namespace
