// Amounts in Chinese capital figures, rounding and the numeric key filter.
#pragma once

#include <QString>

class QKeyEvent;

// An amount in digits as Chinese capital figures, for printouts.
QString AmountInWords(double amount);
// Rounds to a number of decimals, half to even, exact on the value the double holds.
double RoundToDecimals(double value, int decimals);
// True when a key may reach a numeric edit field (digits, '-', '.', backspace, escape).
bool NumericKeyFilter(QChar key);
