/*
 * Gives every sales-order test an operator and three priced goods, A to C, and supplies the
 * scratch lines and header values that the tests start from.
 */
#include "SalesOrderFixture.h"

#include "salesorders/SalesOrderKind.h"
#include "shell/data/dbware.h"

void SalesOrderFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  AddGoods("A", "螺丝", 1.0, 1.5);
  AddGoods("B", "螺母", 2.0, 3.0);
  AddGoods("C", "垫片", 0.5, 0.8);
}

void SalesOrderFixture::AddGoods(const QString& code, const QString& name, double jhdj,
                                 double xsdj) {
  Shop().Goods(code).Name(name).Model("M3").Cost(jhdj).Price(xsdj);
}

qint64 SalesOrderFixture::AddScratch(const QString& number, const QString& code, double qty,
                                     double price, const QString& status) {
  // The line's name and cost do not come from the goods table: A is stored as 名A at cost 1.0, not
  // as 螺丝, and C also costs 1.0 here although AddGoods gave it 0.5.
  return Shop().ScratchLine(SalesOrderKind(), number, code, qty, price,
                            {.status = status, .values = {{"spmc", "名" + code}, {"jhdj", 1.0}}});
}

DocHeader SalesOrderFixture::Header(const QString& number) const {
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
  h.payment = "现金";
  h.delivery = "自提";
  return h;
}
