// The customer picker "客户资料查询" over the shared query qkhcx.
#pragma once

#include "masterdata/ui/TreePickForm.h"

class TFormdckhvqj : public TTreePickForm {
  Q_OBJECT

 public:
  explicit TFormdckhvqj(QWidget* parent = nullptr);

  QPushButton *BitBtn3, *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn5, *BitBtn7, *BitBtn10;
};
