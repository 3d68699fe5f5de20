// The Qt dialog service's shell open and window sizes that fit the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgressWindow.h"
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

// An opener that fails for the file's type is named too, once it has ended.
TEST(ShellOpen, AnOpenerThatFailsIsReportedNamingThePath) {
  ScriptedDialogs boxes;
  Dialogs::Install(&boxes);
  QTemporaryDir bin;
  const QByteArray path = qgetenv("PATH");
  for (const int code : {3, 0}) {
    QFile script(bin.filePath("xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    script.write("#!/bin/sh\nexit " + QByteArray::number(code) + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    boxes.ClearBoxes();
    QtDialogs().ShellOpen(bin.filePath("a.xyz"));
    QEventLoop wait;
    QTimer::singleShot(3000, &wait, &QEventLoop::quit);
    for (int i = 0; i < 30 && boxes.Boxes().empty(); ++i) {
      QTimer::singleShot(100, &wait, &QEventLoop::quit);
      wait.exec();
    }
    qputenv("PATH", path);
    if (code == 0) {
      EXPECT_TRUE(boxes.Boxes().empty());
    } else {
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_TRUE(boxes.LastText().contains(bin.filePath("a.xyz")))
          << boxes.LastText().toStdString();
    }
  }
  Dialogs::Install(nullptr);
}

// Enter on the question box: Yes where it confirms a save, No where it deletes.
TEST(Question, EnterAnswersTheDefaultTheCallerChose) {
  for (const bool yesByDefault : {true, false}) {
    QTimer::singleShot(0, [] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(box, &enter);
    });
    EXPECT_EQ(QtDialogs().Question("询问", "您确定吗？", yesByDefault), yesByDefault);
  }
}

// The file dialog's list under any system locale (the tests start as the program does).
TEST(Locale, TheFileDialogShowsSizesAndDatesInChinese) {
  QTemporaryDir folder;
  QFile file(folder.filePath("a.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  QFileSystemModel model;
  QEventLoop loaded;
  QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loaded, &QEventLoop::quit);
  QTimer::singleShot(5000, &loaded, &QEventLoop::quit);
  model.setRootPath(folder.path());
  loaded.exec();
  const QModelIndex name = model.index(file.fileName());
  EXPECT_EQ(model.index(name.row(), 1, name.parent()).data().toString(), "5 字节");
  const QString modified = model.index(name.row(), 3, name.parent()).data().toString();
  EXPECT_TRUE(modified.startsWith(QString::number(QDate::currentDate().year()) + "/"))
      << modified.toStdString();
}

TEST(MessageBox, IsWideEnoughForTheWholeProgramName) {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(AppTitle()) + 100);
    box->accept();
  });
  QtDialogs().Message(AppTitle(), "好", Dialogs::Icon::None);
}

// A box asked while a wait's window is the active one (a lock waited for
// past a second, then its refusal) outlives that window: the wait's end
// closes the window while the box is still open.
TEST(MessageBox, OutlivesTheWaitsWindowThatWasActiveWhenItOpened) {
  auto* wait = new ProgressWindow(QStringLiteral("正在打开单据，请稍候…"));
  wait->show();
  QApplication::setActiveWindow(wait);
  ASSERT_EQ(QApplication::activeWindow(), wait);
  QTimer::singleShot(0, [wait] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->parentWidget(), wait);
    delete wait;
    ASSERT_EQ(QApplication::activeModalWidget(), box);
    qobject_cast<QMessageBox*>(box)->accept();
  });
  QtDialogs().Message(AppTitle(), "单据没有打开", Dialogs::Icon::None);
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
