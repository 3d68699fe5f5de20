/*
 * Keeps the registered indexes in one shared list, which is handed out by reference and refused
 * while empty.
 */
#include "shell/data/DeclaredIndexes.h"

#include "platform/db/Connection.h"
#include "shell/data/NamedRegistry.h"

namespace {

std::vector<DeclaredIndex>& Registry() {
  // Built on first use, so registration does not depend on static initialisation order.
  static std::vector<DeclaredIndex> indexes;
  return indexes;
}

}  // namespace

void RegisterIndex(const DeclaredIndex& index) { RegisterByName(Registry(), index); }

const std::vector<DeclaredIndex>& DeclaredIndexes() {
  if (Registry().empty())
    throw DbError(QStringLiteral("no floor has registered the indexes its reads need"));
  return Registry();
}
