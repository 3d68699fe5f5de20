// Deleting stored documents as their kind's descriptor says: each document
// in one transaction, so a failure leaves it whole.
#pragma once

#include <QString>
#include <QStringList>

#include "salesorders/DocFamilyKinds.h"

// Deletes one document: the hook first, then the rows of every keyed table.
void DeleteDocument(Connection& conn, const DocDeletion& deletion, const QString& number);
// Deletes several, each in its own transaction, in order; a failure stops
// there with the documents before it deleted and the failing one whole.
void DeleteDocuments(Connection& conn, const DocDeletion& deletion, const QStringList& numbers);
