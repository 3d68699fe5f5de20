#include "platform/ui/WaitCursor.h"

#include <QGuiApplication>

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
