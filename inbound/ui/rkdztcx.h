// The inbound notes' batch window "入库单批量操作管理": the batch skeleton on
// the inbound note's batch descriptor (status change and print, no delete).
#pragma once

#include "documents/ui/DocBatchForm.h"

class TFormrkdztcx : public TMdiChild<TFormrkdztcx, TDocBatchForm> {
  Q_OBJECT

 public:
  explicit TFormrkdztcx(QWidget* parent = nullptr);
};
