/*
 * Prepares the data that document tests start from. SetUp adds three goods on top of the base
 * fixture, and the helpers then add scratch lines, orders, money entries and attachments as a test
 * needs them. Most rows go through the builders of Shop(), with Kind() naming the document kind,
 * here sales orders; copies, attachments and counts use SQL on Db() directly. AddOrderCopies needs
 * an order already stored under the given number.
 */
#include "support/DocFixture.h"

#include "platform/db/Query.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/data/dbware.h"

void DocFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  AddGoods("A", "螺丝", 1.0, 1.5);
  AddGoods("B", "螺母", 2.0, 3.0);
  AddGoods("C", "垫片", 0.5, 0.8);
}

const DocEditKind& DocFixture::Kind() const { return SalesOrderKind(); }

void DocFixture::AddGoods(const QString& code, const QString& name, double jhdj, double xsdj) {
  Shop().Goods(code).Name(name).Model("M3").Cost(jhdj).Price(xsdj);
}

qint64 DocFixture::AddScratch(const QString& number, const QString& code, double qty, double price,
                              const QString& status) {
  // The line's name is built from the code, so A gives 名A and not the 螺丝 of the goods record, and
  // its jhdj is 1.0 whatever the goods cost.
  return Shop().ScratchLine(Kind(), number, code, qty, price,
                            {.status = status, .values = {{"spmc", "名" + code}, {"jhdj", 1.0}}});
}

DocHeader SampleHeader(const QString& number) {
  DocHeader h;
  h.date = "2024-01-15";
  h.number = number;
  h.partyCode = "80001";
  h.partyName = "北京销售";
  h.contact = "王五";
  h.phone = "010-1234";
  h.address = "北京";
  h.contract = "HT-9";
  h.salesman = "赵六";
  h.remark = "加急";
  return h;
}

DocHeader DocFixture::Header(const QString& number) const {
  // An empty number gives the kind's prefix and 2401150001, whose first six digits agree with the
  // sample date 2024-01-15.
  DocHeader h = SampleHeader(number.isEmpty() ? Kind().prefix + "2401150001" : number);
  h.payment = "现金";
  h.delivery = "自提";
  return h;
}

// Copies the dd_hzb row only, without order lines. Numbering starts at 2, so upTo = 5 adds DD00002
// to DD00005; an upTo below 2 still adds DD00002. An unknown number adds nothing.
void DocFixture::AddOrderCopies(const QString& number, int upTo) {
  QStringList columns;
  Query info(&Db());
  // Taking the columns from the table itself keeps the copies complete when a column is added.
  // ddbh is left out because each copy gets its own, and iid so that it is not duplicated.
  info.SetSQL("select name from pragma_table_info('dd_hzb') where name not in ('iid','ddbh')");
  info.Open();
  for (; !info.Eof(); info.Next()) columns << info.AsString("name");
  Db().Execute(QString("with recursive n(i) as (select 2 union all select i+1 from n where i<%1) "
                       "insert into dd_hzb(ddbh,%2) select printf('DD%05d',i),%2 from n, dd_hzb "
                       "where ddbh=:number")
                   .arg(upTo)
                   .arg(columns.join(',')),
               {{"number", number}});
}

void DocFixture::AddOrder(const OrderRow& o) {
  TestShop::StoredDoc doc = Shop().Stored(Kind(), o.number);
  doc.Party(o.code, o.name)
      .Date(o.date)
      .With(&DocHeader::address, "北京")
      .With(&DocHeader::contact, "王五")
      .With(&DocHeader::phone, o.phone)
      .With(&DocHeader::salesman, o.salesman)
      .With(&DocHeader::remark, o.remark)
      .With(&DocHeader::contract, o.contract)
      .Status(o.status)
      .HeaderValue("pyzjh", o.initials);
  // Three lines get the codes G01, G02 and G03, none of them among the goods from SetUp. With zero
  // lines the document is saved without any.
  for (int i = 1; i <= o.lines; ++i)
    doc.Line(QString("G%1").arg(i, 2, 10, QChar('0')), i, 1.5,
             {.values = {{"spmc", QString("商品%1").arg(i)}, {"xhgg", "M3"}, {"jhdj", 1.0}}});
  doc.Save();
}

void DocFixture::AddMoneyEntry(const QString& qkdh, double amount) {
  Shop().Money(qkdh, amount).Set("zddh", "CW" + qkdh);
}

void DocFixture::AddAttachment(const QString& number, const QString& table, const QString& column) {
  // Table and column names cannot be bound as SQL parameters, so they are put into the text, while
  // the number is bound.
  Db().Execute(
      QString("insert into %1(%2,wjmc,wjpath) values(:d,'合同','/tmp/x.pdf')").arg(table, column),
      {{"d", number}});
}

int DocFixture::CountWhere(const QString& table, const QString& column, const QString& value) {
  return Scalar(QString("select count(*) from %1 where %2= :v").arg(table, column), {{"v", value}})
      .toInt();
}
