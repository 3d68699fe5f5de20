// The goods import dialog "商品导入": reads sheet 0 of an .xls file into the
// category chosen in the goods window.
#pragma once

#include "masterdata/Category.h"
#include "masterdata/ui/FormDialog.h"

class QLabel;
class Query;
class QProgressBar;
class QPushButton;

class TFormdrsp : public TFormDialog {
 public:
  // goodsList: the goods window's list, read again after an import (nullptr: none).
  explicit TFormdrsp(QWidget* owner, Query* goodsList = nullptr);

  // The goods window's "导入商品": the dialog for its chosen category, shown
  // modally and freed.
  static void Run(QWidget* owner, const CategoryContext& category, Query& goodsList);
  // What a lock of another program left of an import: the rows stored and those not.
  static QString ImportLockedText(size_t written, size_t rows);

  QLabel* lblNodeCaption;  // the target category
  QLabel* lblNodeIndex;    // hidden category context
  QLabel* lblParentIndex;
  QLabel* lblParentCaption;
  QLabel* Label2;        // 商品资料导入格式 (opens the template folder)
  QPushButton* BitBtn1;  // 导入商品资料
  QProgressBar* pg1;

  void Label2Click();
  void BitBtn1Click();

  // Whether the last import finished ("导入成功").
  bool Imported() const { return imported_; }

 private:
  CategoryContext Category() const;
  Query* goodsList_;
  bool imported_ = false;
};
