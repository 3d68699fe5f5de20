// The receipt dialog "新增收入": the money-entry family for money received
// from a customer.
#pragma once

#include "finance/ui/MoneyEntryForm.h"

class TFormxzsr : public TMoneyEntryForm {
 public:
  explicit TFormxzsr(QWidget* owner);
};
