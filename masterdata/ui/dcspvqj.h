// The goods picker "商品资料查询" over its caller's goods rows; several goods
// can be ticked (dd_spmcb.sfxz).
#pragma once

#include "masterdata/ui/TreePickForm.h"

class TFormdcspvqj : public TTreePickForm {
  Q_OBJECT

 public:
  explicit TFormdcspvqj(QWidget* parent = nullptr, Query* list = nullptr);

  QPushButton *BitBtn7, *BitBtn5, *BitBtn6, *BitBtn4, *BitBtn1, *BitBtn3, *BitBtn10;
};
