// The two ways the system writes numbers as text, used by every window and print.
#pragma once

#include <QString>

// General format: 15 significant digits, no grouping, "." as the decimal
// point (1234.5 -> "1234.5", 30 -> "30").
QString PlainNumberText(double value);

// The same 15 significant digits, but always written out in decimals, never in
// exponent form (1e15 -> "1000000000000000", 1.5e-7 -> "0.00000015"), for
// readers that take plain decimal text only.
QString PlainDecimalText(double value);

// Fixed "0.00": the value's 15-significant-digit decimal form rounded half away
// from zero (0.125 -> "0.13", 2.675 -> "2.68", -0.005 -> "-0.01").
QString FixedTwoText(double value);

// Fixed with any number of decimals, by the same rule.
QString FixedText(double value, int decimals);

// Rounds to a number of decimals (0-9; every caller passes 2): the exact value
// the double holds times 10^decimals, rounded to an integer with ties to even,
// divided again. 0.125 -> 0.12, 2.675 -> 2.67 (stored just below the half),
// 12.345 -> 12.35 (stored just above).
double RoundToDecimals(double value, int decimals);

// Quantities, prices and amounts stay below this magnitude: with 15
// significant digits the database's REAL and every print show them exactly,
// and no sum of them can overflow.
inline constexpr double kExactNumberLimit = 1e15;

// True when the value is finite and below kExactNumberLimit in magnitude.
bool IsExactNumber(double value);

// The refusal of a number that is not exact in that sense.
QString NotExactNumberText();
