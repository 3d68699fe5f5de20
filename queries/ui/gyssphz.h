// The summary "供货商及商品采购汇总": purchases by supplier and goods over the purchase-order
// lines, on the summary skeleton.
#pragma once

#include "queries/ui/SummaryForm.h"

class TFormgyssphz : public TMdiChild<TFormgyssphz, TSummaryForm> {
  Q_OBJECT

 public:
  explicit TFormgyssphz(QWidget* parent = nullptr);
};
