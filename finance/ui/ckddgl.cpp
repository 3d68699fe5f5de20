/*
 * Hands the outbound descriptor to the shared goods statement form.
 */
#include "finance/ui/ckddgl.h"

TFormckddgl::TFormckddgl(QWidget* parent) : TMdiChild(OutboundGoodsStatement(), parent) {}
