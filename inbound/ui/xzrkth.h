// The inbound-return editor "入库退货管理": the document-editor skeleton on
// the inbound return's descriptor; its source pick takes the lines of one
// inbound note ("直接选择入库单").
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzrkth : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzrkth(QWidget* parent = nullptr);
  ~TFormxzrkth() override;
  // The kind's editor factory (the return list, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzrkth(owner); }
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzrkth* Formxzrkth;
