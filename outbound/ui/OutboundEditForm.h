// What the outbound note's and the outbound return's editors share beyond
// the editor family: their Enter steps.
#pragma once

#include "documents/ui/DocEditForm.h"

class TOutboundEditForm : public TDocEditForm {
  Q_OBJECT

 public:
  using TDocEditForm::TDocEditForm;

 protected:
  // Enter in the date does nothing; the address moves on to the contract.
  QWidget* NextOnEnter(QWidget* from) override;
};
