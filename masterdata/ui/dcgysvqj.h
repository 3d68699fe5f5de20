// The supplier picker "供货商信息": supplier rows in the shared query qkhcx.
#pragma once

#include "masterdata/ui/TreePickForm.h"

class TFormdcgysvqj : public TTreePickForm {
  Q_OBJECT

 public:
  explicit TFormdcgysvqj(QWidget* parent = nullptr);

  QPushButton *BitBtn3, *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn5;
};
