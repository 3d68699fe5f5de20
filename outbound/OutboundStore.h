// The outbound note's part of the family save (stock down, the order lines'
// delivered and outstanding quantities, the order's shipped amount, the
// profit, the kept returned figures) and the source pick from a sales order.
// Windows call it; tests call it directly.
#pragma once

#include <QString>
#include <optional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"
#include "platform/reportcore/ReportServices.h"

class TGlobal;

// The save rules of the outbound descriptor.
DocSaveRules OutboundSaveRules();

class OutboundStore {
 public:
  OutboundStore(Connection& conn, const TGlobal& settings);

  // The family save on the outbound note (DocSave::Save).
  bool Save(const DocHeader& header, const QString& operatorName, PrintContext& printed);

  // The source pick: the order lines a picker hands back (its ticked rows)
  // replace the scratch lines under number, each with its outstanding
  // quantity; the order is the one the lines belong to. Returns the order's
  // header as the note's fields, or nothing (and changes nothing) when the
  // picker had no line.
  std::optional<DocHeader> TakeOrderLines(Query& orderLines, const QString& number);

 private:
  Connection& conn_;
  const TGlobal& settings_;
};
