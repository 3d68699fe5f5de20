// The user's mouse and keys as the X server takes them (its XTEST extension,
// libXtst loaded by name), through an X connection of the test's own.
#pragma once

#include <QPoint>
#include <chrono>

class ServerInput {
 public:
  ServerInput();
  ~ServerInput();
  ServerInput(const ServerInput&) = delete;
  ServerInput& operator=(const ServerInput&) = delete;

  // False where the library or the extension is missing.
  bool Usable() const { return display_ != nullptr; }

  // A left click at a point of the screen, the button held down for held.
  void Click(QPoint global, std::chrono::milliseconds held = {});
  // The Down arrow pressed and let go.
  void PressDown();
  // A key pressed and let go, by its X key symbol (XK_Escape).
  void Press(unsigned long keysym);

 private:
  using Motion = int (*)(void*, int, int, int, unsigned long);
  using Button = int (*)(void*, unsigned, int, unsigned long);
  using Key = int (*)(void*, unsigned, int, unsigned long);
  void* library_ = nullptr;
  void* display_ = nullptr;
  Motion motion_ = nullptr;
  Button button_ = nullptr;
  Key key_ = nullptr;
};
