// Runs a handler's body and shows an error that escapes it in an error box,
// as the platform showed an exception that left a handler.
#pragma once

#include <functional>

void Guarded(const std::function<void()>& body);
