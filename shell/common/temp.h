// Amounts in Chinese capital figures, rounding to decimals and the numeric key filter.
#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// An amount in Chinese capital figures for printouts, from its plain number
// text ("1234.56" -> 壹仟贰佰叁拾肆元伍角陆分, "100" -> 壹佰元整). A leading '-'
// reads 负.
QString AmountInWords(const QString& amount);
// The same for a value, written as plain number text first.
QString AmountInWords(double amount);

// The capital figure of a digit character; empty for any other character.
QString CapitalDigit(QChar digit);
// The unit of an integer digit at a place (0 = units): 元 拾 佰 仟 万 拾 佰 仟 亿 ...
QString CapitalPlaceUnit(int place);
// The unit of a decimal digit at a place after the point (1 = 角, 2 = 分, else empty).
QString CapitalFractionUnit(int place);

// Rounds to a number of decimals (0-9; every caller passes 2): the exact value
// the double holds times 10^decimals, rounded to an integer with ties to even,
// divided again. 0.125 -> 0.12, 2.675 -> 2.67 (stored just below the half),
// 12.345 -> 12.35 (stored just above).
double RoundToDecimals(double value, int decimals);

// True when a key may reach a numeric edit field: a digit, '-', '.',
// backspace (8) or escape (27). It looks at one key at a time.
bool NumericKeyFilter(QChar key);

// Drops every typed character that NumericKeyFilter refuses before it reaches
// the edit field; navigation and control keys (Enter, Tab, arrows, Ctrl+C) pass.
class NumericKeyGuard : public QObject {
  Q_OBJECT
 public:
  // Installs a guard on the edit field, owned by it.
  static void Install(QLineEdit* edit);
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
