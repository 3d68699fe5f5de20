// A program folder with goods, a supplier, a stored sales order and helpers
// to put purchase-order lines into the scratch table.
#pragma once

#include "documents/DocHeader.h"
#include "support/ProgramFixture.h"

class PurchaseFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  void AddGoods(const QString& code, double jhdj);
  // A scratch line of the purchase order under number.
  void AddScratch(const QString& number, const QString& code, double qty, double price,
                  const QString& source = QString());
  // A stored inbound line received against a purchase order.
  void AddInbound(const QString& cgdh, const QString& code, double qty);
  // The sales order DD0001 of customer 80001 with lines of goods and quantities,
  // one of each delivered.
  void AddSalesOrder(const std::vector<std::pair<QString, double>>& lines);
  // A header as the editor's fields hold it.
  DocHeader Header(const QString& number = QStringLiteral("CG2401150001")) const;
};
