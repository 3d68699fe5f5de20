// The contracts' batch window "合同状态批量操作管理": the batch skeleton on
// the contract's batch descriptor (status change and delete, no lines, no print).
#pragma once

#include "documents/ui/DocBatchForm.h"

class TFormhtztcx : public TMdiChild<TFormhtztcx, TDocBatchForm> {
  Q_OBJECT

 public:
  explicit TFormhtztcx(QWidget* parent = nullptr);
};
