// The line-detail query "采购明细查询": the purchase-order lines, by supplier, on the
// line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormcgmxcx : public TMdiChild<TFormcgmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormcgmxcx(QWidget* parent = nullptr);
};
