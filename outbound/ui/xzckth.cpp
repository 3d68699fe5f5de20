/*
 * Sets up the return editor and keeps Formxzckth pointing at the one created last.
 */
#include "outbound/ui/xzckth.h"

#include "outbound/OutboundReturnKind.h"

TFormxzckth* Formxzckth = nullptr;

TFormxzckth::TFormxzckth(QWidget* parent) : TDocEditForm(OutboundReturnKind(), parent) {
  Formxzckth = this;
}

TFormxzckth::~TFormxzckth() {
  if (Formxzckth == this) Formxzckth = nullptr;
}
