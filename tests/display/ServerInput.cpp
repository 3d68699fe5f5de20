/*
 * Plays clicks and keys into the X server through XTEST functions looked up at run time. The
 * display is opened only once all three are found, so Usable() must be true before any input call.
 */
#include "display/ServerInput.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <thread>

namespace {
Display* Of(void* display) { return static_cast<Display*>(display); }
}  // namespace

ServerInput::ServerInput() {
  library_ = dlopen("libXtst.so.6", RTLD_NOW);
  if (!library_) return;
  motion_ = reinterpret_cast<Motion>(dlsym(library_, "XTestFakeMotionEvent"));
  button_ = reinterpret_cast<Button>(dlsym(library_, "XTestFakeButtonEvent"));
  key_ = reinterpret_cast<Key>(dlsym(library_, "XTestFakeKeyEvent"));
  if (motion_ && button_ && key_) display_ = XOpenDisplay(nullptr);
}

ServerInput::~ServerInput() {
  if (display_) XCloseDisplay(Of(display_));
  if (library_) dlclose(library_);
}

void ServerInput::Click(QPoint global, std::chrono::milliseconds held) {
  motion_(display_, -1, global.x(), global.y(), 0);
  button_(display_, 1, True, 0);
  // Sends the press off before the sleep; left in the buffer it would reach the server together
  // with the release, and held would have no effect.
  XSync(Of(display_), False);
  std::this_thread::sleep_for(held);
  button_(display_, 1, False, 0);
  XSync(Of(display_), False);
}

void ServerInput::PressDown() { Press(XK_Down); }

void ServerInput::Press(unsigned long keysym) {
  const unsigned code = XKeysymToKeycode(Of(display_), keysym);
  key_(display_, code, True, 0);
  key_(display_, code, False, 0);
  XSync(Of(display_), False);
}
