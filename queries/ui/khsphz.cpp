/*
 * Configures the summary skeleton with CustomerGoodsSales(), which must outlive the window's
 * reference.
 */
#include "queries/ui/khsphz.h"

TFormkhsphz::TFormkhsphz(QWidget* parent) : TMdiChild(CustomerGoodsSales(), parent) {}
