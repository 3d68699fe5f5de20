// The supplier window "供应商管理": also deletes one supplier.
#pragma once

#include "masterdata/ui/TreeMasterForm.h"

class TFormgysgl : public TMdiChild<TFormgysgl, TTreeMasterForm> {
  Q_OBJECT

 public:
  explicit TFormgysgl(QWidget* parent = nullptr);

  QPushButton *BitBtn9, *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn6, *BitBtn7, *BitBtn10;
  QMenu* PopupMenu2;
  QAction* N3;  // 删除一条供应商

  void N3Click();
  void BitBtn2Click() { N3Click(); }

 protected:
  // The supplier list stays as it is while a category delete is checked.
  bool SubtreeHasRecords(int categoryId) override;
};
