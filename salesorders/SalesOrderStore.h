// The sales order's part of the family save (delivered and outstanding
// quantities from the outbound lines, paid and unpaid amounts from the money
// entries, the shipped amount, the kept batch tick) and what loading a stored
// order adds (the first money entry as the editor's deposit). Windows call
// it; tests call it directly.
#pragma once

#include <QString>
#include <optional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"
#include "platform/reportcore/ReportServices.h"

class TGlobal;

// The save rules of the sales-order descriptor.
DocSaveRules SalesOrderSaveRules();

class SalesOrderStore {
 public:
  SalesOrderStore(Connection& conn, const TGlobal& settings);

  // The family save on the sales order (DocSave::Save): false without lines,
  // a Refusal for a missing or unreadable value, one transaction. A re-save
  // keeps the order's tick sfxz and recomputes its shipped amount fhje.
  bool Save(const DocHeader& header, const QString& operatorName, PrintContext& printed);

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
