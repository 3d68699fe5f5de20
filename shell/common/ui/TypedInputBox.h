// The window side of reading typed dates and numbers: a text that does not
// parse is named in one plain message, and the handler stops on the false
// before it writes anything.
#pragma once

#include "shell/common/TypedInput.h"

bool ParseDate(const QString& text, QDate& date);
bool ParseNumber(const QString& text, double& value);
