// The goods window "商品管理": also imports goods and deletes the listed goods.
#pragma once

#include "masterdata/ui/TreeMasterForm.h"

class TFormspgl : public TMdiChild<TFormspgl, TTreeMasterForm> {
  Q_OBJECT

 public:
  explicit TFormspgl(QWidget* parent = nullptr);

  QPushButton *BitBtn9, *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn8, *BitBtn7,
      *BitBtn10;

  void BitBtn5Click();  // 导入商品
  void BitBtn6Click();  // 全部删除

  // The goods import dialog, set by the part of the program that provides it.
  static GoodsImportFunc GoodsImport;
};
