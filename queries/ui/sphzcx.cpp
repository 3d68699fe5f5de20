/*
 * Configures the summary skeleton with GoodsSales(), kept by reference, not copied.
 */
#include "queries/ui/sphzcx.h"

TFormsphzcx::TFormsphzcx(QWidget* parent) : TMdiChild(GoodsSales(), parent) {}
