// A program folder with customers, goods, salesmen and pick lists for the
// quotation and contract tests, and helpers over either kind's tables.
#pragma once

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "support/ProgramFixture.h"

class OfferFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  // A scratch line of the kind under number; returns its iid.
  qint64 AddScratch(const DocEditKind& kind, const QString& number, const QString& code, double qty,
                    double price, const QString& remark = QString());
  // A header as an editor's fields hold it.
  DocHeader Header(const QString& number) const;
  // Today's number of a prefix with a serial: "BJ" + yymmdd + serial.
  static QString Today(const QString& prefix, const QString& serial);
};
