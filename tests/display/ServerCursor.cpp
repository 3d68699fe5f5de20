/*
 * Boils the cursor the server shows down to size, hot spot and a hash of its pixels, so that two
 * cursors compare with ==. CursorWatch polls Shown on its own thread, and the mutex lets another
 * thread move the pointer over the same connection meanwhile.
 */
#include "display/ServerCursor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <QElapsedTimer>

ServerCursor::ServerCursor() {
  display_ = XOpenDisplay(nullptr);
  int event = 0, error = 0;
  if (display_ && !XFixesQueryExtension(display_, &event, &error)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

ServerCursor::~ServerCursor() {
  if (display_) XCloseDisplay(display_);
}

void ServerCursor::MovePointer(QPoint global) {
  const std::lock_guard lock(mutex_);
  XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, global.x(), global.y());
  XSync(display_, False);
}

ServerCursor::Image ServerCursor::Shown() {
  const std::lock_guard lock(mutex_);
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return {};
  Image shown{QSize(image->width, image->height), QPoint(image->xhot, image->yhot)};
  quint64 hash = 1469598103934665603ull;
  // XFixes hands each 32-bit pixel over in an unsigned long, which may be wider; the mask drops
  // the rest.
  for (int i = 0; i < image->width * image->height; ++i)
    hash = (hash ^ (image->pixels[i] & 0xffffffffu)) * 1099511628211ull;
  shown.pixels = hash;
  XFree(image);
  return shown;
}

CursorWatch::CursorWatch(ServerCursor& cursor, ServerCursor::Image normal,
                         std::chrono::milliseconds limit, std::function<void()> done)
    : thread_([this, &cursor, normal, limit, done = std::move(done)] {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < limit.count()) {
          if (const ServerCursor::Image now = cursor.Shown(); now != normal) {
            otherAfter_ = timer.elapsed();
            other_ = now;
            break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Runs on the watch's thread, after a change and after the limit alike.
        done();
      }) {}

CursorWatch::~CursorWatch() {
  if (thread_.joinable()) thread_.join();
}

qint64 CursorWatch::OtherShownAfterMs() {
  // The join makes the thread's results readable here. Other() does not wait, so call this first.
  if (thread_.joinable()) thread_.join();
  return otherAfter_;
}
