// The line-detail query "入库明细查询": the inbound-note lines, by supplier, on the
// line-query skeleton.
#pragma once

#include "queries/ui/DocLineQueryForm.h"

class TFormrkmxcx : public TMdiChild<TFormrkmxcx, TDocLineQueryForm> {
  Q_OBJECT

 public:
  explicit TFormrkmxcx(QWidget* parent = nullptr);
};
