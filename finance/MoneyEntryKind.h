// The two kinds of money entry, receipts and payments, as data: what the
// entry dialogs, the register's tabs, the store and the vouchers of one
// direction differ in. Each is part of its direction's descriptor
// (StatementDirection.h), where both are defined.
#pragma once

#include <QString>

#include "masterdata/PartyKind.h"

struct MoneyEntryKind {
  QString bz;         // the direction stored in dd_hkb.bz: "应收款" or "应付款"
  PartyKind party;    // whose codes the entry's party columns hold
  QString partyWord;  // "客户" / "供应商": the party captions are made from it

  // The entry dialog (TFormxzsr / TFormxzzc).
  QString dialogCaption;  // "新增收入"
  QString amountCaption;  // "收入金额"
  QString dateCaption;    // "登记日期"

  // The register's tab.
  QString tabCaption;           // "收入管理"
  QString sourceCaption;        // "出库单号": the qkdh column's title
  QString amountColumnCaption;  // "收款金额"
  QString deleteCaption;        // "删除收入"

  // The voucher.
  QString voucherTemplate;      // "stpt.rmf"
  QString voucherTitle;         // "收款凭证"
  QString voucherPartyCaption;  // "付款单位": who paid (receipts) or was paid (payments)

  QString PartyGroupCaption() const { return partyWord + QStringLiteral("信息（必填）"); }
  QString CodeCaption() const { return partyWord + QStringLiteral("编号"); }
  QString NameCaption() const { return partyWord + QStringLiteral("名称"); }
  QString FilterCaption() const { return partyWord + QStringLiteral("编号或名称"); }
  QString EmptyCodeMessage() const { return CodeCaption() + QStringLiteral("不能为空！"); }
  QString EmptyAmountMessage() const { return amountCaption + QStringLiteral("不能为空！"); }
};

// Money received from a customer (bz "应收款").
const MoneyEntryKind& ReceiptKind();
// Money paid to a supplier (bz "应付款").
const MoneyEntryKind& PaymentKind();
