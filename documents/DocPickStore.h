// The document pickers' lines: the lines of one stored document shown with
// every line ticked, the ticks changed together, and what a caller is handed.
#pragma once

#include <QString>

#include "documents/DocEditKind.h"
#include "platform/db/Query.h"

// Ticks every stored line of the document (a write only where one is not
// ticked) and opens lines on them, in entry order, on the first row ("" shows
// none).
void ShowPickLines(Query& lines, const DocEditKind& doc, const QString& number);
// Every shown line's tick := on, in one statement; back to the first row.
void TickShownLines(Query& lines, bool on);
