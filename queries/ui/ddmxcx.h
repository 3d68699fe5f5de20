// "销售订单交单情况查询": the sales-order lines with what is delivered and
// outstanding, and the outstanding lines of an order into a new outbound note.
#pragma once

#include "queries/ui/OrderProgressForm.h"

class TFormddmxcx : public TMdiChild<TFormddmxcx, TOrderProgressForm> {
  Q_OBJECT

 public:
  explicit TFormddmxcx(QWidget* parent = nullptr);
};
