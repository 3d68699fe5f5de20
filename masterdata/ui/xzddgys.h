// The supplier editor "编辑供应商".
#pragma once

#include "masterdata/ui/MasterEditForm.h"

class TFormxzddgys : public TMasterEditForm {
  Q_OBJECT

 public:
  explicit TFormxzddgys(QWidget* parent = nullptr);

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
};
