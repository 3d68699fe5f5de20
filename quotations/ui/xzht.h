// The contract editor "合同编辑": the document-editor skeleton on the
// contract's descriptor. The contract number "合同号" starts as the own number
// and may be overtyped; the delivery date Edit9 is free text with a date
// button; ComboBox5 is the delivery place and cbfs the payment terms.
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzht : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzht(QWidget* parent = nullptr);
  ~TFormxzht() override;
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzht(owner); }

  QComboBox* const cbfs;  // 付款方式: the family's second header pick list

  // A new contract's number is also its contract number.
  void iniClick() override;
  // Load mode keeps the contract number and empties the delivery date.
  void ini2Click() override;
};

extern TFormxzht* Formxzht;
