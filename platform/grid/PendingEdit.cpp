/*
 * Posts the list's current row unless it is merely being browsed, and turns a failed write into a
 * message and a false result.
 */
#include "platform/grid/PendingEdit.h"

#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

bool PostPendingEdit(Query& list) {
  if (list.GetState() == Query::State::Browse) return true;
  const ActionNamed ticking(Undone::Tick);
  try {
    list.Post();
    return true;
  } catch (const std::exception& e) {
    // Cancelled before the message opens, so the row is no longer being edited while the user
    // reads it.
    list.Cancel();
    ShowMessage(ShownText(e));
    return false;
  }
}
