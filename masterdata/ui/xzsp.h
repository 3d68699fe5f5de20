// The goods editor "编辑商品": the goods item and, for a new one, its stock row.
#pragma once

#include "masterdata/ui/MasterEditForm.h"

class TFormxzsp : public TMasterEditForm {
  Q_OBJECT

 public:
  explicit TFormxzsp(QWidget* parent = nullptr);

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
};
