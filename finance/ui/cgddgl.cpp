/*
 * Hands the purchase descriptor to the shared goods statement form.
 */
#include "finance/ui/cgddgl.h"

TFormcgddgl::TFormcgddgl(QWidget* parent) : TMdiChild(PurchaseGoodsStatement(), parent) {}
