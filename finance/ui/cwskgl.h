// "财务应收账期对账管理(和客户对账)": the account statements with customers.
#pragma once

#include "finance/ui/AccountStatementForm.h"

class TFormcwskgl : public TMdiChild<TFormcwskgl, TAccountStatementForm> {
  Q_OBJECT

 public:
  explicit TFormcwskgl(QWidget* parent = nullptr);
};
