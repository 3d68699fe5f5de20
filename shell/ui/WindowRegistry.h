// Which business window each menu item (or panel button without a menu
// item) opens. The program fills it at start, one line per window, so the
// main window knows no business window's header.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct TWindowKind {
  // Creates the window, or gives nullptr when it stays as it is.
  std::function<QWidget*()> create;
  // True while a window of this kind is open.
  std::function<bool()> isOpen;
};

// Registers a window for a component name ("s_ddgl", "spSkinButton11").
void RegisterWindow(const QString& item, std::function<QWidget*()> create,
                    std::function<bool()> isOpen = {});
// The registered window of an item, or nullptr when it has none yet.
const TWindowKind* FindWindowKind(const QString& item);
// Every item a window is registered for.
QStringList RegisteredWindowItems();
void ClearWindowRegistry();

// A business window class T derived from TMdiChild<T>: created with no owner
// when its slot is empty.
template <class T>
void RegisterMdiWindow(const QString& item) {
  RegisterWindow(
      item, []() -> QWidget* { return T::Instance() ? nullptr : new T(); },
      [] { return T::Instance() != nullptr; });
}
