// A program folder with suppliers, goods with stock rows and helpers to put
// purchase orders, inbound scratch lines and stored inbound notes in place.
#pragma once

#include "documents/DocHeader.h"
#include "support/ProgramFixture.h"

class InboundFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  // A goods item with its purchase price and, when stocked, a stock row of kcsl.
  void AddGoods(const QString& code, const QString& name, double jhdj, bool stocked = true,
                double kcsl = 10);
  // A purchase order of supplier 20001 dated today, with one line per (goods,
  // ordered, price, received).
  struct OrderLine {
    QString code;
    double ordered, price, received;
  };
  void AddPurchaseOrder(const QString& number, const std::vector<OrderLine>& lines,
                        const QString& contract = QStringLiteral("HT-CG"));
  // A scratch line of the note under number, naming the purchase order.
  qint64 AddScratch(const QString& number, const QString& order, const QString& code, double qty,
                    double price, const QString& remark = QString());
  // A header as the editor's fields hold it for a note of supplier 20001.
  DocHeader Header(const QString& number, const QString& order = QString()) const;

  double Stock(const QString& code);
  // yjsl and wjsl of the purchase order's line of the goods.
  std::pair<double, double> Progress(const QString& order, const QString& code);
};
