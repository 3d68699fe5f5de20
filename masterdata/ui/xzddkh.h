// The customer editor "编辑客户资料".
#pragma once

#include "masterdata/ui/MasterEditForm.h"

class TFormxzddkh : public TPartyEditForm {
  Q_OBJECT

 public:
  explicit TFormxzddkh(QWidget* parent = nullptr);
};
