// The inbound note editor "编辑入库单(点保存后，库存自动增加)": the
// document-editor skeleton on the inbound descriptor; the note adds its
// source pick of a purchase order's outstanding lines.
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzrk : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzrk(QWidget* parent = nullptr);
  ~TFormxzrk() override;
  // The kind's editor factory (lists, conversions, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzrk(owner); }

  // "直接选择采购单": the ticked lines of one purchase order, by their
  // outstanding quantities, replace the lines; the header comes from it.
  void BitBtn14Click() override;
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzrk* Formxzrk;
