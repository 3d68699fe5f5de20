// The goods statement of customers, "出库对帐单管理": outbound-note lines per customer.
#pragma once

#include "finance/ui/GoodsStatementForm.h"

class TFormckddgl : public TMdiChild<TFormckddgl, TGoodsStatementForm> {
  Q_OBJECT

 public:
  explicit TFormckddgl(QWidget* parent = nullptr);
};
