// A program folder with goods A and B in stock (10 each), a customer and a
// stored sales order O of A 5 @ 10 and B 8 @ 4; helpers for outbound
// scratch lines and stored values.
#pragma once

#include <tuple>
#include <vector>

#include "documents/DocHeader.h"
#include "support/ProgramFixture.h"

class OutboundFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  // A stored order header with one line per (goods, quantity, price).
  void AddOrder(const QString& number,
                const std::vector<std::tuple<QString, double, double>>& lines);
  // An outbound scratch line; source is its ddbh.
  qint64 AddScratch(const QString& number, const QString& code, double qty, double price,
                    const QString& source = QStringLiteral("O"));
  // The header of note number as the editor's fields hold it.
  DocHeader Header(const QString& number = QStringLiteral("CK2401150001"),
                   const QString& source = QStringLiteral("O")) const;
  // Saves the scratch lines as the editor does (no refusal expected).
  void Save(const DocHeader& header);
  // Loads a stored note into the scratch table as the editor's load does.
  void Load(const QString& number);
  double Stock(const QString& code);
  QVariant At(const QString& sql, const Params& params = {}) { return Scalar(sql, params); }
};
