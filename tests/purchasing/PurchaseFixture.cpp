/*
 * Fills the test database with goods at three different purchase prices and with three suppliers
 * before each test. The helpers then add what a single test needs: scratch lines of a purchase
 * order, quantities received, or a stored sales order to convert. Header touches no table; it
 * returns a header for supplier 90001 to be saved with the scratch lines of the same number.
 */
#include "PurchaseFixture.h"

#include "inbound/InboundKind.h"
#include "purchasing/PurchaseOrderKind.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

void PurchaseFixture::SetUp() {
  ProgramFixture::SetUp();
  // Tests find 李四 on the lines, so a different name here shows where a save writes its own
  // operator.
  OperatorName = QStringLiteral("张三");
  AddGoods("A", 2.5);
  AddGoods("B", 1.0);
  AddGoods("C", 0.125);
  const std::tuple<QString, QString, QString, QString, QString, QString> suppliers[] = {
      {"90001", "华南五金", "钱八", "020-1", "广州", "hnwj"},
      {"90002", "华北五金", "孙七", "010-2", "天津", "hbwj"},
      {"91001", "东海贸易", "周九", "021-3", "上海", "dhmy"}};
  for (const auto& [code, name, contact, phone, address, initials] : suppliers)
    Shop().Supplier(code, name).Contact(contact).Phone(phone).Address(address).Initials(initials);
}

void PurchaseFixture::AddGoods(const QString& code, double jhdj) {
  // The selling price of 9 differs from every cost used here, so a test notices if the wrong price
  // is taken.
  Shop().Goods(code).Name("货" + code).Model("M3").Cost(jhdj).Price(9).Initials(code);
}

void PurchaseFixture::AddScratch(const QString& number, const QString& code, double qty,
                                 double price, const QString& source) {
  Shop().ScratchLine(
      PurchaseOrderKind(), number, code, qty, price,
      {.source = source, .remark = "行备注", .values = {{"spmc", code}, {"jhdj", 1.0}}});
}
void PurchaseFixture::AddInbound(const QString& cgdh, const QString& code, double qty) {
  Db().Execute("insert into dd_rkmxb(ddbh,cgdh,spbh,sl) values('RK1',:n,:c,:q)",
               {{"n", cgdh}, {"c", code}, {"q", qty}});
}

// The codes need not exist among the goods, which lets a test order goods that are gone.
void PurchaseFixture::AddSalesOrder(const std::vector<std::pair<QString, double>>& lines) {
  TestShop::StoredDoc order = Shop().Stored(SalesOrderKind(), "DD0001");
  order.Party("80001", "北京销售")
      .Date({2024, 1, 10})
      .With(&DocHeader::contact, "王五")
      .With(&DocHeader::contract, "HT-7")
      .With(&DocHeader::remark, "急单")
      .With(&DocHeader::salesman, "赵六");
  for (const auto& [code, qty] : lines)
    order.Line(code, qty, 9, {.remark = "订单行", .values = {{"sppyzjh", "hw"}, {"jhdj", 1.0}}});
  // The lines must be stored before the update below can mark them.
  order.Save();
  // One of each delivered already (no outbound note needed for these tests).
  Db().Execute("update dd_mxb set yjsl=1 where ddbh='DD0001'");
}

DocHeader PurchaseFixture::Header(const QString& number) const {
  DocHeader h;
  h.date = "2024-01-15";
  h.number = number;
  h.partyCode = "90001";
  h.partyName = "华南五金";
  h.contact = "钱八";
  h.phone = "020-1";
  h.address = "广州";
  h.contract = "HT-7";
  h.salesman = "赵六";
  h.remark = "月底前";
  return h;
}
