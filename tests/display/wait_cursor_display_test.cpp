// The wait cursor as the X server shows it over the program's windows while
// a click waits behind another program's lock (a database browser left open
// on the file): the windows run modally through the program's own dialog
// service, as the program runs them, and the cursor is read from the server
// while the UI thread is blocked in the wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>

#include "display/Desktop.h"
#include "display/ServerCursor.h"
#include "documents/ui/DocEditForm.h"
#include "documents/ui/DocEditorRun.h"
#include "masterdata/MasterKinds.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/xzsp.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "salesorders/ui/SalesOrderLists.h"
#include "shell/Global.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/ui/DateEdit.h"
#include "shell/ui/cssz.h"
#include "support/DocFixture.h"
#include "support/OtherProgram.h"

namespace {

using std::chrono::milliseconds;

// What the server showed at the pointer over a window during one click.
struct Seen {
  qint64 otherAfterMs = -1;   // from the click until another cursor showed; -1: none did
  ServerCursor::Image other;  // that cursor
  bool normalAgain = false;   // no wait cursor once the click had ended
  QStringList closed;         // the boxes' texts and the other dialogs' titles the click opened
};

class WaitCursorOnDisplay : public DocFixture {
 protected:
  void SetUp() override {
    DISPLAY_NEEDS(QGuiApplication::platformName() == QLatin1String("xcb"),
                  "an X server for the test (Xvfb)");
    DISPLAY_NEEDS(TheWindowManager() && TheWindowManager()->Running(),
                  "a window manager on it (openbox)");
    DocFixture::SetUp();
    ASSERT_TRUE(cursor_.Connected());
    Dialogs::Install(nullptr);  // the program's own boxes and modal runs
    AppGlobal->str_savedy = QStringLiteral("否");
    waitCursor_ = ServersWaitCursor();
  }

  // The wait cursor as the server shows it over a window of Qt's wait cursor.
  ServerCursor::Image ServersWaitCursor() {
    QWidget busy;
    busy.setCursor(Qt::WaitCursor);
    busy.resize(200, 200);
    busy.show();
    QElapsedTimer timer;
    timer.start();
    while (!busy.windowHandle()->isExposed() && timer.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    cursor_.MovePointer(busy.mapToGlobal(busy.rect().center()));
    return Settled();
  }

  // Runs open, which shows a window modally as the program does. Once the
  // window is on the screen, the pointer rests over it and another program
  // takes hold of the database; click then clicks in the window. As soon as
  // the server shows another cursor (or after 3 s) the other program lets go,
  // so the click goes on at once. Every box or dialog the click opens is
  // closed as it opens.
  Seen ClickBehindOtherProgram(OtherProgram::Hold hold, const std::function<void()>& open,
                               const std::function<void(QWidget&)>& click) {
    Seen seen;
    QPointer<QWidget> window;
    QTimer closer;
    closer.callOnTimeout([&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!window || !dialog || dialog == window || !dialog->isVisible()) return;
      auto* box = qobject_cast<QMessageBox*>(dialog);
      seen.closed << (box ? box->text() : dialog->windowTitle());
      dialog->done(0);
    });
    closer.start(50);
    QElapsedTimer waiting;
    waiting.start();
    QTimer shown;
    shown.callOnTimeout([&] {
      QWidget* top = QApplication::activeModalWidget();
      if (!top || !top->windowHandle() || !top->windowHandle()->isExposed()) {
        if (waiting.elapsed() < 10000) return;
        shown.stop();
        ADD_FAILURE() << "the window did not come on the screen";
        if (top) top->close();
        return;
      }
      shown.stop();
      window = top;
      cursor_.MovePointer(window->mapToGlobal(window->rect().center()));
      const ServerCursor::Image normal = Settled();
      {
        OtherProgram other(Db().Path(), hold, std::chrono::seconds(30));
        CursorWatch watch(cursor_, normal, milliseconds(3000), [&other] { other.LetGo(); });
        click(*window);
        seen.otherAfterMs = watch.OtherShownAfterMs();
        seen.other = watch.Other();
      }
      // The pointer may rest on another widget by then (a new entry's field).
      seen.normalAgain = Settled() != waitCursor_;
      qobject_cast<QDialog*>(window)->done(0);  // without the editor's question on unsaved lines
    });
    shown.start(20);
    open();
    return seen;
  }

