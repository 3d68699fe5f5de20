#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
// Room for a window manager's title bar and borders, before the window has a frame.
const QSize kFrameAllowance(16, 40);
}  // namespace

void ResizeWithinScreen(QWidget* window, const QSize& wanted) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) {
    window->resize(wanted);
    return;
  }
  const QSize room = screen->availableGeometry().size() - kFrameAllowance;
  window->resize(wanted.boundedTo(room));
}
