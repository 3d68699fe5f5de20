// The line-detail query "报价单明细查询": the quotation lines, on the
// line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormbjmxcx : public TMdiChild<TFormbjmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormbjmxcx(QWidget* parent = nullptr);
};
