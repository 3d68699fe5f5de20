// The text colour of a stock row by its status word, alike in the stock
// window (live status) and the limits dialog (stored status).
#pragma once

#include <QString>

#include "platform/grid/DataSetModel.h"

// Green for "过量", red for "不足", the grid's own colour otherwise; the
// status is read from the given field.
RowColorFunc StockStatusColors(const QString& statusField);
