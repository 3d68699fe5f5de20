// Deleting stored documents as their kind's descriptor says: each document
// in one transaction, so a failure leaves it whole.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "documents/DocEditKind.h"
#include "platform/db/Connection.h"
#include "platform/db/Progress.h"

// "delete from <table> where <column>= :<column>" with the document's number.
struct KeyedTable {
  QString table;
  QString column;
};

// What deleting one document removes; all of it runs in one transaction.
struct DocDeletion {
  std::vector<KeyedTable> tables;  // in this order
  // Runs first, inside the transaction (stock and source documents taken back).
  std::function<void(Connection&, const QString& number)> before;
  // The kind whose save the delete takes back (nullptr: none): the stock its
  // lines moved, and the linked figures of their sources re-derived once the
  // rows are gone (DocSaveRules stock, relink, relinkSource).
  const DocEditKind* undoes = nullptr;
  bool Offered() const { return !tables.empty(); }
};

// A before hook that refuses (Refusal with the message) to delete a document
// whose number a row of table names in column.
std::function<void(Connection&, const QString& number)> RefuseWhenNamed(const QString& table,
                                                                        const QString& column,
                                                                        const QString& message);

// Deletes one document: the hook first, then the rows of every keyed table.
void DeleteDocument(Connection& conn, const DocDeletion& deletion, const QString& number);
// Deletes several, in order, in one transaction: a failure, or a sink that
// throws (progress steps once a document is deleted), leaves every one stored.
void DeleteDocuments(Connection& conn, const DocDeletion& deletion, const QStringList& numbers,
                     ProgressSink& progress = NoProgress());
