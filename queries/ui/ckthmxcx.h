// The line-detail query "销售出库退货明细查询": the outbound-return lines (party and dates only),
// on the line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormckthmxcx : public TMdiChild<TFormckthmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormckthmxcx(QWidget* parent = nullptr);
};
