#include "documents/DocDelete.h"

#include "platform/db/Connection.h"

void DeleteDocument(Connection& conn, const DocDeletion& deletion, const QString& number) {
  Transaction t(conn);
  if (deletion.before) deletion.before(conn, number);
  for (const KeyedTable& k : deletion.tables)
    conn.Execute(QStringLiteral("delete from %1 where %2= :%2").arg(k.table, k.column),
                 {{k.column, number}});
  t.Commit();
}

void DeleteDocuments(Connection& conn, const DocDeletion& deletion, const QStringList& numbers) {
  for (const QString& number : numbers) DeleteDocument(conn, deletion, number);
}
