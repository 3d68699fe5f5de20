// A value set on a list's current row and not stored yet (a tick) is stored
// before an action reads the list's rows.
#pragma once

class Query;

// Stores the current row's pending edit. When the write fails the row keeps
// what is stored, the user is told, and the result is false: the action that
// needed the tick stops rather than run without it.
bool PostPendingEdit(Query& list);
