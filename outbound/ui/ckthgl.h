// The outbound-return list "出库退货管理": the document-list skeleton on the
// outbound return's list descriptor (delete, no files, no status filter).
#pragma once

#include "documents/ui/DocListForm.h"

class TFormckthgl : public TMdiChild<TFormckthgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormckthgl(QWidget* parent = nullptr);
};
