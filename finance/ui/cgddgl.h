// The goods statement of suppliers, "采购对帐管理": purchase-order lines per supplier.
#pragma once

#include "finance/ui/GoodsStatementForm.h"

class TFormcgddgl : public TMdiChild<TFormcgddgl, TGoodsStatementForm> {
  Q_OBJECT

 public:
  explicit TFormcgddgl(QWidget* parent = nullptr);
};
