// The inbound-note picker "入库信息查询": the document-picker skeleton on
// the inbound note's picker descriptor, opened by the inbound-return editor.
#pragma once

#include "documents/ui/DocPickForm.h"

class TFormdcrkxx : public TDocPickForm {
  Q_OBJECT

 public:
  explicit TFormdcrkxx(QWidget* owner = nullptr);
};
