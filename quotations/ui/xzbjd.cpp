/*
 * Binds the shared editor to quotations and publishes the newest instance through a global
 * pointer.
 */
#include "quotations/ui/xzbjd.h"

#include "quotations/QuotationKinds.h"

TFormxzbjd* Formxzbjd = nullptr;

TFormxzbjd::TFormxzbjd(QWidget* parent) : TDocEditForm(QuotationKind(), parent) {
  Formxzbjd = this;
}

TFormxzbjd::~TFormxzbjd() {
  // An older editor closing must not clear the pointer to a newer one.
  if (Formxzbjd == this) Formxzbjd = nullptr;
}
