// The outbound-note editor "编辑销售出库单(出库单保存后自动减库存)": the
// document-editor skeleton on the outbound descriptor; the note adds the
// source pick from a sales order.
#pragma once

#include "documents/ui/DocEditForm.h"

class TFormxzck : public TDocEditForm {
  Q_OBJECT

 public:
  explicit TFormxzck(QWidget* parent = nullptr);
  ~TFormxzck() override;
  // The kind's editor factory (lists, conversions, the registry).
  static TDocEditForm* Create(QWidget* owner) { return new TFormxzck(owner); }

  // "直接选择订单": the order picker's ticked lines become the note's lines
  // and the order's header its fields; the note keeps its number.
  void BitBtn14Click() override;
};

// The editor while it exists (set by its constructor, cleared when it is freed).
extern TFormxzck* Formxzck;
