// The program's windows while the UI thread runs a statement or waits for
// one: what is pending is painted (a progress window from its first showing,
// its text and bar as they move, a window dragged over the list), the wait
// cursor shows after a moment and a window saying what is done after about a
// second. Nothing else of the event loop runs meanwhile: no user input, timer
// or call handed over through PaintBreak::Post (a count's figures from its
// thread) reaches a handler, so no statement starts inside the one under way.
// What the user clicks or types meanwhile, and the closes the window system
// asks of the program's windows (a close button), are held and handed to the
// windows they were given for once the action that waited has ended, all of
// it, in the order given (a key that reached a wait's window goes to the
// window worked in; of the pointer's moves the last before each click); later
// input waits behind it.
#pragma once

class QWidget;

// Paints what is pending now (exposes, resizes, the paints they and the
// changed widgets ask for) within a PaintBreak. The input of a stoppable
// run's window (its 停止) passes meanwhile; other input waits.
void PaintPending();

// Shows window and returns once the screen shows it painted (at most a
// moment, on a screen that never does).
void ShowPainted(QWidget& window);

// While a box or dialog asks the user something: the input given during the
// action's wait is taken first, for its windows once the box is closed and
// the action has ended, so the box's loop neither hands it to the box nor
// drops what was meant for a window the box blocks.
class InputHeldWhileAsking {
 public:
  InputHeldWhileAsking();
  ~InputHeldWhileAsking();
  InputHeldWhileAsking(const InputHeldWhileAsking&) = delete;
  InputHeldWhileAsking& operator=(const InputHeldWhileAsking&) = delete;
};

// From now on every statement and wait of the UI thread keeps the windows as
// above (Connection::WhileWaiting).
void KeepWindowsPainted();

// One event the program handles, from its delivery to its end: the time a
// wait has lasted is counted from the event's start, and what the wait
// showed goes with the event's end.
class BusyEvent {
 public:
  explicit BusyEvent(bool painting);
  ~BusyEvent();
  BusyEvent(const BusyEvent&) = delete;
  BusyEvent& operator=(const BusyEvent&) = delete;

 private:
  bool painting_;
  bool counted_ = false;
  bool begins_ = false;  // an action of its own
};
