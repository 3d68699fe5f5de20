// The progress window of 全选 as the X server shows it while the UI thread
// runs the statement: painted from its first showing with its text and a bar
// that moves, and the list under it repainted where another window lay over
// it for a moment; what the user clicks and types through the X server
// meanwhile reaches the list after the run. A pause in every ticked row makes
// the statement last about two seconds on a small list.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPalette>
#include <QWindow>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "display/Desktop.h"
#include "display/ScreenWatch.h"
#include "display/ServerInput.h"
#include "platform/grid/DBGridEh.h"
#include "salesorders/ui/ddztcx.h"
#include "shell/Global.h"
#include "support/DeferredCounts.h"
#include "support/DocFixture.h"

namespace {

using std::chrono::milliseconds;

constexpr int kOrders = 8000;

// Called once from the statement, this far into it.
struct InRun {
  QElapsedTimer since;
  qint64 afterMs = -1;
  std::function<void()> call;
};
InRun inRun;

void Pause(sqlite3_context* context, int, sqlite3_value**) {
  std::this_thread::sleep_for(std::chrono::microseconds(250));
  if (inRun.call && inRun.since.elapsed() >= inRun.afterMs) std::exchange(inRun.call, nullptr)();
  sqlite3_result_null(context);
}

class ProgressOnDisplay : public DocFixture {
 protected:
  void SetUp() override {
    DISPLAY_NEEDS(QGuiApplication::platformName() == QLatin1String("xcb"),
                  "an X server for the test (Xvfb)");
    DISPLAY_NEEDS(TheWindowManager() && TheWindowManager()->Running(),
                  "a window manager on it (openbox)");
    DocFixture::SetUp();
    AppGlobal->str_savedy = QStringLiteral("否");
    AddOrder({"DD0001", Today(), "80001", "北京", "bj", "010", "", "", "未打印", "", 1});
    // The one order copied under numbers of their own, all listed today.
    AddOrderCopies("DD0001", kOrders);
    sqlite3_create_function(Db().Handle(), "pause_a_moment", 0, SQLITE_UTF8, nullptr, Pause,
                            nullptr, nullptr);
    Db().Execute(
        "create temp trigger slow_tick after update of sfxz on dd_hzb "
        "begin select pause_a_moment(); end");
  }

  void TearDown() override {
    inRun.call = nullptr;
    DocFixture::TearDown();
  }

  bool Exposed(QWidget& w) {
    QElapsedTimer timer;
    timer.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && timer.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return w.windowHandle() && w.windowHandle()->isExposed();
  }
};

// A left click in the middle of the widget, through the application object as
// the mouse's is.
void Click(QWidget& w) {
  const QPointF at = QRectF(w.rect()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
}

// The bar's pixels: the highlight colour it fills with, give or take its shading.
int BarPixels(const QImage& image) {
  const QColor h = QApplication::palette().color(QPalette::Highlight);
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p(image.pixel(x, y));
      if (std::abs(p.hue() - h.hue()) <= 12 && p.saturation() > 80) ++n;
    }
  return n;
}

TEST_F(ProgressOnDisplay, TickAllShowsItsWindowPaintedAndKeepsTheListPainted) {
  TFormddztcx batch;
  batch.FormShow();
  batch.setGeometry(300, 120, 900, 560);
  batch.show();
  ASSERT_TRUE(Exposed(batch));
  ASSERT_EQ(batch.List().CountRows(), kOrders);
  const QRect list(batch.mapToGlobal(QPoint(0, 0)), batch.size());
  const QColor windowColour = QApplication::palette().color(QPalette::Window);

  QElapsedTimer took;
  {
    ScreenWatch watch(milliseconds(6000), list, milliseconds(700), milliseconds(150));
    took.start();
    Click(*batch.cb1);  // 全选
    const qint64 ran = took.elapsed();
    watch.Stop();
    ASSERT_GT(ran, 1200) << "the statement ran too short to tell";
    EXPECT_EQ(Scalar("select count(*) from dd_hzb where sfxz=1").toInt(), kOrders);

    const auto& shots = watch.NewWindow();
    ASSERT_FALSE(shots.empty()) << "no window came up during the run";
    const qint64 first = shots.front().atMs;
    EXPECT_LT(first, 1000) << "the window came up late";
    int painted = 0, barFirst = -1, barLast = -1;
    for (const ScreenWatch::Shot& shot : shots) {
      if (shot.atMs < first + 100 || shot.atMs > ran - 100) continue;  // mapping, ending
      const double own = ShareOf(shot.image, windowColour.rgb());
      EXPECT_GT(own, 0.4) << "at " << shot.atMs << " ms the window's inside was not its own";
      EXPECT_GT(DarkPixels(shot.image), 40) << "at " << shot.atMs << " ms no text showed";
      ++painted;
      const int bar = BarPixels(shot.image);
      if (barFirst < 0) barFirst = bar;
      barLast = bar;
    }
    EXPECT_GE(painted, 5);
    EXPECT_GT(barLast, barFirst + 50) << "the bar stood still";

    // Where the cover lay, the list again (none of the cover's colour) from
    // 300 ms after it went, while the statement still ran.
    int looked = 0;
    for (const ScreenWatch::Shot& shot : watch.Uncovered()) {
      if (shot.atMs < 300 || shot.atMs + 850 + 100 > ran) continue;
      EXPECT_LT(ShareOf(shot.image, ScreenWatch::CoverColour()), 0.01)
          << shot.atMs << " ms after the cover went the list was not painted again";
      ++looked;
    }
    EXPECT_GE(looked, 1);
  }
  // The user's input waited for the run: none was lost or taken meanwhile.
  EXPECT_TRUE(batch.cb1->isChecked());
}

// A click on the sixth row and Down twice, given through the X server while
// 全选 runs: the list takes them after the run, the current row ends on the
// eighth; the progress window took none of the keys.
TEST_F(ProgressOnDisplay, InputDuringTickAllReachesTheListAfterIt) {
  ServerInput input;
  DISPLAY_NEEDS(input.Usable(), "the X server's XTEST extension (libXtst)");
  TFormddztcx batch;
  batch.FormShow();
  batch.setGeometry(300, 120, 900, 560);
  batch.show();
  ASSERT_TRUE(Exposed(batch));
  batch.activateWindow();
  ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == &batch; }, 3000));
  batch.cb1->setFocus();  // as the click on 全选 leaves it
  DBGridEh& grid = *batch.dbgrid3;
  const QRect row5 = grid.visualRect(grid.model()->index(5, 1));
  const QPoint at = grid.viewport()->mapToGlobal(row5.center());
  inRun.since.start();
  inRun.afterMs = 600;
  inRun.call = [&] {
    input.Click(at, milliseconds(80));
    std::this_thread::sleep_for(milliseconds(80));
    input.PressDown();
    input.PressDown();
  };
  Click(*batch.cb1);  // 全选
  ASSERT_EQ(inRun.call, nullptr) << "the run ended before the input came";
  ASSERT_GT(inRun.since.elapsed(), 1000) << "the statement ran too short to tell";
  EXPECT_TRUE(WaitUntil([&] { return grid.currentIndex().row() == 7; }, 3000))
      << "the current row is " << grid.currentIndex().row();
  EXPECT_TRUE(grid.hasFocus());
  EXPECT_TRUE(batch.cb1->isChecked());
}

}  // namespace
