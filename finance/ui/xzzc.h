// The payment dialog "新增支出": the money-entry family for money paid to a
// supplier.
#pragma once

#include "finance/ui/MoneyEntryForm.h"

class TFormxzzc : public TMoneyEntryForm {
 public:
  explicit TFormxzzc(QWidget* owner);
};
