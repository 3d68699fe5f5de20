// What the editor descriptors of the document kinds share, to build them from:
// the line grid around the kind's own columns and the captions naming its party.
#pragma once

#include <QString>
#include <vector>

#include "documents/DocEditKind.h"

// The editor's line grid: the goods (code, name, model, unit), then the
// quantity, price and amount the operator types, the kind's own columns, the
// remark and what follows it (the source's number).
struct EditorGrid {
  QString quantityTitle = QStringLiteral("数量");
  std::vector<GridColumn> figures{};
  int remarkWidth = 170;
  std::vector<GridColumn> last{};
};
// Over the kind's quantity and amount columns.
std::vector<GridColumn> EditorLineColumns(const DocEditKind& kind, const EditorGrid& grid = {});

// A kind whose documents are made from a source document: Edit9 holds the
// source's number (column on the lines and the header), and "重填" keeps the
// party the source gave and shows the lines again.
void SetSourceNumber(DocEditKind& kind, const QString& column);

// The party the kind's documents are written to and the captions naming it:
// its code and name, "先添加…" and the messages of the empty code and name.
void SetParty(DocEditKind& kind, PartyKind party);
