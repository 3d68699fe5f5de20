/*
 * Runs each parser inside ShowingRefusals and hands that call's result back to the caller.
 */
#include "shell/common/ui/TypedInputBox.h"

#include "platform/ui/Guarded.h"

bool ParseDate(const QString& text, QDate& date) {
  return ShowingRefusals([&] { date = RequireDate(text); });
}

bool ParseNumber(const QString& text, double& value) {
  return ShowingRefusals([&] { value = RequireNumber(text); });
}
