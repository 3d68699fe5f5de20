// The inbound-return list "入库退货管理": the document-list skeleton on the
// inbound return's list descriptor (delete, no files, no status filter).
#pragma once

#include "documents/ui/DocListForm.h"

class TFormrkthgl : public TMdiChild<TFormrkthgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormrkthgl(QWidget* parent = nullptr);
};
