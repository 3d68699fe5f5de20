// The cursor the X server shows at the pointer, read through an X connection
// of the test's own (XFixes), so it can be read while the program's UI
// thread is blocked, as it is in a wait for another program's lock.
#pragma once

#include <QPoint>
#include <QSize>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

struct _XDisplay;

class ServerCursor {
 public:
  // Connects to the display DISPLAY names.
  ServerCursor();
  ~ServerCursor();
  ServerCursor(const ServerCursor&) = delete;
  ServerCursor& operator=(const ServerCursor&) = delete;

  // False without a display or without XFixes on it.
  bool Connected() const { return display_ != nullptr; }
  // Puts the pointer at a point of the screen.
  void MovePointer(QPoint global);
  // The image shown now.
  struct Image {
    QSize size;
    QPoint hotSpot;
    quint64 pixels = 0;  // a hash
    bool operator==(const Image&) const = default;
  };
  Image Shown();

 private:
  std::mutex mutex_;  // the watch reads from a thread of its own
  _XDisplay* display_ = nullptr;
};

// Reads the server's cursor every 10 ms on a thread of its own until it
// shows an image other than normal or the limit has passed, then calls done.
class CursorWatch {
 public:
  CursorWatch(ServerCursor& cursor, ServerCursor::Image normal, std::chrono::milliseconds limit,
              std::function<void()> done);
  ~CursorWatch();
  CursorWatch(const CursorWatch&) = delete;
  CursorWatch& operator=(const CursorWatch&) = delete;

  // Waits for the watch's end: the time from its start until another image
  // showed, -1 when none did.
  qint64 OtherShownAfterMs();
  // After the end: the other image.
  ServerCursor::Image Other() const { return other_; }

 private:
  qint64 otherAfter_ = -1;
  ServerCursor::Image other_;
  std::thread thread_;
};
