// A stored document header read into the fields an editor holds.
#pragma once

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"

class Query;

// The current row of a header query as editor fields (date as "yyyy-MM-dd").
DocHeader DocHeaderFromRow(const Query& row, const DocEditKind& kind);
// The stored header of a document as editor fields; only the number when
// no header has it.
DocHeader ReadStoredHeader(Connection& conn, const DocEditKind& kind, const QString& number);
