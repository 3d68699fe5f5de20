// The summary "商品出库汇总查询": sales by goods over the outbound lines, on the summary skeleton.
#pragma once

#include "queries/ui/SummaryForm.h"

class TFormsphzcx : public TMdiChild<TFormsphzcx, TSummaryForm> {
  Q_OBJECT

 public:
  explicit TFormsphzcx(QWidget* parent = nullptr);
};
