// The wait cursor while the UI thread works on something longer than a
// moment (a title sort over years of rows, a build, a print, a conversion, a
// wait for another program's lock), so the user sees that the window is busy
// rather than hung. Guards nest and show one cursor. A box or dialog that
// asks the user something in between shows the normal cursor over the waits
// begun before it (the dialog service holds a Paused while it runs); a wait
// begun while it is open (a save or print in an editor, which is such a
// dialog) shows.
#pragma once

#include <cstdint>

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // While one lives the waits begun before it leave the normal cursor: the
  // user is asked something.
  class Paused {
   public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

   private:
    std::uint64_t begun_;
  };

  // Whether the wait cursor is on the screen now, and how often it came up
  // since the program started (a wait that went unseen leaves it unchanged).
  static bool Shown();
  static int TimesShown();

 private:
  std::uint64_t begun_;
};

// From now on the wait cursor shows as soon as a connection of the UI thread
// begins to wait for another program's lock, until the event loop runs again
// (the action that waited has ended, or asks the user something).
void ShowWaitsForOtherPrograms();
