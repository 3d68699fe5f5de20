// The outbound list "销售出库单管理(出库单保存后自动减库存)": the document-list
// skeleton on the outbound note's list descriptor (attachments, delete).
#pragma once

#include "documents/ui/DocListForm.h"

class TFormckgl : public TMdiChild<TFormckgl, TDocListForm> {
  Q_OBJECT

 public:
  explicit TFormckgl(QWidget* parent = nullptr);
};
