// Window sizes that fit the screen the program runs on (1366x768 included).
#pragma once

#include <QSize>

class QWidget;

// Resizes a top-level window to the size it wants, or smaller so that it and
// its frame fit the screen's free area.
void ResizeWithinScreen(QWidget* window, const QSize& wanted);
