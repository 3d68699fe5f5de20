// The purchase order's part of the family save (received and outstanding
// quantities from the inbound lines, paid and unpaid amounts from the money
// entries) and the editor's source pick "直接选择销售订单", which takes an
// order's lines as the order list's "订单转入采购单" does. Windows call it;
// tests call it directly.
#pragma once

#include <QString>
#include <optional>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"
#include "platform/reportcore/ReportServices.h"

class Query;
class TGlobal;

// The save rules of the purchase-order descriptor.
DocSaveRules PurchaseOrderSaveRules();

class PurchaseOrderStore {
 public:
  PurchaseOrderStore(Connection& conn, const TGlobal& settings);

  // The family save on the purchase order (DocSave::Save): false without
  // lines, a Refusal for a missing or unreadable value, one transaction.
  bool Save(const DocHeader& header, const QString& operatorName, PrintContext& printed);

  // The source pick: the ticked rows (sfxz) of the order lines a picker
  // hands back replace the scratch lines under cgdh. Returns the order's
  // header as the purchase order's fields, or nothing (and changes nothing)
  // when the picker had no line.
  std::optional<DocHeader> TakeOrderLines(Query& orderLines, const QString& cgdh);

 private:
  Connection& conn_;
  const TGlobal& settings_;
};
