// A long run on a thread of its own while the UI thread keeps serving its
// windows: the window over the run is exposed, painted and shows the run's
// steps throughout, where a run on the UI thread leaves it black (on a
// desktop a window shown just before the run is put on screen only once the
// event loop turns). The user's input waits until the run ends, and so do
// the timers unless asked for (a timer of a window below, the login's, must
// not start anything while the run uses the database).
#pragma once

#include <functional>

class ProgressSink;

// Runs work on a worker thread and returns when it has ended. What work tells
// its sink is told to shown on this thread, in order, all of it before this
// returns. An exception of work is thrown again here. work must not touch a
// window, nor anything this thread uses meanwhile.
void RunBesideEventLoop(const std::function<void(ProgressSink&)>& work, ProgressSink& shown,
                        bool timers = false);
