#include "documents/DocPickStore.h"

#include "documents/DocListStore.h"
#include "documents/ScratchLines.h"

namespace {
const char* const kTickAllSql = "update {lines} set sfxz= :t0 where {no}= :{no}";
}

void ShowPickLines(Query& lines, const DocEditKind& doc, const QString& number) {
  Connection* conn = lines.GetConnection();
  conn->Execute(KindSql(doc, kTickAllSql),
                {{QStringLiteral("t0"), true}, {doc.numberColumn, number}});
  OpenDocLines(lines, doc.lineTable, doc.numberColumn, number);
}

void TickShownLines(Query& lines, bool on) {
  if (!lines.Active()) return;
  const ActionNamed ticking(Undone::Tick);
  lines.SetAllRows(QStringLiteral("sfxz"), on);
  lines.First();
}
