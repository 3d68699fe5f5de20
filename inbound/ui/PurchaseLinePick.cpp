/*
 * Describes the purchase order picker as data: its tables, filters and columns. MakePick fills the
 * kind at the first call of PurchaseLinePickKind, which hands out that same object afterwards. The
 * picker form is constructed from it, and the inbound editor passes the form's lines on to become
 * lines of the note.
 */
#include "inbound/ui/PurchaseLinePick.h"

#include "documents/PurchaseLinks.h"

namespace {

using namespace columns;  // the makers of the column tables below

DocPickKind MakePick() {
  DocPickKind k;
  k.doc = &PurchaseOrderTables();
  k.caption = QStringLiteral("采购记录查询");
  k.headerGroup = QStringLiteral("汇总列表");
  k.linesGroup = QStringLiteral("明细列表");
  k.amountCaption = QStringLiteral("总金额");
  k.filters.partyCaption = QStringLiteral("供货商编号或名称");
  k.filters.party = filters::Party(Match::Prefix, false);
  k.filters.fields = {
      filters::DateFrom(), filters::DateTo(),
      filters::Text(QStringLiteral("Edit6"), QStringLiteral("合同号"), QStringLiteral("htbh"))};
  k.lookupTakesCode = false;
  k.lookupNameAnywhere = true;  // "dz" finds "华强电子"
  k.headerColumns =
      Join({{C("cgdh", "采购单号", 110)},
            PartyColumns(kSupplier, PartyDetail::Contact),
            {C("sl", "数量"), C("je", "金额"), C("drq", "日期", 85), C("ywy", "业务员"),
             C("czy", "操作员"), C("htbh", "合同号", 100), C("bzsm", "订单备注说明", 160)}});
  // The order number is repeated on each line, so a ticked line still shows which purchase order
  // it belongs to.
  k.lineColumns = Lines({.first = {Tick(), C("cgdh", "采购单号", 110)},
                         .quantity = C("sl", "数量"),
                         .amount = C("je", "金额")});
  return k;
}

}  // namespace

const DocPickKind& PurchaseLinePickKind() {
  static const DocPickKind kind = MakePick();
  return kind;
}
