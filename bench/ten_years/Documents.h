// The document kinds the benchmark opens, saves, deletes and converts, with
// their lists and editors.
#pragma once

#include <vector>

#include "documents/DocEditKind.h"
#include "documents/ui/DocWindowKinds.h"

namespace bench {

struct KindCase {
  const char* name;
  const char* listItem;  // the list's menu item
  const char* editor;    // the editor's unit
  const DocEditKind& (*kind)();
  const DocListKind& (*list)();
  const DocEditKind& (*note)() = nullptr;  // a return kind's note kind
  const DocListKind& (*noteList)() = nullptr;
};

// Every kind, the outbound note fifth.
extern const std::vector<KindCase> kKinds;

}  // namespace bench
