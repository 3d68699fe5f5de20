// The customer editor "编辑客户资料".
#pragma once

#include "masterdata/ui/MasterEditForm.h"

class TFormxzddkh : public TMasterEditForm {
  Q_OBJECT

 public:
  explicit TFormxzddkh(QWidget* parent = nullptr);

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
};
