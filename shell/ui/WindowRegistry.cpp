/*
 * Keeps one map from component name to the functions that create and probe its window, filled by
 * registration and read by lookup.
 */
#include "shell/ui/WindowRegistry.h"

#include <map>

namespace {
std::map<QString, TWindowKind>& Table() {
  static std::map<QString, TWindowKind> table;
  return table;
}
}  // namespace

void RegisterWindow(const QString& item, std::function<QWidget*()> create,
                    std::function<bool()> isOpen) {
  // A second registration under the same name replaces the first.
  Table()[item] = {std::move(create), std::move(isOpen)};
}

const TWindowKind* FindWindowKind(const QString& item) {
  auto it = Table().find(item);
  return it == Table().end() ? nullptr : &it->second;
}

QStringList RegisteredWindowItems() {
  QStringList items;
  for (const auto& [item, kind] : Table()) items << item;
  return items;
}

void ClearWindowRegistry() { Table().clear(); }
