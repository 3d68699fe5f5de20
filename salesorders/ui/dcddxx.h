// The order picker "查询订单信息": the document-picker skeleton on the sales
// order's picker descriptor, opened by the outbound and purchase editors.
#pragma once

#include "documents/ui/DocPickForm.h"

class TFormdcddxx : public TDocPickForm {
  Q_OBJECT

 public:
  explicit TFormdcddxx(QWidget* owner = nullptr);
};
