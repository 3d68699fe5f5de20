// Print buffers filled for report tests as the sales-order print fills them.
#pragma once

#include <QString>

class Connection;

// Fills tb_khb/tb_mxb for one sales order of `lines` lines, `perGroup` lines a
// page group, as the order's print does (headers written in text order of the
// group keys). Line i (1-based) has quantity i and price 2.5.
void FillSalesOrderBuffers(Connection& db, const QString& orderNo, int lines, int perGroup);
