// The line-detail query "订单明细查询": the sales-order lines, on the
// line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormxsddmxcx : public TMdiChild<TFormxsddmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormxsddmxcx(QWidget* parent = nullptr);
};
