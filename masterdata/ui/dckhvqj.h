// The customer picker "客户资料查询" over its caller's customer rows.
#pragma once

#include "masterdata/ui/TreePickForm.h"

class TFormdckhvqj : public TTreePickForm {
  Q_OBJECT

 public:
  explicit TFormdckhvqj(QWidget* parent = nullptr, Query* list = nullptr);

  QPushButton *BitBtn3, *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn5, *BitBtn7, *BitBtn10;
};
