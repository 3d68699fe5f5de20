// An X server of the test program's own (Xvfb, 1366x768 as the scripts
// install it) on a display number free at its start, ended with the object.
#pragma once

#include <sys/types.h>

#include <QString>

class VirtualDisplay {
 public:
  // Starts the server and waits until it takes connections; Name() stays
  // empty when none could be started (no Xvfb, or it would not come up).
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  QString Name() const { return name_; }

 private:
  void End();

  pid_t server_ = -1;
  QString name_;
};
