// The wait cursor while the UI thread works on something longer than a
// moment (a title sort over years of rows, a build, a print, a conversion),
// so the user sees that the window is busy rather than hung. Guards nest and
// show one cursor; a box or dialog that waits for the user in between shows
// the normal cursor (the dialog service holds a Paused while it runs).
#pragma once

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // While one lives the normal cursor is back: the user is asked something.
  class Paused {
   public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;
  };

  // Whether the wait cursor is on the screen now, and how often it came up
  // since the program started (a wait that went unseen leaves it unchanged).
  static bool Shown();
  static int TimesShown();
};

// From now on the wait cursor shows as soon as a connection of the UI thread
// begins to wait for another program's lock, until the event loop runs again
// (the action that waited has ended, or asks the user something).
void ShowWaitsForOtherPrograms();
