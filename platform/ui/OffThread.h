// Long work on a thread of its own while the UI thread keeps its event loop:
// the windows repaint, and what the work reports reaches a sink on the UI
// thread, which may show it in a window.
#pragma once

#include <functional>

#include "platform/db/Progress.h"

// Runs work on a thread of its own and returns once it has ended, rethrowing
// what it threw. Meanwhile the UI thread runs its event loop and shown is
// told there, in order, every stage, start and finish the work's sink is told,
// and its steps at most every ProgressBarSink::kRepaintMs. The caller keeps
// the user from starting anything else (a modal window) and hands the work
// nothing the UI thread uses meanwhile: the program's connection, say, is
// used by one of the two threads at a time.
void RunOffThread(const std::function<void(ProgressSink&)>& work, ProgressSink& shown);
