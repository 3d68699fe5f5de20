/*
 * Ticks one document's stored lines before showing them, and changes the shown ticks together
 * afterwards, both through the sfxz column.
 */
#include "documents/DocPickStore.h"

#include "documents/DocListStore.h"
#include "documents/ScratchLines.h"

namespace {
const char* const kTickAllSql = "update {lines} set sfxz= :t0 where {no}= :{no}";
// With "is not" a line whose tick is null counts as unticked, where "<>" would pass it over.
const char* const kAnyUntickedSql =
    "select 1 from {lines} where {no}= :{no} and sfxz is not :t0 limit 1";
}  // namespace

void ShowPickLines(Query& lines, const DocEditKind& doc, const QString& number) {
  Connection* conn = lines.GetConnection();
  conn->ExecuteWhereAny(KindSql(doc, kAnyUntickedSql), KindSql(doc, kTickAllSql),
                        {{QStringLiteral("t0"), true}, {doc.numberColumn, number}});
  OpenDocLines(lines, doc.lineTable, doc.numberColumn, number);
}

void TickShownLines(Query& lines, bool on) {
  if (!lines.Active()) return;
  const ActionNamed ticking(Undone::Tick);
  lines.SetAllRows(QStringLiteral("sfxz"), on);
  lines.First();
}
