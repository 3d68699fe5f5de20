// The sales-order editor "编辑订单": the document-editor skeleton on the sales
// order's descriptor, with the order's save and its load protocol.
#pragma once

#include "salesorders/DocEditForm.h"

class TFormxzdd : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzdd(QWidget* parent = nullptr);
  ~TFormxzdd() override;

  // "保存整张订单": the save, then the direct print when str_savedy is "是",
  // then a fresh order.
  void BitBtn6Click() override;
  // "前一张", "后一张": the previous or next order of today, loaded by number.
  void BitBtn16Click() override;
  void BitBtn17Click() override;
  // The grid's "导入(从Excel导入)" and "导出Excel".
  void N1Click() override;
  void Excel1Click() override;

  // Loading a stored order after ini2: its lines into the scratch table, its
  // header into the fields, its first money entry into the deposit field,
  // the grid and the totals.
  void LoadNumber(const QString& number);
  // The list's "修改": ini2, then LoadNumber.
  void LoadStoredOrder(const QString& number);
};

// The editor while a caller shows it (callers set and clear it).
extern TFormxzdd* Formxzdd;
