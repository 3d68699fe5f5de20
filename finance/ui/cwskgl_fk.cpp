/*
 * Hands the payable direction to the shared account statement form.
 */
#include "finance/ui/cwskgl_fk.h"

TFormcwskgl_fk::TFormcwskgl_fk(QWidget* parent) : TMdiChild(PayableDirection(), parent) {}
