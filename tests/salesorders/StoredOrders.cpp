/*
 * Writes orders, money entries and attachment rows through the test shop or plain SQL, so tests
 * can have stored data without running the save.
 */
#include "StoredOrders.h"

#include "salesorders/SalesOrderKind.h"

void StoredOrdersFixture::AddOrder(const OrderRow& o) {
  TestShop::StoredDoc order = Shop().Stored(SalesOrderKind(), o.number);
  order.Party(o.code, o.name)
      .Date(o.date)
      .With(&DocHeader::address, "北京")
      .With(&DocHeader::contact, "王五")
      .With(&DocHeader::phone, o.phone)
      .With(&DocHeader::salesman, o.salesman)
      .With(&DocHeader::remark, o.remark)
      .With(&DocHeader::contract, o.contract)
      .Status(o.status)
      .HeaderValue("pyzjh", o.initials);
  // With lines = 3 this adds G01, G02 and G03 with quantities 1, 2 and 3; with 0 the order gets no
  // lines.
  for (int i = 1; i <= o.lines; ++i)
    order.Line(QString("G%1").arg(i, 2, 10, QChar('0')), i, 1.5,
               {.values = {{"spmc", QString("商品%1").arg(i)}, {"xhgg", "M3"}, {"jhdj", 1.0}}});
  order.Save();
}

void StoredOrdersFixture::AddMoneyEntry(const QString& qkdh, double amount) {
  // The entry number derives from the order number, so two entries for one order share the same
  // zddh.
  Shop().Money(qkdh, amount).Set("zddh", "CW" + qkdh);
}

void StoredOrdersFixture::AddAttachment(const QString& number) {
  Db().Execute("insert into dd_wjb(ddbh,wjmc,wjpath) values(:d,'合同','/tmp/x.pdf')",
               {{"d", number}});
}

int StoredOrdersFixture::CountWhere(const QString& table, const QString& column,
                                    const QString& value) {
  // Names cannot be bound, so table and column go into the SQL text and must be plain identifiers.
  return Scalar(QString("select count(*) from %1 where %2= :v").arg(table, column), {{"v", value}})
      .toInt();
}
