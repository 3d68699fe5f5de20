/*
 * Runs the shared party editor for the supplier kind, adding nothing.
 */
#include "masterdata/ui/xzddgys.h"

TFormxzddgys::TFormxzddgys(QWidget* parent) : TPartyEditForm(SupplierKind(), parent) {}
