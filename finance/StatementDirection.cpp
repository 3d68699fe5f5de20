/*
 * Supplies the two constant descriptors that let the same register and statement code serve
 * customers and suppliers. Each is built on the first call of its function and then shared by
 * every caller as a const reference. A descriptor points to the MoneyEntryKind built beside it,
 * and ReceiptKind and PaymentKind hand out those same objects, so the money register and the
 * statements work with one bz text per direction.
 */
#include "finance/StatementDirection.h"

const StatementDirection& ReceivableDirection() {
  // Static because the descriptor below keeps its address: a plain local would leave the money
  // pointer dangling after the return. The bz text is data, compared with the stored column, so
  // changing it would hide the existing entries; the captions can change freely.
  static const MoneyEntryKind receipts{
      .bz = QStringLiteral("应收款"),
      .party = PartyKind::Customer,
      .partyWord = QStringLiteral("客户"),
      .dialogCaption = QStringLiteral("新增收入"),
      .amountCaption = QStringLiteral("收入金额"),
      .dateCaption = QStringLiteral("登记日期"),
      .tabCaption = QStringLiteral("收入管理"),
      .sourceCaption = QStringLiteral("出库单号"),
      .amountColumnCaption = QStringLiteral("收款金额"),
      .deleteCaption = QStringLiteral("删除收入"),
      .voucherTemplate = QStringLiteral("stpt.rmf"),
      .voucherTitle = QStringLiteral("收款凭证"),
      .voucherPartyCaption = QStringLiteral("付款单位"),
  };
  // Designated initialisers must keep the order of the struct's declaration, and a text left out
  // is silently empty. The late money marker differs from the normal one only by its final full
  // stop, which keeps the two kinds of money row distinct in spmc.
  static const StatementDirection direction{
      .money = &receipts,
      .headerTable = QStringLiteral("dd_ckhzb"),
      .returnHeaderTable = QStringLiteral("dd_ckhzbth"),
      .lineTable = QStringLiteral("dd_ckmxb"),
      .returnLineTable = QStringLiteral("dd_ckmxbth"),
      .numberColumn = QStringLiteral("xsdh"),
      .moneyMarker = QStringLiteral("客户付款"),
      .lateMoneyMarker = QStringLiteral("客户付款."),
      .partyTable = QStringLiteral("dd_khmcb"),
      .partyCodeColumn = QStringLiteral("khbh"),
      .partyNameColumn = QStringLiteral("khmc"),
      .caption = QStringLiteral("财务应收账期对账管理(和客户对账)"),
      .singleTab = QStringLiteral("单个客户财务应收款账期对账管理"),
      .batchTab = QStringLiteral("批量客户财务应收款账期对账管理"),
      .nameLabel = QStringLiteral("客户名称"),
      .quantityTitle = QStringLiteral("销售出库数量"),
      .priceTitle = QStringLiteral("单价"),
      .amountTitle = QStringLiteral("销售金额"),
      .summaryMoneyTitle = QStringLiteral("本账期收款"),
      .linesExportCaption = QStringLiteral("导出对账明细Excel"),
      .searchAllByPrefix = false,
      .searchFocusesStart = true,
      .templateFile = QStringLiteral("sdgck2w_dz.rmf"),
  };
  return direction;
}

const StatementDirection& PayableDirection() {
  static const MoneyEntryKind payments{
      .bz = QStringLiteral("应付款"),
      .party = PartyKind::Supplier,
      .partyWord = QStringLiteral("供应商"),
      .dialogCaption = QStringLiteral("新增支出"),
      .amountCaption = QStringLiteral("支出金额"),
      .dateCaption = QStringLiteral("日期"),
      .tabCaption = QStringLiteral("支出管理"),
      .sourceCaption = QStringLiteral("入库单号"),
      .amountColumnCaption = QStringLiteral("付款金额"),
      .deleteCaption = QStringLiteral("删除支出"),
      .voucherTemplate = QStringLiteral("stptf.rmf"),
      .voucherTitle = QStringLiteral("付款凭证"),
      .voucherPartyCaption = QStringLiteral("收款单位"),
  };
  // The party columns here are those of the supplier master table, gysbh and gysmc. Money entries
  // hold a supplier's code and name in khbh and khmc, as they do a customer's, so these names do
  // not fit queries on dd_hkb.
  static const StatementDirection direction{
      .money = &payments,
      .headerTable = QStringLiteral("dd_rkhzb"),
      .returnHeaderTable = QStringLiteral("dd_rkhzbth"),
      .lineTable = QStringLiteral("dd_rkmxb"),
      .returnLineTable = QStringLiteral("dd_rkmxbth"),
      .numberColumn = QStringLiteral("ddbh"),
      .moneyMarker = QStringLiteral("购货付款"),
      .lateMoneyMarker = QStringLiteral("购货付款."),
      .partyTable = QStringLiteral("dd_gysmcb"),
      .partyCodeColumn = QStringLiteral("gysbh"),
      .partyNameColumn = QStringLiteral("gysmc"),
      .caption = QStringLiteral("财务应付款对账管理(和供应商对账)"),
      .singleTab = QStringLiteral("单个供应商应付款账期对账管理"),
      .batchTab = QStringLiteral("批量供应商应付款账期对账管理"),
      .nameLabel = QStringLiteral("供应商名"),
      .quantityTitle = QStringLiteral("入库数量"),
      .priceTitle = QStringLiteral("入库单价"),
      .amountTitle = QStringLiteral("购货金额"),
      .summaryMoneyTitle = QStringLiteral("本账期付款"),
      .linesExportCaption = QStringLiteral("导出Excel"),
      .searchAllByPrefix = true,
      .searchFocusesStart = false,
      .templateFile = QStringLiteral("sdgck2w_dzf.rmf"),
  };
  return direction;
}

// Goes through the descriptor, so the first call builds it as well; the reference stays valid
// until the program's statics are destroyed.
const MoneyEntryKind& ReceiptKind() { return *ReceivableDirection().money; }
const MoneyEntryKind& PaymentKind() { return *PayableDirection().money; }
