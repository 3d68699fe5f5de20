/*
 * Hands the receivable direction to the shared account statement form.
 */
#include "finance/ui/cwskgl.h"

TFormcwskgl::TFormcwskgl(QWidget* parent) : TMdiChild(ReceivableDirection(), parent) {}
