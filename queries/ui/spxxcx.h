// "商品信息查询条件": the search text of the per-goods detail's goods list.
#pragma once

#include "masterdata/ui/PromptDialogs.h"

class TFormspxxcx : public TPromptForm {
  Q_OBJECT

 public:
  explicit TFormspxxcx(QWidget* parent = nullptr);

  QPushButton* BitBtn1;  // 确定 (6)
  QPushButton* BitBtn2;  // 取消 (7)
};
