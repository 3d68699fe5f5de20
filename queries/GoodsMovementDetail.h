// The per-goods in/out detail "单个商品进货出库明细查询": the goods list and,
// for one goods item, its inbound and outbound lines of a period with their
// totals. Returns are not listed. Runs over result sets its window owns.
#pragma once

#include <QString>

#include "queries/QueryPeriod.h"

class Connection;
class Query;

class GoodsMovementDetail {
 public:
  enum class Lines { Inbound, Outbound };
  struct Totals {
    double quantity = 0;
    double amount = 0;
  };

  explicit GoodsMovementDetail(Connection& conn) : conn_(conn) {}

  // Every goods item, by code and name.
  static void OpenAllGoods(Query& goods);
  // The goods whose code, name, model or pinyin initials contain text (typed
  // "%" and "_" are wildcards; empty: every goods item), by code and name.
  static void SearchGoods(Query& goods, const QString& text);

  // The goods item's lines of the period, and their quantity and amount totals.
  Totals OpenLines(Query& lines, Lines which, const QString& spbh, const QueryPeriod& period);

 private:
  Connection& conn_;
};
