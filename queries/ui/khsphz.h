// The summary "客户及商品销售汇总": sales by customer and goods over the outbound lines, on the
// summary skeleton.
#pragma once

#include "queries/ui/SummaryForm.h"

class TFormkhsphz : public TMdiChild<TFormkhsphz, TSummaryForm> {
  Q_OBJECT

 public:
  explicit TFormkhsphz(QWidget* parent = nullptr);
};
