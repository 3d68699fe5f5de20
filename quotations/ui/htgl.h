// The contract list "合同管理": the document-list skeleton on the contract's
// list descriptor, sorted by the contract number (copy, into an order, files).
#pragma once

#include "documents/ui/DocListForm.h"

class TFormhtgl : public TMdiChild<TFormhtgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormhtgl(QWidget* parent = nullptr);
};
