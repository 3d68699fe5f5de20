#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/PaintBreak.h"

namespace {

// Waits and pauses are numbered in the order they begin, so a pause hides
// the waits begun before it and none begun while it lasts. A wait for
// another program ends only when the event loop runs again, so they need not
// end in the order they began.
std::uint64_t lastBegun = 0;
std::vector<std::uint64_t> waits;   // those alive
std::vector<std::uint64_t> pauses;  // those alive
bool shown = false;
int timesShown = 0;

void Forget(std::vector<std::uint64_t>& alive, std::uint64_t begun) {
  alive.erase(std::find(alive.begin(), alive.end(), begun));
}

// Puts the cursor in line with the guards: the hourglass while a wait runs
// that no box or dialog begun after it pauses.
void Update() {
  const auto latest = [](const std::vector<std::uint64_t>& alive) {
    return alive.empty() ? 0 : *std::max_element(alive.begin(), alive.end());
  };
  const bool wanted = latest(waits) > latest(pauses) && qGuiApp;
  if (wanted == shown) return;
  if (wanted) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++timesShown;
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
  shown = wanted;
}

}  // namespace

WaitCursor::WaitCursor() : begun_(++lastBegun) {
  waits.push_back(begun_);
  Update();
}

WaitCursor::~WaitCursor() {
  Forget(waits, begun_);
  Update();
}

WaitCursor::Paused::Paused() : begun_(++lastBegun) {
  pauses.push_back(begun_);
  Update();
}

WaitCursor::Paused::~Paused() {
  Forget(pauses, begun_);
  Update();
}

bool WaitCursor::Shown() { return shown; }

int WaitCursor::TimesShown() { return timesShown; }

void ShowWaitsForOtherPrograms() {
  Connection::OnWaitForOthers = [] {
    // Not a static object: none may outlive the application at exit.
    static WaitCursor* wait = nullptr;
    if (wait || !qGuiApp || QThread::currentThread() != qGuiApp->thread()) return;
    wait = new WaitCursor;
    // Not within a paint break the wait gives the windows: after the action.
    PaintBreak::Post(qGuiApp, [] { delete std::exchange(wait, nullptr); });
  };
}
