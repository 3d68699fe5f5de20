// The per-goods in/out detail "单个商品进货出库明细查询": the goods list and,
// for one goods item, its inbound and outbound lines of a period with their
// totals. Returns are not listed. Runs over result sets its window owns.
#pragma once

#include <QString>

#include "platform/db/DeferredSums.h"
#include "queries/QueryPeriod.h"

class Query;

class GoodsMovementDetail {
 public:
  enum class Lines { Inbound, Outbound };

  // Every goods item, by code and name.
  static void OpenAllGoods(Query& goods);
  // The goods whose code, name, model or pinyin initials contain text (typed
  // "%" and "_" are wildcards; empty: every goods item), by code and name.
  static void SearchGoods(Query& goods, const QString& text);

  // Opens the goods item's lines of the period and gives the statement of
  // their quantity and amount totals (expr1001, expr1002), which may read
  // every line of years: the window counts it after the first rows show.
  static SumsStatement OpenLines(Query& lines, Lines which, const QString& spbh,
                                 const QueryPeriod& period);
};
