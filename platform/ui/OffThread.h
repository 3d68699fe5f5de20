// Long work on a thread of its own while the UI thread keeps serving the
// windows: the window over the run is exposed, painted and shows the run's
// stages and steps throughout, where a run on the UI thread leaves it black
// (a desktop puts a window shown just before the run on screen only once the
// event loop turns).
#pragma once

#include <functional>

#include "platform/db/Progress.h"

// Whether the UI thread's timers fire while the run lasts: a busy bar's
// animation needs them; at the start the login's timer must wait, since it
// would open a window that uses the database the run is using.
enum class TimersDuringRun { Fire, Wait };

// Runs work on a thread of its own and returns once it has ended, rethrowing
// what it threw. Meanwhile the UI thread serves its windows without user
// input, and shown is told there, in order, every stage, start and finish the
// work's sink is told, and its steps at most every ProgressBarSink::kRepaintMs,
// all of it before this returns. Timers held back fire after the run. The
// caller hands the work nothing the UI thread uses meanwhile: the program's
// connection, say, is used by one of the two threads at a time.
void RunOffThread(const std::function<void(ProgressSink&)>& work, ProgressSink& shown,
                  TimersDuringRun timers);
