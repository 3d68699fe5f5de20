/*
 * Deletes a document by running the descriptor's hook, taking back the stock its save moved,
 * removing the rows table by table and then relinking its sources. The batch form repeats this
 * inside one outer transaction, and RefuseWhenNamed makes a hook that stops the delete by
 * throwing.
 */
#include "documents/DocDelete.h"

#include "documents/DocSave.h"
#include "platform/db/Connection.h"
#include "platform/db/Refusal.h"

namespace {
const char* const kNamedSql = "select count(*) as expr1001 from %1 where %2= :%2";
}

std::function<void(Connection&, const QString&)> RefuseWhenNamed(const QString& table,
                                                                 const QString& column,
                                                                 const QString& message) {
  // Captured by value, because the hook runs after this call has returned and its arguments may be
  // gone.
  return [=](Connection& conn, const QString& number) {
    if (conn.Scalar(QString::fromUtf8(kNamedSql).arg(table, column), {{column, number}}).toInt() !=
        0)
      throw Refusal(message);
  };
}

void DeleteDocument(Connection& conn, const DocDeletion& deletion, const QString& number) {
  const ActionNamed deleting(Undone::Delete);
  Transaction t(conn);
  if (deletion.before) deletion.before(conn, number);
  DocLinks links;
  if (deletion.undoes) {
    // The links must be read while the document's rows still exist; RelinkDocument uses them once
    // the deletes are done.
    links = StoredLinks(conn, *deletion.undoes, number);
    TakeBackStock(conn, *deletion.undoes, number);
  }
  for (const KeyedTable& k : deletion.tables)
    conn.Execute(QStringLiteral("delete from %1 where %2= :%2").arg(k.table, k.column),
                 {{k.column, number}});
  if (deletion.undoes) RelinkDocument(conn, *deletion.undoes, links);
  t.Commit();
}

void DeleteDocuments(Connection& conn, const DocDeletion& deletion, const QStringList& numbers,
                     ProgressSink& progress) {
  const ActionNamed deleting(Undone::Delete);
  progress.Start(static_cast<int>(numbers.size()));
  Transaction t(conn);
  for (int i = 0; i < numbers.size(); ++i) {
    DeleteDocument(conn, deletion, numbers[i]);
    // A throw here leaves before the outer Commit, which also undoes the documents this loop has
    // already deleted.
    progress.Step(i + 1);
  }
  t.Commit();
  progress.Finish();
}
