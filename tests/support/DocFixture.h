// A program folder with goods A, B and C, the operator 张三, and helpers over
// one document kind's tables (the sales order's unless a test overrides
// Kind()): scratch lines, the header an editor holds, stored documents with
// their money entries and attachment rows, written through the test builder.
#pragma once

#include <QDate>
#include <QString>

#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "support/ProgramFixture.h"

// A stored document of the fixture's kind.
struct OrderRow {
  QString number;
  QDate date;
  QString code = QStringLiteral("80001");
  QString name = QStringLiteral("北京销售");
  QString initials = QStringLiteral("bjxs");
  QString phone = QStringLiteral("010-1234");
  QString remark;
  QString contract;
  QString status = QStringLiteral("未打印");
  QString salesman;
  int lines = 1;  // lines of goods G01.. of quantity i and price 1.5, i = 1..lines
};

// A header of customer 80001 dated 2024-01-15 (contact, phone, address,
// contract, salesman and remark filled) under number.
DocHeader SampleHeader(const QString& number);

class DocFixture : public ProgramFixture {
 protected:
  void SetUp() override;

  // The kind the helpers write.
  virtual const DocEditKind& Kind() const;

  // A goods item with its purchase and sales price.
  void AddGoods(const QString& code, const QString& name, double jhdj, double xsdj);
  // A scratch line of the document under number.
  qint64 AddScratch(const QString& number, const QString& code, double qty, double price,
                    const QString& status = QString());
  // A header as the editor's fields hold it for a new document (number:
  // the kind's prefix + "2401150001" when none is given).
  DocHeader Header(const QString& number = QString()) const;
  // One value of a stored row.
  QVariant At(const QString& sql, const Params& params = {}) { return Scalar(sql, params); }

  // Stores the document through its kind's save: header, totals and lines.
  void AddOrder(const OrderRow& order);
  // Copies of the stored order's header (lines stay its own) under numbers
  // DD00002 to DD<upTo> (five digits).
  void AddOrderCopies(const QString& number, int upTo);
  // A money entry booked against the document (zddh "CW" + its number).
  void AddMoneyEntry(const QString& qkdh, double amount);
  // An attachment row of the document in the attachments table of that name.
  void AddAttachment(const QString& number, const QString& table = QStringLiteral("dd_wjb"),
                     const QString& column = QStringLiteral("ddbh"));
  int CountWhere(const QString& table, const QString& column, const QString& value);
  static QDate Today() { return QDate::currentDate(); }
};
