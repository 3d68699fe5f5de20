#include "finance/StatementDirection.h"

const StatementDirection& ReceivableDirection() {
  static const StatementDirection direction{
      &ReceiptKind(),
      QStringLiteral("dd_ckhzb"),
      QStringLiteral("dd_ckhzbth"),
      QStringLiteral("dd_ckmxb"),
      QStringLiteral("dd_ckmxbth"),
      QStringLiteral("xsdh"),
      QStringLiteral("客户付款"),
      QStringLiteral("客户付款."),
      QStringLiteral("dd_khmcb"),
      QStringLiteral("khbh"),
      QStringLiteral("khmc"),
  };
  return direction;
}

const StatementDirection& PayableDirection() {
  static const StatementDirection direction{
      &PaymentKind(),
      QStringLiteral("dd_rkhzb"),
      QStringLiteral("dd_rkhzbth"),
      QStringLiteral("dd_rkmxb"),
      QStringLiteral("dd_rkmxbth"),
      QStringLiteral("ddbh"),
      QStringLiteral("购货付款"),
      QStringLiteral("购货付款."),
      QStringLiteral("dd_gysmcb"),
      QStringLiteral("gysbh"),
      QStringLiteral("gysmc"),
  };
  return direction;
}
