// The quotation editor "编辑报价单": the document-editor skeleton on the
// quotation's descriptor.
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzbjd : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzbjd(QWidget* parent = nullptr);
  ~TFormxzbjd() override;
  // The kind's editor factory (lists, conversions, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzbjd(owner); }
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzbjd* Formxzbjd;
