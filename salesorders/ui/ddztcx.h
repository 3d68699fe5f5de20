// The sales orders' batch window "订单批量操作": the batch skeleton on the
// sales order's batch descriptor (status change, delete, print).
#pragma once

#include "documents/ui/DocBatchForm.h"

class TFormddztcx : public TMdiChild<TFormddztcx, TDocBatchForm> {
  Q_OBJECT

 public:
  explicit TFormddztcx(QWidget* parent = nullptr);
};
