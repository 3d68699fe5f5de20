// The wait cursor: one for any number of waits, the normal cursor back while
// a box or dialog asks the user something about the waits begun before it,
// the wait cursor for a wait begun in the dialog, and the normal cursor back
// for good when the waits end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <memory>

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

// A wait begun while a dialog is open (a save or print in an editor, itself
// a modal dialog) shows; a box it opens pauses it in turn.
TEST(WaitCursor, AWaitBegunInsideADialogShows) {
  QtDialogs dialogs;
  Qt::CursorShape inEditor = Qt::ArrowCursor, inBox = Qt::WaitCursor, afterBox = Qt::ArrowCursor;
  QDialog editor;
  QTimer::singleShot(0, &editor, [&] {
    {
      const WaitCursor saving;
      inEditor = Shape();
      QTimer::singleShot(0, [&] {
        inBox = Shape();
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(0);
      });
      dialogs.Message(QStringLiteral("提示"), QStringLiteral("保存失败"), Dialogs::Icon::None);
      afterBox = Shape();
    }
    editor.accept();
  });
  dialogs.Exec(&editor);
  EXPECT_EQ(inEditor, Qt::WaitCursor);
  EXPECT_EQ(inBox, Qt::ArrowCursor);
  EXPECT_EQ(afterBox, Qt::WaitCursor);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A wait for another program ends when the event loop runs next, which may
// be inside a box opened after it: the waits need not end in order.
TEST(WaitCursor, WaitsEndingOutOfOrderLeaveTheRightCursor) {
  auto waitedForOthers = std::make_unique<WaitCursor>();
  {
    const WaitCursor::Paused box;
    EXPECT_FALSE(WaitCursor::Shown());
    auto inTheBox = std::make_unique<WaitCursor>();
    EXPECT_TRUE(WaitCursor::Shown());
    waitedForOthers.reset();
    EXPECT_TRUE(WaitCursor::Shown());
    inTheBox.reset();
    EXPECT_FALSE(WaitCursor::Shown());
  }
  const WaitCursor next;
  EXPECT_TRUE(WaitCursor::Shown());
}

}  // namespace
