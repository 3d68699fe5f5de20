// The wait cursor: one for any number of waits, the normal cursor back while
// a box or dialog asks the user something, and back for good when the waits end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/Dialogs.h"
#include "platform/ui/WaitCursor.h"

namespace {

Qt::CursorShape Shape() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor ? cursor->shape() : Qt::ArrowCursor;
}

TEST(WaitCursor, NestedWaitsShowOneCursorThatADialogPauses) {
  const int before = WaitCursor::TimesShown();
  {
    const WaitCursor outer;
    EXPECT_EQ(Shape(), Qt::WaitCursor);
    {
      const WaitCursor inner;
      const WaitCursor::Paused asking;
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_FALSE(WaitCursor::Shown());
    }
    EXPECT_EQ(Shape(), Qt::WaitCursor);
    EXPECT_TRUE(WaitCursor::Shown());
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(WaitCursor::TimesShown(), before + 2);  // at the start and after the dialog
  {
    const WaitCursor::Paused asking;  // a dialog outside any wait
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(WaitCursor::TimesShown(), before + 2);
}

// The program's own dialogs: a box or a modal run inside a wait shows the
// normal cursor, and the wait's comes back after it.
TEST(WaitCursor, TheProgramsDialogsShowTheNormalCursorInsideAWait) {
  QtDialogs dialogs;
  const WaitCursor wait;
  Qt::CursorShape inDialog = Qt::WaitCursor;
  QDialog dialog;
  QTimer::singleShot(0, &dialog, [&] {
    inDialog = Shape();
    dialog.accept();
  });
  dialogs.Exec(&dialog);
  EXPECT_EQ(inDialog, Qt::ArrowCursor);
  EXPECT_EQ(Shape(), Qt::WaitCursor);

  Qt::CursorShape inBox = Qt::WaitCursor;
  QTimer::singleShot(0, [&] {
    inBox = Shape();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(0);
  });
  dialogs.Message(QStringLiteral("提示"), QStringLiteral("完毕"), Dialogs::Icon::None);
  EXPECT_EQ(inBox, Qt::ArrowCursor);
  EXPECT_EQ(Shape(), Qt::WaitCursor);
}

}  // namespace
