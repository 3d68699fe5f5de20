// Refusals and the handlers' guard. A store that will not do what it was
// asked throws a Refusal carrying the message text; the window's guard shows
// it as a plain message box, and so another program's lock (DbError::Shown:
// what was not done, in the program's words). Any other error that escapes a
// handler is shown in an error box, as the platform showed an exception that
// left a handler. A guarded handler is one user action (UserAction): it waits
// for another program once.
#pragma once

#include <QAbstractButton>
#include <exception>
#include <functional>

#include "platform/db/Connection.h"
#include "platform/db/Refusal.h"

// True when body ended without an error (one shown here gives false).
bool Guarded(const std::function<void()>& body);

// Shows an error that left a handler as the guard does.
void ShowError(const std::exception& e);

// A click on button runs the window's handler under the guard (no button, no connection).
template <typename Window, typename Owner>
void ConnectGuarded(QAbstractButton* button, Window* window, void (Owner::*handler)()) {
  if (!button) return;
  QObject::connect(button, &QAbstractButton::clicked, window,
                   [window, handler] { Guarded([&] { (window->*handler)(); }); });
}

// Runs body; a refusal it throws is shown as a plain message box and gives
// false. Other errors pass on.
bool ShowingRefusals(const std::function<void()>& body);
