// The sales-order list "销售订单管理": the document-list skeleton on the
// sales order's list descriptor.
#pragma once

#include "documents/ui/DocListForm.h"

class TFormxsddgl : public TMdiChild<TFormxsddgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormxsddgl(QWidget* parent = nullptr);
};
