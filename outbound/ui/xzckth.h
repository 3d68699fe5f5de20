// The outbound-return editor "出库退货管理": the document-editor skeleton on
// the outbound return's descriptor; its source pick takes the lines of one
// outbound note ("直接选择出库单").
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzckth : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzckth(QWidget* parent = nullptr);
  ~TFormxzckth() override;
  // The kind's editor factory (the return list, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzckth(owner); }
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzckth* Formxzckth;
