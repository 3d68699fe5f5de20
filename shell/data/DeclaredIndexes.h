// The indexes a floor above declares beside the reads they serve (a summary's
// covering index, the document headers' party index). Each floor registers its
// own before a database is made, checked or brought up to date, as it
// registers its templates; the schema builds and checks them with its own.
#pragma once

#include <QString>
#include <vector>

struct DeclaredIndex {
  QString table;
  QString name;
  QString columns;  // "khbh,khmc,drq,sl,je"
  // Read by its distinct leading columns, skipping their repeats, which SQLite
  // does only with the index's statistics (gathered at start).
  bool readDistinct = false;
  // A partial index: only the rows this condition holds for ("sfxz<>0"), so
  // a statement with the same term finds those few without visiting the rest.
  QString where;
};

// Registers an index; one registered again under its name replaces it.
void RegisterIndex(const DeclaredIndex& index);
// Every registered index in the order registered. Throws a DbError when no
// floor has registered any: a file made or checked then would lack them.
const std::vector<DeclaredIndex>& DeclaredIndexes();
