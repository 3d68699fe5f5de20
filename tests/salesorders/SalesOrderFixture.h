// A program folder with goods, a customer and helpers to put sales-order
// lines into the scratch table and read stored rows back.
#pragma once

#include "documents/DocHeader.h"
#include "support/ProgramFixture.h"

class SalesOrderFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  // A goods item with its purchase and sales price.
  void AddGoods(const QString& code, const QString& name, double jhdj, double xsdj);
  // A scratch line of the order under number.
  qint64 AddScratch(const QString& number, const QString& code, double qty, double price,
                    const QString& status = QString());
  // A header as the editor's fields hold it for a new order.
  DocHeader Header(const QString& number = QStringLiteral("DD2401150001")) const;
  // One value of a stored row.
  QVariant At(const QString& sql, const Params& params = {}) { return Scalar(sql, params); }
};
