/*
 * Sets up the outbound-note editor and fills it from a sales order, leaving the picker handling to
 * PickSource.
 */
#include "outbound/ui/xzgk.h"

#include <QLineEdit>

#include "documents/ui/DocPickForm.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundStore.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

TFormxzck* Formxzck = nullptr;

TFormxzck::TFormxzck(QWidget* parent) : TDocEditForm(OutboundKind(), parent) { Formxzck = this; }

TFormxzck::~TFormxzck() {
  // A later editor may have taken over the pointer, and closing this one must not clear it.
  if (Formxzck == this) Formxzck = nullptr;
}

void TFormxzck::BitBtn14Click() {
  PickSource(QStringLiteral("dcddxx"), [this](TDocPickForm& picker) {
    return OutboundStore(dbhouse->adoconn, *AppGlobal)
        .TakeOrderLines(picker.Lines(), Edit2->text());
  });
}
