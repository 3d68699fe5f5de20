#include "platform/ui/Guarded.h"

#include <exception>

#include "platform/ui/Dialogs.h"

void Guarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const Refusal& r) {
    ShowMessage(r.message());
  } catch (const std::exception& e) {
    ShowBox(QString::fromStdString(e.what()), AppTitle(), Dialogs::Icon::Error);
  }
}

bool ShowingRefusals(const std::function<void()>& body) {
  try {
    body();
  } catch (const Refusal& r) {
    ShowMessage(r.message());
    return false;
  }
  return true;
}
