// The summary "供应商采购汇总": purchases by supplier over the purchase orders, on the summary
// skeleton.
#pragma once

#include "queries/ui/SummaryForm.h"

class TFormgystj : public TMdiChild<TFormgystj, TSummaryForm> {
  Q_OBJECT

 public:
  explicit TFormgystj(QWidget* parent = nullptr);
};
