/*
 * Turns exceptions into boxes and a false result; ShowingRefusals catches refusals alone, so other
 * errors travel on to an enclosing Guarded, if any.
 */
#include "platform/ui/Guarded.h"

#include <exception>

#include "platform/ui/Dialogs.h"

bool Guarded(const std::function<void()>& body) {
  // Declared outside the try, so it still lives while a box below is shown.
  const UserAction action;
  try {
    body();
    return true;
  } catch (const Refusal& r) {
    ShowMessage(r.message());
  } catch (const std::exception& e) {
    ShowError(e);
  }
  return false;
}

void ShowError(const std::exception& e) {
  // Another program's lock is no fault of the program: said as a refusal is.
  if (const auto* db = dynamic_cast<const DbError*>(&e); db && db->Locked())
    return ShowMessage(db->Shown());
  ShowBox(ShownText(e), AppTitle(), Dialogs::Icon::Error);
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
