/*
 * Supplies the inbound note's save rules and turns picked purchase-order lines into inbound lines
 * through the shared conversion.
 */
#include "inbound/InboundStore.h"

#include "documents/DocConversion.h"
#include "documents/DocReturns.h"
#include "documents/DocSave.h"
#include "documents/PurchaseLinks.h"
#include "inbound/InboundKind.h"
#include "inbound/InboundReturnKind.h"

DocSaveRules InboundSaveRules() {
  DocSaveRules rules;
  rules.lineColumns = QStringLiteral(
                          "cgdh,khbh,khmc,khdz,khpyzjh,lxr,lxdh,ywy,spmc,xhgg,sppyzjh,dw,sl,dj,je,"
                          "czy,bzsm,jhdj,htbh,ddzt")
                          .split(QLatin1Char(','));
  rules.linesTakeRemark = true;
  rules.linesTakeSource = true;
  // The sign is the direction: +1 brings the lines into stock, where the return's rules pass -1.
  rules.stock = MovesStock(+1);
  rules.relink = RelinkPurchaseLine;
  // A re-save keeps what the note's return gives back, derived from the stored return.
  rules.relinkOwn = [](Connection& conn, const QString& number) {
    RelinkReturnedNote(conn, InboundReturnKind(), number);
  };
  return rules;
}

// Sets only what is particular to this conversion; TakePickedLines does the work, and its optional
// header is returned unchanged, so callers must handle an empty one.
std::optional<DocHeader> TakePurchaseLines(Connection& conn, Query& lines, const QString& number) {
  DocConversion pick;
  pick.source = &PurchaseOrderTables();
  pick.lineSql = InboundLineFromPurchaseLine();
  pick.header = InboundHeaderFromPurchase;
  return TakePickedLines(conn, pick, InboundKind(), lines, number);
}
