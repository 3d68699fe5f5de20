// The desktop the display tests run on: the X server of the test program
// (VirtualDisplay) with a window manager from the distribution (openbox) on
// it, started with the server as a user's desktop has it. A test can take the
// window manager away for its own time to see what a bare server does.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <QGuiApplication>
#include <string>

class WindowManager {
 public:
  // Starts it on the display DISPLAY names and waits until it manages the
  // screen; Running() is false where it could not (no openbox).
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const { return process_ > 0; }
  bool Start();
  void Stop();

 private:
  pid_t process_ = -1;
};

// The test program's one, set by its main; null before.
WindowManager* TheWindowManager();
void SetTheWindowManager(WindowManager* manager);

// For a test's life: the screen managed by the window manager or bare, and
// as it was again after.
class DesktopFor {
 public:
  explicit DesktopFor(bool managed);
  ~DesktopFor();
  DesktopFor(const DesktopFor&) = delete;
  DesktopFor& operator=(const DesktopFor&) = delete;
  // False where the window manager was asked for and is missing.
  bool AsAsked() const { return asAsked_; }

 private:
  bool wasRunning_ = false;
  bool asAsked_ = true;
};

// The names of the two cases of a test run with the window manager and without.
std::string DesktopCase(const testing::TestParamInfo<bool>& info);

// True in CI, where a missing package fails a display test instead of skipping it.
bool InCi();

// Skips the test (in SetUp or its body) where what it needs is missing,
// fails it in CI: there the scripts install everything a display test needs.
#define DISPLAY_NEEDS(condition, what)                   \
  do {                                                   \
    if (!(condition)) {                                  \
      if (InCi()) FAIL() << "missing in CI: " << (what); \
      GTEST_SKIP() << (what);                            \
    }                                                    \
  } while (false)

// The preconditions of a test on a desktop: an X server, the desktop asked for
// (desktop, an std::optional<DesktopFor>, made with its window manager or bare
// as withWindowManager says) and the server's XTEST for input (a ServerInput).
#define DISPLAY_NEEDS_DESKTOP(desktop, withWindowManager, input)                 \
  do {                                                                           \
    DISPLAY_NEEDS(QGuiApplication::platformName() == QLatin1String("xcb"),       \
                  "an X server for the test (Xvfb)");                            \
    (desktop).emplace(withWindowManager);                                        \
    DISPLAY_NEEDS((desktop)->AsAsked(), "a window manager on it (openbox)");     \
    DISPLAY_NEEDS((input).Usable(), "the X server's XTEST extension (libXtst)"); \
  } while (false)
