/*
 * Builds the column tables of grids from shared groups: each function returns a new vector, and
 * Lines passes the parts of a LineTable through PricedGoods and Join. The order in which the
 * pieces are added is the order of the columns.
 */
#include "documents/DocColumn.h"

namespace columns {

std::vector<DocColumn> Join(std::initializer_list<std::vector<DocColumn>> groups) {
  std::vector<DocColumn> joined;
  for (const auto& group : groups) joined.insert(joined.end(), group.begin(), group.end());
  return joined;
}

std::vector<DocColumn> PartyColumns(PartyTitles titles, PartyDetail detail) {
  std::vector<DocColumn> party{C("khbh", titles.code), C("khmc", titles.name, 160)};
  // The address goes in ahead of the contact columns, so Address gives five columns, Contact four
  // and None two.
  if (detail == PartyDetail::Address) party.push_back(C("khdz", "地址", 140));
  if (detail != PartyDetail::None)
    party.insert(party.end(), {C("lxr", "联系人"), C("lxdh", "电话", 125)});
  return party;
}

std::vector<DocColumn> PricedGoods(DocColumn quantity, DocColumn amount, bool otherCosts) {
  std::vector<DocColumn> goods{C("spbh", "商品编号", 100),
                               C("spmc", "商品名称", 160),
                               C("xhgg", "型号规格", 120),
                               C("dw", "单位", 50),
                               quantity,
                               C("dj", "单价")};
  // Pushed between price and amount: the group has eight columns with it and seven without.
  if (otherCosts) goods.push_back(C("qtfy", "其它费用"));
  goods.push_back(amount);
  return goods;
}

std::vector<DocColumn> Lines(const LineTable& table) {
  return Join({table.first,
               PricedGoods(table.quantity, table.amount, table.otherCosts),
               table.figures,
               {C("czy", "操作员"), C("bzsm", "备注", 160)},
               table.last});
}

std::vector<DocColumn> Files(const char* numberField, const char* numberTitle) {
  return {C(numberField, numberTitle, 110), C("wjmc", "文件名称", 200), C("bzsm", "文件说明", 200),
          C("drq", "上传日期", 85), C("czy", "上传人")};
}

}  // namespace columns
