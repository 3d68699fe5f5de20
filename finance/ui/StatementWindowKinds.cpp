/*
 * Supplies the captions, search mode and report template that set the customer statement window
 * apart from the supplier one. Each set is built on the first call and lives until the program
 * ends, so callers may keep the reference.
 */
#include "finance/ui/StatementWindowKinds.h"

const StatementWindowKind& ReceivableStatementWindow() {
  // The values are matched by position, and neighbouring strings can be swapped without a compile
  // error. The repeated "收款金额" fills two separate members, so both are needed.
  static const StatementWindowKind kind{
      &ReceivableDirection(),
      QStringLiteral("财务应收账期对账管理(和客户对账)"),
      QStringLiteral("单个客户财务应收款账期对账管理"),
      QStringLiteral("批量客户财务应收款账期对账管理"),
      QStringLiteral("客户名称"),
      QStringLiteral("客户编号"),
      QStringLiteral("销售出库数量"),
      QStringLiteral("单价"),
      QStringLiteral("销售金额"),
      QStringLiteral("收款金额"),
      QStringLiteral("收款金额"),
      SearchMatch::CodePrefix,
      true,
      QStringLiteral("sdgck2w_dz.rmf"),
      QStringLiteral("客户编号"),
      QStringLiteral("客户名称"),
      QStringLiteral("本账期销售金额"),
      QStringLiteral("本账期收款"),
      QStringLiteral("导出对账明细Excel"),
  };
  return kind;
}

const StatementWindowKind& PayableStatementWindow() {
  // Same order as the receivable set; besides the texts, the direction, template, search match and
  // flag differ.
  static const StatementWindowKind kind{
      &PayableDirection(),
      QStringLiteral("财务应付款对账管理(和供应商对账)"),
      QStringLiteral("单个供应商应付款账期对账管理"),
      QStringLiteral("批量供应商应付款账期对账管理"),
      QStringLiteral("供应商名"),
      QStringLiteral("供应商编号"),
      QStringLiteral("入库数量"),
      QStringLiteral("入库单价"),
      QStringLiteral("购货金额"),
      QStringLiteral("付款金额"),
      QStringLiteral("付款金额"),
      SearchMatch::AllPrefix,
      false,
      QStringLiteral("sdgck2w_dzf.rmf"),
      QStringLiteral("供应商编号"),
      QStringLiteral("供应商名称"),
      QStringLiteral("本账期购货金额"),
      QStringLiteral("本账期付款"),
      QStringLiteral("导出Excel"),
  };
  return kind;
}
