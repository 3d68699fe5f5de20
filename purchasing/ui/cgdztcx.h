// The purchase orders' batch window "采购单批量操作管理": the batch skeleton
// on the purchase order's batch descriptor (status change, delete, print).
#pragma once

#include "documents/ui/DocBatchForm.h"

class TFormcgdztcx : public TMdiChild<TFormcgdztcx, TDocBatchForm> {
  Q_OBJECT

 public:
  explicit TFormcgdztcx(QWidget* parent = nullptr);
};
