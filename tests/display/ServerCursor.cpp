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

quint64 ServerCursor::Shown() {
  const std::lock_guard lock(mutex_);
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return 0;
  quint64 hash = 1469598103934665603ull;
  const auto add = [&hash](quint64 value) { hash = (hash ^ value) * 1099511628211ull; };
  for (const quint64 value :
       {quint64(image->width), quint64(image->height), quint64(image->xhot), quint64(image->yhot)})
    add(value);
  for (int i = 0; i < image->width * image->height; ++i) add(image->pixels[i] & 0xffffffffu);
  XFree(image);
  return hash;
}

CursorWatch::CursorWatch(ServerCursor& cursor, quint64 normal, std::chrono::milliseconds limit,
                         std::function<void()> done)
    : thread_([this, &cursor, normal, limit, done = std::move(done)] {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < limit.count()) {
          if (cursor.Shown() != normal) {
            otherAfter_ = timer.elapsed();
            break;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        done();
      }) {}

CursorWatch::~CursorWatch() {
  if (thread_.joinable()) thread_.join();
}

qint64 CursorWatch::OtherShownAfterMs() {
  if (thread_.joinable()) thread_.join();
  return otherAfter_;
}
