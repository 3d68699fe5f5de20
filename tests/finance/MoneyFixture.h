// A program folder with customers, suppliers and a settlement pick list for
// the money entries, and helpers that store entries and read them back.
#pragma once

#include <QDate>
#include <QString>

#include "support/ProgramFixture.h"

class MoneyFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  // Stores an entry directly (bz "应收款" or "应付款", date as stored text).
  qint64 AddEntry(const QString& bz, const QString& number, const QString& party, double amount,
                  const QString& date);
  // A column of the entry with that number.
  QVariant EntryValue(const QString& number, const QString& column);
  // Today's money-entry number stem: "CW" + yymmdd.
  static QString TodayStem();
  static QString Day(const QDate& date);
};
