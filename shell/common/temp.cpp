#include "shell/common/temp.h"

#include <cmath>

// Placeholder bodies; the full routines follow.
QString AmountInWords(double) { return QString(); }

double RoundToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

bool NumericKeyFilter(QChar key) {
  return key.isDigit() || key == '-' || key == '.' || key == QChar(8) || key == QChar(27);
}
