// The sales-order editor as the list and other callers open it: a new order,
// or a stored one by the load protocol; modal, freed when it closes.
#pragma once

#include <QString>

class QWidget;

void OpenNewSalesOrder(QWidget* owner);
void OpenStoredSalesOrder(QWidget* owner, const QString& number);
