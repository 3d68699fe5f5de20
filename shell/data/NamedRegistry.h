// The registries the floors above fill at start (indexes, kept sums): an
// entry registered again under its name, in any letter case, replaces the
// one before.
#pragma once

#include <QString>
#include <algorithm>
#include <vector>

template <class Entry>
void RegisterByName(std::vector<Entry>& entries, const Entry& entry) {
  const auto same = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
    return e.name.compare(entry.name, Qt::CaseInsensitive) == 0;
  });
  if (same != entries.end())
    *same = entry;
  else
    entries.push_back(entry);
}
