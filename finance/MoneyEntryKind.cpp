/*
 * Holds the descriptors of receipts and payments, each a constant built on the first call and
 * returned by reference, so callers may keep its address.
 */
#include "finance/MoneyEntryKind.h"

const MoneyEntryKind& ReceiptKind() {
  // Saved entries carry this first text in bz, and changing it here leaves their rows with the old
  // one.
  static const MoneyEntryKind kind{
      QStringLiteral("应收款"),
      PartyKind::Customer,
      QStringLiteral("客户"),
      QStringLiteral("新增收入"),
      QStringLiteral("收入金额"),
      QStringLiteral("登记日期"),
      QStringLiteral("收入金额不能为空！"),
      QStringLiteral("收入管理"),
      QStringLiteral("出库单号"),
      QStringLiteral("收款金额"),
      QStringLiteral("删除收入"),
      QStringLiteral("stpt.rmf"),
  };
  return kind;
}

const MoneyEntryKind& PaymentKind() {
  static const MoneyEntryKind kind{
      QStringLiteral("应付款"),
      PartyKind::Supplier,
      QStringLiteral("供应商"),
      QStringLiteral("新增支出"),
      QStringLiteral("支出金额"),
      QStringLiteral("日期"),
      QStringLiteral("支出金额不能为空！"),
      QStringLiteral("支出管理"),
      QStringLiteral("入库单号"),
      QStringLiteral("付款金额"),
      QStringLiteral("删除支出"),
      QStringLiteral("stptf.rmf"),
  };
  return kind;
}
