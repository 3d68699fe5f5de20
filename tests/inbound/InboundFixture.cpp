/*
 * Puts the database into a known state for the inbound tests and reads back the figures they
 * check. SetUp stores the suppliers and goods that the other helpers refer to by code. A test then
 * stores a purchase order, adds scratch lines that name it and saves them under a header with the
 * same note number. Stock and Progress query the tables directly, so they show what a save or
 * delete really wrote.
 */
#include "InboundFixture.h"

#include <QDate>

#include "inbound/InboundKind.h"
#include "purchasing/PurchaseOrderKind.h"
#include "shell/data/dbware.h"

void InboundFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  Shop().Supplier("20001", "强力五金").Contact("王五").Phone("010-1234").Address("北京");
  Shop().Supplier("20002", "华强电子").Contact("孙七").Phone("010-5678").Address("深圳");
  // The stock argument is left out, so A, B and C each start at 10. Stock checks count from there:
  // 10 and 3 received make 13.
  AddGoods("A", "螺丝", 2.5);
  AddGoods("B", "螺母", 10);
  AddGoods("C", "垫片", 0.5);
}

void InboundFixture::AddGoods(const QString& code, const QString& name, double jhdj, bool stocked,
                              double kcsl) {
  TestShop::GoodsRow goods = Shop().Goods(code);
  goods.Name(name).Model("M3").Cost(jhdj).Price(jhdj);
  // Without stocked the stock step is skipped and kcsl is ignored.
  if (stocked) goods.Stock(kcsl);
}

void InboundFixture::AddPurchaseOrder(const QString& number, const std::vector<OrderLine>& lines,
                                      const QString& contract) {
  TestShop::StoredDoc order = Shop().Stored(PurchaseOrderKind(), number);
  order.Party("20001")
      .With(&DocHeader::salesman, "赵六")
      .With(&DocHeader::remark, "采购备注")
      .With(&DocHeader::contract, contract);
  for (const OrderLine& l : lines)
    order.Line(l.code, l.ordered, l.price,
               {.remark = "行备注", .values = {{"spmc", "名" + l.code}, {"jhdj", l.price}}});
  // The order must be stored before the update below can find its lines. Ordered 3 and received 3
  // gives yjsl 3 and wjsl 0; receiving more than ordered also leaves wjsl at 0, not negative. The
  // update matches by goods, so lines sharing a code would all take the last received figure.
  order.Save();
  // What was received before, without the inbound notes that took it.
  for (const OrderLine& l : lines)
    if (l.received != 0)
      Db().Execute("update dd_cgmxb set yjsl= :r, wjsl=max(sl- :r,0) where cgdh= :n and spbh= :c",
                   {{"r", l.received}, {"n", number}, {"c", l.code}});
}

// jhdj is 1.0 whatever price is passed, so the two can differ on a line.
qint64 InboundFixture::AddScratch(const QString& number, const QString& order, const QString& code,
                                  double qty, double price, const QString& remark) {
  return Shop().ScratchLine(
      InboundKind(), number, code, qty, price,
      {.source = order, .remark = remark, .values = {{"spmc", "名" + code}, {"jhdj", 1.0}}});
}

DocHeader InboundFixture::Header(const QString& number, const QString& order) const {
  DocHeader h;
  // A fixed day in the past. Tests of windows that list recent documents have to move the date
  // themselves.
  h.date = "2024-01-15";
  h.number = number;
  h.source = order;
  h.partyCode = "20001";
  h.partyName = "强力五金";
  h.contact = "王五";
  h.phone = "010-1234";
  h.address = "北京";
  h.contract = "HT-CG";
  h.salesman = "赵六";
  h.remark = "到货";
  return h;
}

double InboundFixture::Stock(const QString& code) {
  return Scalar("select kcsl from dd_kcb where spbh=:c", {{"c", code}}).toDouble();
}

// First what has been received, then what is still outstanding. It suits orders with one line per
// goods, since the code is the only key within the order.
std::pair<double, double> InboundFixture::Progress(const QString& order, const QString& code) {
  const Params key{{"o", order}, {"c", code}};
  return {Scalar("select yjsl from dd_cgmxb where cgdh=:o and spbh=:c", key).toDouble(),
          Scalar("select wjsl from dd_cgmxb where cgdh=:o and spbh=:c", key).toDouble()};
}
