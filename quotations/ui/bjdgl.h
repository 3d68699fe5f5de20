// The quotation list "报价单管理": the document-list skeleton on the
// quotation's list descriptor (copy, into an order, into a contract, files).
#pragma once

#include "documents/ui/DocListForm.h"

class TFormbjdgl : public TMdiChild<TFormbjdgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormbjdgl(QWidget* parent = nullptr);
};
