// The purchase-line picker "采购记录查询": the document-picker skeleton on
// the purchase orders, opened by the inbound editor's source pick.
#pragma once

#include "documents/ui/DocPickForm.h"

class TFormdccgxx : public TDocPickForm {
  Q_OBJECT

 public:
  explicit TFormdccgxx(QWidget* owner = nullptr);
};
