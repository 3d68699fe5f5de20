// The row of buttons under a dialog's fields: the buttons right-aligned, in order.
#pragma once

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

QHBoxLayout* RightAlignedButtons(std::initializer_list<QPushButton*> buttons);
