// The line-detail query "合同明细查询": the contract lines, by the contract number typed on them,
// on the line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormhtmxcx : public TMdiChild<TFormhtmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormhtmxcx(QWidget* parent = nullptr);
};
