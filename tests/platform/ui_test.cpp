// The Qt dialog service's shell open and window sizes that fit the screen.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScreenFit.h"
#include "support/ScriptedDialogs.h"

namespace {

TEST(ShellOpen, WithoutAnOpenerTheProgramSaysSoNamingThePath) {
  ScriptedDialogs boxes;
  Dialogs::Install(&boxes);
  QTemporaryDir emptyPath;
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", emptyPath.path().toUtf8());  // no xdg-open to be found
  const QString folder = emptyPath.path();
  QtDialogs().ShellOpen(folder);
  qputenv("PATH", path);
  Dialogs::Install(nullptr);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_TRUE(boxes.LastText().contains(folder)) << boxes.LastText().toStdString();
}

TEST(ScreenFit, AWindowLargerThanTheScreenIsShrunkToIt) {
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  QDialog big;
  ResizeWithinScreen(&big, room + QSize(400, 300));
  EXPECT_LT(big.width(), room.width());
  EXPECT_LT(big.height(), room.height());
  QDialog small;
  ResizeWithinScreen(&small, QSize(300, 200));
  EXPECT_EQ(small.size(), QSize(300, 200));
}

}  // namespace
