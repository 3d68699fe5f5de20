// What the X server shows while the program's UI thread is busy, read through
// an X connection of the test's own on a thread of its own: the pixels of the
// first top-level window the program maps after the watch began, and of a
// part of another window that the watch covers with a window of its own for
// a moment (as a window dragged over it would) and uncovers again.
#pragma once

#include <QImage>
#include <QRect>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

struct _XDisplay;

// Whether a window is on the screen (mapped, and every window it lies in),
// asked through an X connection of the test's own.
class ServerWindows {
 public:
  ServerWindows();
  ~ServerWindows();
  ServerWindows(const ServerWindows&) = delete;
  ServerWindows& operator=(const ServerWindows&) = delete;

  bool Connected() const { return display_ != nullptr; }
  // False for a window the server no longer has.
  bool Viewable(quintptr window);

 private:
  _XDisplay* display_ = nullptr;
};

class ScreenWatch {
 public:
  struct Shot {
    qint64 atMs;  // since the watch began
    QImage image;
  };

  // Watches for limit at most. under: a window of the program (screen
  // coordinates) a part of which is covered from coverAt on for coverFor,
  // away from the new window where it has come up by then.
  ScreenWatch(std::chrono::milliseconds limit, QRect under, std::chrono::milliseconds coverAt,
              std::chrono::milliseconds coverFor);
  ~ScreenWatch();
  ScreenWatch(const ScreenWatch&) = delete;
  ScreenWatch& operator=(const ScreenWatch&) = delete;

  // Ends the watch and waits for its thread.
  void Stop();

  // After Stop: the new window as the screen showed it, every 25 ms from its
  // first showing; the covered part as it showed after the cover went; the
  // cover's colour.
  const std::vector<Shot>& NewWindow() const { return window_; }
  const std::vector<Shot>& Uncovered() const { return uncovered_; }
  static QRgb CoverColour() { return qRgb(255, 0, 255); }

 private:
  void Run(std::chrono::milliseconds limit, QRect under, std::chrono::milliseconds coverAt,
           std::chrono::milliseconds coverFor);

  std::atomic_bool stop_ = false;
  std::vector<Shot> window_;
  std::vector<Shot> uncovered_;
  std::thread thread_;
};

// The share of an image's pixels that are colour (within tolerance on each channel).
double ShareOf(const QImage& image, QRgb colour, int tolerance = 8);
// The number of pixels darker than grey (as text is drawn).
int DarkPixels(const QImage& image, int grey = 110);
