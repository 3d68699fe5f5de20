// The purchase-order list "采购订单管理": the document-list skeleton on
// the purchase order's list descriptor.
#pragma once

#include "documents/ui/DocListForm.h"

class TFormcggl : public TMdiChild<TFormcggl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormcggl(QWidget* parent = nullptr);
};
