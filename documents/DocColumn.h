// One column of a list, picker or batch grid, as the kinds' tables give it.
#pragma once

#include <QString>

struct DocColumn {
  QString field;
  QString title;
  int width = 80;
  bool tick = false;  // the tick sfxz, toggled by the operator and posted at once
};

// Short makers for the kinds' column tables.
namespace columns {
inline DocColumn C(const char* field, const char* title, int width = 80) {
  return {QString::fromLatin1(field), QString::fromUtf8(title), width};
}
// The tick column of batch windows and pickers.
inline DocColumn Tick() { return {QStringLiteral("sfxz"), QStringLiteral("选择"), 40, true}; }
}  // namespace columns
