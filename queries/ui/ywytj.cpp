/*
 * Configures the summary skeleton with SalesmanSales(), which must outlive the window's reference.
 */
#include "queries/ui/ywytj.h"

TFormywytj::TFormywytj(QWidget* parent) : TMdiChild(SalesmanSales(), parent) {}
