// The outbound notes' batch window "出库单批量操作管理": the batch skeleton on
// the outbound note's batch descriptor (status change and print, no delete).
#pragma once

#include "documents/ui/DocBatchForm.h"

class TFormckdztcx : public TMdiChild<TFormckdztcx, TDocBatchForm> {
  Q_OBJECT

 public:
  explicit TFormckdztcx(QWidget* parent = nullptr);
};
