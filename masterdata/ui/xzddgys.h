// The supplier editor "编辑供应商".
#pragma once

#include "masterdata/ui/MasterEditForm.h"

class TFormxzddgys : public TPartyEditForm {
  Q_OBJECT

 public:
  explicit TFormxzddgys(QWidget* parent = nullptr);
};
