// The supplier picker "供货商信息" over its caller's supplier rows.
#pragma once

#include "masterdata/ui/TreePickForm.h"

class TFormdcgysvqj : public TTreePickForm {
  Q_OBJECT

 public:
  explicit TFormdcgysvqj(QWidget* parent = nullptr, Query* list = nullptr);

  QPushButton *BitBtn3, *BitBtn1, *BitBtn2, *BitBtn4, *BitBtn5;
};
