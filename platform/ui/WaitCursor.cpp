#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <utility>

#include "platform/db/Connection.h"

namespace {

int waits = 0;   // guards alive
int pauses = 0;  // dialogs open in between
bool shown = false;
int timesShown = 0;

// Puts the cursor in line with the guards: the hourglass while a wait runs
// and nobody is asked anything.
void Update() {
  const bool wanted = waits > 0 && pauses == 0 && qGuiApp;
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

WaitCursor::WaitCursor() {
  ++waits;
  Update();
}

WaitCursor::~WaitCursor() {
  --waits;
  Update();
}

WaitCursor::Paused::Paused() {
  ++pauses;
  Update();
}

WaitCursor::Paused::~Paused() {
  --pauses;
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
    QTimer::singleShot(0, qGuiApp, [] { delete std::exchange(wait, nullptr); });
  };
}
