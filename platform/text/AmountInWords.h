// Amounts in Chinese capital figures, as the printouts write them.
#pragma once

#include <QString>

// An amount in Chinese capital figures for printouts, from its plain number
// text ("1234.56" -> 壹仟贰佰叁拾肆元伍角陆分, "100" -> 壹佰元整). A leading '-'
// reads 负.
QString AmountInWords(const QString& amount);
// The same for a value, written as plain decimal text first (never in exponent
// form, so 1e15 reads as "1000000000000000" does).
QString AmountInWords(double amount);

// The capital figure of a digit character; empty for any other character.
QString CapitalDigit(QChar digit);
// The unit of an integer digit at a place (0 = units): 元 拾 佰 仟 万 拾 佰 仟 亿 ...
QString CapitalPlaceUnit(int place);
// The unit of a decimal digit at a place after the point (1 = 角, 2 = 分, else empty).
QString CapitalFractionUnit(int place);
