// Refusals and the handlers' guard. A store that will not do what it was
// asked throws a Refusal carrying the message text; the window's guard shows
// it as a plain message box. Any other error that escapes a handler is shown
// in an error box, as the platform showed an exception that left a handler.
#pragma once

#include <functional>

#include "platform/db/Refusal.h"

void Guarded(const std::function<void()>& body);

// Runs body; a refusal it throws is shown as a plain message box and gives
// false. Other errors pass on.
bool ShowingRefusals(const std::function<void()>& body);
