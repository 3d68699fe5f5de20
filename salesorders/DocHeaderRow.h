// A stored document header read into the fields an editor holds.
#pragma once

#include "salesorders/DocEditKind.h"
#include "salesorders/DocHeader.h"

class Query;

// The current row of a header query as editor fields (date as "yyyy-MM-dd").
DocHeader DocHeaderFromRow(const Query& row, const DocEditKind& kind);
