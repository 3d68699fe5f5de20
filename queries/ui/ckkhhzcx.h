// The summary "客户汇总统计": sales by customer over the outbound notes, on the summary skeleton.
#pragma once

#include "queries/ui/SummaryForm.h"

class TFormckkhhzcx : public TMdiChild<TFormckkhhzcx, TSummaryForm> {
  Q_OBJECT

 public:
  explicit TFormckkhhzcx(QWidget* parent = nullptr);
};
