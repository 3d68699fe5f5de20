// The customer window "客户管理".
#pragma once

#include "masterdata/ui/TreeMasterForm.h"

class TFormkhgl : public TMdiChild<TFormkhgl, TTreeMasterForm> {
  Q_OBJECT

 public:
  explicit TFormkhgl(QWidget* parent = nullptr);

  // Filled from the base window's own buttons; this window creates none of its own.
  QPushButton *BitBtn9, *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn6;
};
