/*
 * Samples the screen from a second thread and keeps timed images of a new top-level window and of
 * a spot that was covered for a while. Run first notes which top-levels are up, then about every
 * 25 ms looks for a newcomer, grabs it, and puts up or takes down the cover. Its thread fills
 * window_ and uncovered_ without a lock, so read them only after Stop has joined it.
 */
#include "display/ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

constexpr auto kEvery = std::chrono::milliseconds(25);

std::set<Window> MappedTops(Display* d) {
  std::set<Window> mapped;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return mapped;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    // Anything under 100 by 40 pixels is passed over, so a tiny helper window is not taken for the
    // new one.
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && a.width >= 100 &&
        a.height >= 40)
      mapped.insert(children[i]);
  }
  if (children) XFree(children);
  return mapped;
}

QRect ScreenRect(Display* d, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a)) return {};
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

QImage Grab(Display* d, QRect r) {
  // Reading the root window gives what is on the screen there, other windows lying over it
  // included. The rectangle must lie wholly on the screen, or the server answers with an error.
  XImage* x =
      XGetImage(d, DefaultRootWindow(d), r.x(), r.y(), r.width(), r.height(), AllPlanes, ZPixmap);
  if (!x) return {};
  QImage image(r.width(), r.height(), QImage::Format_RGB32);
  for (int y = 0; y < r.height(); ++y)
    for (int c = 0; c < r.width(); ++c) {
      const unsigned long p = XGetPixel(x, c, y);
      // Takes red from the highest of three bytes: 0xff8000 gives red 255, green 128, blue 0.
      image.setPixel(c, y, qRgb((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
    }
  XDestroyImage(x);
  return image;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

ServerWindows::ServerWindows() : display_(XOpenDisplay(nullptr)) {}

ServerWindows::~ServerWindows() {
  if (display_) XCloseDisplay(display_);
}

bool ServerWindows::Viewable(quintptr window) {
  // A window just destroyed is an error the default handler would end the program on.
  const XErrorHandler before = XSetErrorHandler(IgnoreError);
  XWindowAttributes a;
  const bool viewable =
      XGetWindowAttributes(display_, static_cast<Window>(window), &a) && a.map_state == IsViewable;
  // The handler is one for the whole process, so the former goes back. The call above waits for
  // the server's reply, so its error has come in by now.
  XSetErrorHandler(before);
  return viewable;
}

// thread_ is the last member declared, so stop_ and both vectors exist before the thread starts to
// use them.
ScreenWatch::ScreenWatch(std::chrono::milliseconds limit, QRect under,
                         std::chrono::milliseconds coverAt, std::chrono::milliseconds coverFor)
    : thread_([=, this] { Run(limit, under, coverAt, coverFor); }) {}

ScreenWatch::~ScreenWatch() { Stop(); }

// The flag is read once a round, so this waits for the current round to end. A second call, as
// from the destructor, finds nothing to join.
void ScreenWatch::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void ScreenWatch::Run(std::chrono::milliseconds limit, QRect under,
                      std::chrono::milliseconds coverAt, std::chrono::milliseconds coverFor) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  const std::set<Window> before = MappedTops(d);
  QElapsedTimer timer;
  timer.start();
  Window found = 0, cover = 0;
  QRect foundRect, coverRect;
  bool covered = false;
  qint64 uncoveredAt = -1;
  while (!stop_ && timer.elapsed() < limit.count()) {
    if (!found)
      for (Window w : MappedTops(d))
        if (!before.count(w)) {
          found = w;
          foundRect = ScreenRect(d, w);
          break;
        }
    if (found) {
      const QImage shot = Grab(d, foundRect);
      if (!shot.isNull()) window_.push_back({timer.elapsed(), shot});
    }
    if (!covered && timer.elapsed() >= coverAt.count()) {
      // A corner of the window under it away from the new window.
      const QSize size(under.width() / 3, under.height() / 3);
      // For a window at 300,120 of 900x560 the cover is 300x186 at 899,493. If the new window is
      // in the way it goes to 304,160 instead; a foundRect still empty intersects nothing.
      coverRect = QRect(under.bottomRight() - QPoint(size.width(), size.height()), size);
      if (coverRect.intersects(foundRect)) coverRect.moveTopLeft(under.topLeft() + QPoint(4, 40));
      XSetWindowAttributes a;
      // Keeps the window manager from framing, moving or activating the cover.
      a.override_redirect = True;
      // qRgb sets the alpha byte, which is no part of the pixel value: 0xffff00ff becomes
      // 0xff00ff.
      a.background_pixel = CoverColour() & 0xffffff;
      cover = XCreateWindow(d, DefaultRootWindow(d), coverRect.x(), coverRect.y(),
                            coverRect.width(), coverRect.height(), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
      XMapRaised(d, cover);
      XSync(d, False);
      covered = true;
    }
    if (cover && timer.elapsed() >= (coverAt + coverFor).count()) {
      XDestroyWindow(d, cover);
      XSync(d, False);
      cover = 0;
      uncoveredAt = timer.elapsed();
    }
    // These times count from the uncovering, those in window_ from the start of the watch.
    if (uncoveredAt >= 0 && !cover) {
      const QImage shot = Grab(d, coverRect);
      if (!shot.isNull()) uncovered_.push_back({timer.elapsed() - uncoveredAt, shot});
    }
    std::this_thread::sleep_for(kEvery);
  }
  if (cover) XDestroyWindow(d, cover);
  XCloseDisplay(d);
}

// Alpha is not compared. With a tolerance of 8 a channel wanted at 255 matches from 247 up; a null
// image gives 0, which also avoids dividing by zero.
double ShareOf(const QImage& image, QRgb colour, int tolerance) {
  if (image.isNull()) return 0;
  qint64 same = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) <= tolerance &&
          std::abs(qGreen(p) - qGreen(colour)) <= tolerance &&
          std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
        ++same;
    }
  return static_cast<double>(same) / (image.width() * image.height());
}

int DarkPixels(const QImage& image, int grey) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < grey) ++dark;
  return dark;
}
