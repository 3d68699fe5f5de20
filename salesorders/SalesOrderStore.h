// The sales order's writes and reads outside its editor: the save (lines,
// header, delivered and paid figures, last prices) and loading a stored order
// into the scratch lines. Windows call it; tests call it directly.
#pragma once

#include <QString>
#include <optional>

#include "platform/db/Connection.h"
#include "salesorders/DocEditKind.h"
#include "salesorders/DocHeader.h"

class TGlobal;

class SalesOrderStore {
 public:
  SalesOrderStore(Connection& conn, const TGlobal& settings);

  // Saves the order in the scratch table under header.number. False without
  // lines (silently) or when a value is missing or unreadable (one message);
  // every value is checked before the first write, and the writes run in one
  // transaction, so a failure leaves the stored order as it was. A re-save
  // keeps the order's tick sfxz and recomputes its shipped amount fhje from
  // the outbound notes.
  bool Save(const DocHeader& header);

  // Empties the scratch table and copies the stored lines of the order into it.
  void LoadLines(const QString& number);
  // The stored header of the order as editor fields (empty fields when none).
  DocHeader StoredHeader(const QString& number);
  // The first money entry's amount of the order (the editor's deposit field).
  std::optional<double> FirstDeposit(const QString& number);

 private:
  Connection& conn_;
  const TGlobal& settings_;
};
