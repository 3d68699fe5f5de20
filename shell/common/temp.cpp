/*
 * Tests one key by its UTF-16 code, so full-width digits are refused.
 */
#include "shell/common/temp.h"

bool NumericKeyFilter(QChar key) {
  const char16_t c = key.unicode();
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 8 || c == 27;
}
