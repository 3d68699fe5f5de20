/*
 * Shows a std::exception thrown by the body in an error box; other exception types pass through.
 */
#include "masterdata/Guarded.h"

#include <exception>

#include "platform/ui/Dialogs.h"

void Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ShowBox(QString::fromStdString(e.what()), AppTitle(), Dialogs::Icon::Error);
  }
}
