/*
 * Tells where a window stands in the stacking and on the screen, and sends it a close request.
 * Each function opens a connection for its own call and the unique_ptr closes it on every return,
 * so calls share no state.
 */
#include "display/ServerWindows.h"

// After Qt's (the header's): X's macros would meet them.
#include <X11/Xlib.h>

#include <memory>

namespace {
using Connection = std::unique_ptr<Display, int (*)(Display*)>;
Connection Open() { return Connection(XOpenDisplay(nullptr), XCloseDisplay); }
}  // namespace

int StackPlace(unsigned long window) {
  const Connection display = Open();
  XWindowAttributes attributes;
  if (!display || !window || !XGetWindowAttributes(display.get(), window, &attributes) ||
      attributes.map_state != IsViewable)
    return -1;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window top = window;
  // Climbs until the parent is the root, since the root's list holds top-level windows only: for a
  // client inside a frame, top ends as the frame.
  for (;;) {
    if (!XQueryTree(display.get(), top, &root, &parent, &children, &count)) return -1;
    if (children) XFree(children);
    if (parent == root) break;
    top = parent;
  }
  if (!XQueryTree(display.get(), root, &root, &parent, &children, &count)) return -1;
  int place = -1;
  // The server lists children bottom first, so the index is the place: the topmost of three gets
  // 2.
  for (unsigned i = 0; i < count; ++i)
    if (children[i] == top) place = static_cast<int>(i);
  if (children) XFree(children);
  return place;
}

QRect ScreenRect(unsigned long window) {
  const Connection display = Open();
  XWindowAttributes attributes;
  if (!display || !window || !XGetWindowAttributes(display.get(), window, &attributes) ||
      attributes.map_state != IsViewable)
    return {};
  int x = 0, y = 0;
  Window child = 0;
  // The attributes' x and y count from the parent, which may be a frame, so the origin is
  // translated to the root.
  XTranslateCoordinates(display.get(), window, attributes.root, 0, 0, &x, &y, &child);
  return QRect(x, y, attributes.width, attributes.height);
}

void CloseAsTheWindowManagerDoes(unsigned long window) {
  const Connection display = Open();
  if (!display) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With no event mask the event goes to the client that created the window.
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  XSync(display.get(), False);
}
