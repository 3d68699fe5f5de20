/*
 * Builds the parts that kind descriptors have in common: the line grid, the source number settings
 * and the party captions. The functions read or change a DocEditKind the caller is filling.
 */
#include "documents/DocKindParts.h"

// Reads qtyColumn and amountColumn from the kind, so both must be set before the call.
std::vector<GridColumn> EditorLineColumns(const DocEditKind& kind, const EditorGrid& grid) {
  std::vector<GridColumn> columns{
      GridColumn(QStringLiteral("spbh"), QStringLiteral("商品编号"), 119),
      GridColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 175),
      GridColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 113),
      GridColumn(QStringLiteral("dw"), QStringLiteral("单位"), 47),
      GridColumn(kind.qtyColumn, grid.quantityTitle, 70).Editable(),
      GridColumn(QStringLiteral("dj"), QStringLiteral("单价"), 80).Editable(),
      GridColumn(kind.amountColumn, QStringLiteral("金额"), 80).Editable()};
  columns.insert(columns.end(), grid.figures.begin(), grid.figures.end());
  columns.push_back(
      GridColumn(QStringLiteral("bzsm"), QStringLiteral("备注说明"), grid.remarkWidth).Editable());
  columns.insert(columns.end(), grid.last.begin(), grid.last.end());
  return columns;
}

void SetSourceNumber(DocEditKind& kind, const QString& column) {
  // DocHeaderFromRow reads a source number only for kinds whose sourceColumn is set.
  kind.sourceColumn = column;
  kind.edit9 = Edit9Role::SourceNumber;
  kind.ini2KeepsParty = true;
  kind.ini2ShowsLines = true;
}

// Overwrites seven captions, so a kind with its own wording for one must set it after this call.
void SetParty(DocEditKind& kind, PartyKind party) {
  kind.party = party;
  DocEditCaptions& c = kind.captions;
  if (party == PartyKind::Customer) {
    c.partyCode = QStringLiteral("客户编号");
    c.partyName = QStringLiteral("客户名称");
    c.addParty = QStringLiteral("先添加客户");
    c.partyCodeEmpty = QStringLiteral("客户编号不能为空！");
    c.partyNameEmpty = QStringLiteral("客户名称不能为空！");
    c.printPartyCodeEmpty = c.partyCodeEmpty;
    c.printPartyNameEmpty = c.partyNameEmpty;
  } else {
    c.partyCode = QStringLiteral("供货商编号");
    c.partyName = QStringLiteral("供货商名");
    c.addParty = QStringLiteral("先添加供货商");
    c.partyCodeEmpty = QStringLiteral("供货商编号不能为空！");
    c.partyNameEmpty = QStringLiteral("供货商名称不能为空！");
    c.printPartyCodeEmpty = QStringLiteral("供商商编号不能为空！");
    c.printPartyNameEmpty = QStringLiteral("供商商名称不能为空！");
  }
}
