// Stored sales orders for the list, picker and batch tests: headers with
// their lines, money entries and attachment rows.
#pragma once

#include <QDate>
#include <QString>

#include "SalesOrderFixture.h"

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
  int lines = 1;  // lines of quantity i and price 1.5, i = 1..lines
};

class StoredOrdersFixture : public SalesOrderFixture {
 protected:
  // Stores the header with its totals and lines.
  void AddOrder(const OrderRow& order);
  void AddMoneyEntry(const QString& qkdh, double amount);
  void AddAttachment(const QString& number);
  int CountWhere(const QString& table, const QString& column, const QString& value);
  static QDate Today() { return QDate::currentDate(); }
};
