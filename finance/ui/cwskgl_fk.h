// "财务应付款对账管理(和供应商对账)": the account statements with suppliers.
#pragma once

#include "finance/ui/AccountStatementForm.h"

class TFormcwskgl_fk : public TMdiChild<TFormcwskgl_fk, TAccountStatementForm> {
  Q_OBJECT

 public:
  explicit TFormcwskgl_fk(QWidget* parent = nullptr);
};
