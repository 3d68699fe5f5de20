/*
 * Runs openbox as a child process and lets a test have the screen with or without it. Starting and
 * stopping each end with a wait on the WM_S0 selection, since a process that has come up or gone
 * does not yet tell whether the screen is managed. DesktopFor works on the one registered manager:
 * it notes whether that was running, switches it, and its destructor switches back.
 */
#include "display/Desktop.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

constexpr int kStartLimitMs = 10000;
WindowManager* theManager = nullptr;

// A window manager holds the screen's WM_S0 selection while it manages it.
bool Managed(Display* display) {
  return XGetSelectionOwner(display, XInternAtom(display, "WM_S0", False)) != None;
}

// Polls every 20 ms over a connection of this call's own; false without a display or once 10
// seconds have passed.
bool WaitFor(bool managed) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  QElapsedTimer timer;
  timer.start();
  bool reached = false;
  while (!(reached = Managed(display) == managed) && timer.elapsed() < kStartLimitMs)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  XCloseDisplay(display);
  return reached;
}

}  // namespace

WindowManager::WindowManager() { Start(); }

WindowManager::~WindowManager() { Stop(); }

bool WindowManager::Start() {
  if (process_ > 0) return true;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The distribution's own settings (no session manager, no autostart).
  const char* argv[] = {"openbox", "--sm-disable", nullptr};
  const bool spawned = posix_spawnp(&process_, "openbox", &actions, nullptr,
                                    const_cast<char* const*>(argv), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) {
    // A failed spawn may leave anything in process_; -1 keeps Running() false.
    process_ = -1;
    return false;
  }
  if (!WaitFor(true)) {
    // The process runs but did not take the screen in time, so it is ended and Running() turns
    // false too.
    Stop();
    return false;
  }
  return true;
}

void WindowManager::Stop() {
  if (process_ <= 0) return;
  kill(process_, SIGTERM);
  waitpid(process_, nullptr, 0);
  process_ = -1;
  WaitFor(false);
}

WindowManager* TheWindowManager() { return theManager; }

void SetTheWindowManager(WindowManager* manager) { theManager = manager; }

DesktopFor::DesktopFor(bool managed) {
  WindowManager* manager = TheWindowManager();
  wasRunning_ = manager && manager->Running();
  // Asked for a bare screen, asAsked_ stays true even with no manager, as there is nothing to
  // stop.
  if (managed)
    asAsked_ = manager && manager->Start();
  else if (manager)
    manager->Stop();
}

DesktopFor::~DesktopFor() {
  WindowManager* manager = TheWindowManager();
  if (!manager) return;
  if (wasRunning_)
    manager->Start();
  else
    manager->Stop();
}

std::string DesktopCase(const testing::TestParamInfo<bool>& info) {
  return info.param ? "WithWindowManager" : "Bare";
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}
