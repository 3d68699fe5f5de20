// The outbound-note picker "出库信息查询": the document-picker skeleton on the
// outbound note's picker descriptor, opened by the outbound-return editor.
#pragma once

#include "documents/ui/DocPickForm.h"

class TFormdcckxx : public TDocPickForm {
  Q_OBJECT

 public:
  explicit TFormdcckxx(QWidget* owner = nullptr);
};
