// The sales-order editor "编辑订单": the document-editor skeleton on the sales
// order's descriptor; the order adds only its hidden deposit field.
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzdd : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzdd(QWidget* parent = nullptr);
  ~TFormxzdd() override;
  // The kind's editor factory (lists, conversions, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzdd(owner); }

  // The list's "修改": the load protocol of a stored order.
  void LoadStoredOrder(const QString& number) { LoadStored(number); }

 protected:
  // The deposit field: "0" on every save, the first money entry on a load.
  void OnSaved() override;
  void OnLoaded(const QString& number) override;
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzdd* Formxzdd;
