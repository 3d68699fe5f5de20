// The batch windows' writes on the ticked documents of one kind: ticks, the
// status change, and page groups with the print buffers of a batch print.
// Windows call it; tests call it directly.
#pragma once

#include <QDate>
#include <QStringList>

#include "documents/DocEditKind.h"
#include "platform/db/Progress.h"
#include "platform/db/Query.h"

class TGlobal;

// Registers the index of the kind's ticked headers by date (the rows with a
// tick alone) with the schema: clearing a period's ticks finds the few ticked
// among years of headers. Every kind with a batch window registers it.
void RegisterTickedHeadersIndex(const DocEditKind& doc);

class DocBatchStore {
 public:
  DocBatchStore(const DocEditKind& doc, Connection& conn, const TGlobal& settings);

  // Clears the tick of every header dated in the range, listed or not (a
  // write only where one is ticked).
  void ClearTicks(const QDate& from, const QDate& to);
  // Every listed row's tick := on, in one statement; the list is read again
  // and its cursor is on the first row. progress counts the rows ticked.
  void TickListed(Query& list, bool on, ProgressSink& progress = NoProgress());
  // The numbers of the ticked listed rows, in list order; the rows of a list
  // not read yet are asked of the database, never read into it.
  QStringList Ticked(const Query& list) const;
  // Whether a listed row is ticked, read or not: the first one ends the look.
  bool AnyTicked(const Query& list) const;
  // Each ticked listed document gets the status on its header and on its
  // stored lines, a few hundred documents to a statement, in one transaction;
  // the rows the list has read show it, and the cursor goes to the first row.
  // The scratch lines keep theirs. progress names two stages: the ticked
  // rows looked for, then the documents changed; a sink that throws ends the
  // change with nothing changed.
  void ChangeStatus(Query& list, const QString& status, ProgressSink& progress = NoProgress());

  // Page-group keys on the stored lines and headers of the documents, then
  // the print buffers filled with them, in order: one tb_khb row per page
  // group with the whole document's totals, one tb_mxb row per line with ixh
  // counted over the document. Sets no print context. A Refusal when the
  // lines per group are no whole number (nothing written). progress steps
  // once per document in each of the three passes (the lines' count, the
  // page groups, the buffers); a sink that throws leaves nothing written.
  void PreparePrint(const QStringList& numbers, ProgressSink& progress = NoProgress());
  // The template the settings choose ("" for none: no preview).
  QString TemplateFile() const;

 private:
  const DocEditKind& doc_;
  Connection& conn_;
  const TGlobal& settings_;
};
