// One column of a list, picker or batch grid, as the kinds' tables give it,
// and the groups of columns every kind's tables share.
#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "masterdata/PartyKind.h"

struct DocColumn {
  QString field;
  QString title;
  int width = 80;
  bool tick = false;  // the tick sfxz, toggled by the operator and posted at once
};

// Short makers for the kinds' column tables.
namespace columns {
inline DocColumn C(const char* field, const char* title, int width = 80) {
  return {QString::fromLatin1(field), QString::fromUtf8(title), width};
}
// The tick column of batch windows and pickers.
inline DocColumn Tick() { return {QStringLiteral("sfxz"), QStringLiteral("选择"), 40, true}; }

// The groups joined in order into one table.
std::vector<DocColumn> Join(std::initializer_list<std::vector<DocColumn>> groups);

// The titles of a party's code and name.
struct PartyTitles {
  const char* code;
  const char* name;
};
inline constexpr PartyTitles kCustomer{"客户编号", "客户名称"};
inline constexpr PartyTitles kSupplier{"供货商编号", "供货商名称"};
inline constexpr PartyTitles TitlesOf(PartyKind party) {
  return party == PartyKind::Supplier ? kSupplier : kCustomer;
}

// How much of the party a header table shows after its code and name.
enum class PartyDetail {
  None,     // batch windows
  Contact,  // pickers: contact and phone
  Address,  // lists: address, contact and phone
};
std::vector<DocColumn> PartyColumns(PartyTitles titles, PartyDetail detail);

// The goods (code, name, model, unit), the quantity, the price, the other
// costs (batch windows) and the amount of a line.
std::vector<DocColumn> PricedGoods(DocColumn quantity, DocColumn amount, bool otherCosts = false);

// The line tables of the lists, pickers and batch windows: what comes first
// (the tick, the document's number), the priced goods, the kind's own
// figures, the operator, the remark and what comes last (the source's number).
struct LineTable {
  std::vector<DocColumn> first{};
  DocColumn quantity{};
  DocColumn amount{};
  bool otherCosts = false;
  std::vector<DocColumn> figures{};
  std::vector<DocColumn> last{};
};
std::vector<DocColumn> Lines(const LineTable& table);

// The attached files of a list's tab "相关文件", under the kind's number column.
std::vector<DocColumn> Files(const char* numberField, const char* numberTitle);
}  // namespace columns
