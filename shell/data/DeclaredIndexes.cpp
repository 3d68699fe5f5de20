#include "shell/data/DeclaredIndexes.h"

#include <algorithm>

#include "platform/db/Connection.h"

namespace {

std::vector<DeclaredIndex>& Registry() {
  static std::vector<DeclaredIndex> indexes;
  return indexes;
}

}  // namespace

void RegisterIndex(const DeclaredIndex& index) {
  std::vector<DeclaredIndex>& indexes = Registry();
  const auto same = std::find_if(indexes.begin(), indexes.end(), [&](const DeclaredIndex& i) {
    return i.name.compare(index.name, Qt::CaseInsensitive) == 0;
  });
  if (same != indexes.end())
    *same = index;
  else
    indexes.push_back(index);
}

const std::vector<DeclaredIndex>& DeclaredIndexes() {
  if (Registry().empty())
    throw DbError(QStringLiteral("no floor has registered the indexes its reads need"));
  return Registry();
}
