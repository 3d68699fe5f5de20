// One column of a list, picker or batch grid, as the kinds' tables give it.
#pragma once

#include <QString>

struct DocColumn {
  QString field;
  QString title;
  int width = 80;
  bool tick = false;  // the tick sfxz, toggled by the operator and posted at once
};
