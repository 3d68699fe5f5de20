// The inbound list "入库管理(采购单入库加库存)": the document-list skeleton on
// the inbound note's list descriptor.
#pragma once

#include "documents/ui/DocListForm.h"

class TFormrkgl : public TMdiChild<TFormrkgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormrkgl(QWidget* parent = nullptr);
};