  // The image the server shows once it has stayed the same for 200 ms, the
  // program's events served meanwhile (an animated cursor never settles).
  ServerCursor::Image Settled() {
    QElapsedTimer total, same;
    total.start();
    same.start();
    ServerCursor::Image last = cursor_.Shown();
    while (same.elapsed() < 200 && total.elapsed() < 3000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      const ServerCursor::Image now = cursor_.Shown();
      if (now != last) same.restart();
      last = now;
    }
    return last;
  }

  void ExpectTheWaitShown(const Seen& seen) const {
    ASSERT_GE(seen.otherAfterMs, 0) << "the server showed the window's own cursor throughout";
    EXPECT_LT(seen.otherAfterMs, 1500);
    EXPECT_TRUE(seen.other == waitCursor_) << "another cursor than the wait cursor";
    EXPECT_TRUE(seen.normalAgain) << "the wait cursor stayed after the click";
  }

  // A new sales order of one line as typed into its editor, run as the list's 新增 runs it.
  void OpenNewOrder() {
    RunDocEditor(SalesOrderListKind().editor(nullptr), [this](TDocEditForm& e) {
      e.ini->click();
      AddScratch(e.Edit2->text(), "A", 2, 1.5);
      DocHeader header = Header(e.Edit2->text());
      header.date = e.Edit1->text();
      e.FillHeader(header);
      e.ShowLines();
      number_ = e.Edit2->text();
    });
  }

  ServerCursor cursor_;
  ServerCursor::Image waitCursor_;
  QString number_;
};

TEST_F(WaitCursorOnDisplay, ASaveInADocumentEditor) {
  const Seen seen = ClickBehindOtherProgram(
      OtherProgram::Hold::Read, [this] { OpenNewOrder(); },
      [](QWidget& editor) { qobject_cast<TDocEditForm*>(&editor)->BitBtn6->click(); });
  ExpectTheWaitShown(seen);
  EXPECT_EQ(CountWhere(Kind().headerTable, Kind().numberColumn, number_), 1);
}

TEST_F(WaitCursorOnDisplay, APreviewInADocumentEditorBehindAWrite) {
  WriteMissingTemplates(Folder() + "report");
  const Seen seen = ClickBehindOtherProgram(
      OtherProgram::Hold::Write, [this] { OpenNewOrder(); },
      [](QWidget& editor) { qobject_cast<TDocEditForm*>(&editor)->BitBtn5->click(); });
  ExpectTheWaitShown(seen);
  EXPECT_EQ(seen.closed.size(), 1) << seen.closed.join('\n').toStdString();  // the preview
}

TEST_F(WaitCursorOnDisplay, ASaveInTheGoodsEditor) {
  Query goods(&Db());  // the goods window's list
  goods.SetSQL("select * from dd_spmcb order by iid");
  goods.Open();
  const Seen seen = ClickBehindOtherProgram(
      OtherProgram::Hold::Read,
      [&] {
        RunNewMasterEditor(GoodsKind(), nullptr, {"北京", "2", "华北", "1"}, true, goods, QString(),
                           "新增商品");
      },
      [](QWidget& window) {
        auto& editor = dynamic_cast<TFormxzsp&>(window);
        editor.Edit1->setText("S9");
        editor.Edit2->setText("订单");
        editor.BitBtn1->click();
      });
  ExpectTheWaitShown(seen);
  EXPECT_EQ(seen.closed, QStringList{"新增成功！"});
  EXPECT_EQ(Scalar("select count(*) from dd_spmcb where spbh='S9'").toInt(), 1);
}

TEST_F(WaitCursorOnDisplay, ASaveInTheSettings) {
  const Seen seen = ClickBehindOtherProgram(
      OtherProgram::Hold::Read,
      [] {
        TFormcssz form(nullptr);  // as the main window's 基础数据设置 runs it
        form.FormShow();
        Dialogs::Get().Exec(&form);
      },
      [](QWidget& window) {
        auto& form = dynamic_cast<TFormcssz&>(window);
        form.Edit24->setText("星河贸易");
        form.BitBtn20->click();
      });
  ExpectTheWaitShown(seen);
  EXPECT_EQ(seen.closed, QStringList{"保存成功！"});
  EXPECT_EQ(Scalar("select gsmc from dd_yfgsmcb").toString(), "星河贸易");
}

}  // namespace
