// The purchase-order editor "编辑采购订单": the document-editor skeleton on
// the purchase order's descriptor; the purchase order adds the source pick
// from a sales order and the hidden deposit field.
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzcg : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzcg(QWidget* parent = nullptr);
  ~TFormxzcg() override;
  // The kind's editor factory (lists, conversions, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzcg(owner); }

  // "直接选择销售订单": the ticked lines of the order chosen in the order
  // picker replace the lines; the supplier is chosen afresh.
  void BitBtn14Click() override;

 protected:
  // The deposit field: "0" on every save, the first money entry on a load.
  void OnSaved() override;
  void OnLoaded(const QString& number) override;
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzcg* Formxzcg;
