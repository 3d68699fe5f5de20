// The line-detail query "出库明细查询": the outbound-note lines, on the
// line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormckmxcx : public TMdiChild<TFormckmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormckmxcx(QWidget* parent = nullptr);
};
