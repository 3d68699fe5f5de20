// The summary "业务员销售汇总": sales by salesman over the outbound notes, on the summary skeleton.
#pragma once

#include "queries/ui/SummaryForm.h"

class TFormywytj : public TMdiChild<TFormywytj, TSummaryForm> {
  Q_OBJECT

 public:
  explicit TFormywytj(QWidget* parent = nullptr);
};
