/*
 * Sets up the inbound-return editor; Formxzrkth names the newest one until that one is destroyed.
 */
#include "inbound/ui/xzrkth.h"

#include "inbound/InboundReturnKind.h"

TFormxzrkth* Formxzrkth = nullptr;

TFormxzrkth::TFormxzrkth(QWidget* parent) : TDocEditForm(InboundReturnKind(), parent) {
  Formxzrkth = this;
}

TFormxzrkth::~TFormxzrkth() {
  if (Formxzrkth == this) Formxzrkth = nullptr;
}
