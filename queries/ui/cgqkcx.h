// "采购执行情况查询": the purchase-order lines with what is received and
// outstanding, and the outstanding lines of a purchase order into a new inbound note.
#pragma once

#include "queries/ui/OrderProgressForm.h"

class TFormcgqkcx : public TMdiChild<TFormcgqkcx, TOrderProgressForm> {
  Q_OBJECT

 public:
  explicit TFormcgqkcx(QWidget* parent = nullptr);
};
