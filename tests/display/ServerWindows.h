// The program's windows as the X server stacks them, and a close asked of
// one as a window manager asks it, through X connections of the test's own
// (so they can be used while the program's UI thread is blocked).
#pragma once

#include <QRect>

// A client window's place in the screen's stacking, bottom first: the place
// of the window it lies in there (a window manager's frame, or itself on a
// bare screen); -1 when it is not on the screen.
int StackPlace(unsigned long window);

// Where a window lies on the screen (its inside, without a frame); empty
// when it is not on the screen.
QRect ScreenRect(unsigned long window);

// Asks a window to close as a window manager does when its close button is
// clicked (WM_DELETE_WINDOW).
void CloseAsTheWindowManagerDoes(unsigned long window);
