/*
 * Runs the shared party editor for the customer kind, adding nothing.
 */
#include "masterdata/ui/xzddkh.h"

TFormxzddkh::TFormxzddkh(QWidget* parent) : TPartyEditForm(CustomerKind(), parent) {}
