#include "outbound/ui/xzckth.h"

#include "outbound/OutboundReturnKind.h"

TFormxzckth* Formxzckth = nullptr;

TFormxzckth::TFormxzckth(QWidget* parent) : TOutboundEditForm(OutboundReturnKind(), parent) {
  Formxzckth = this;
}

TFormxzckth::~TFormxzckth() {
  if (Formxzckth == this) Formxzckth = nullptr;
}
