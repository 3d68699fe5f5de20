/*
 * Builds the stored data the outbound tests start from and wraps the calls they repeat. SetUp
 * stores the goods, a customer and order O. A test then adds lines with AddScratch, takes a header
 * from Header and hands both to the store through Save. Load goes the other way, from a stored
 * note back to scratch lines. The scratch table is shared by these calls, so the lines must be in
 * it before Save runs.
 */
#include "OutboundFixture.h"

#include "documents/ScratchLines.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundStore.h"
#include "salesorders/SalesOrderKind.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"
#include "support/DocFixture.h"

void OutboundFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  const std::tuple<QString, QString, double, double> goods[] = {
      {"A", "螺丝", 6.0, 12.0}, {"B", "螺母", 3.0, 5.0}, {"C", "垫片", 0.5, 0.8}};
  for (const auto& [code, name, jhdj, xsdj] : goods)
    Shop().Goods(code).Name(name).Model("M3").Cost(jhdj).Price(xsdj).Stock(10);
  Shop()
      .Customer("80001", "北京销售")
      .Contact("王五")
      .Phone("010-1234")
      .Address("北京")
      .Initials("bjxs");
  AddOrder("O", {{"A", 5, 10}, {"B", 8, 4}});
}

void OutboundFixture::AddOrder(const QString& number,
                               const std::vector<std::tuple<QString, double, double>>& lines) {
  TestShop::StoredDoc order = Shop().Stored(SalesOrderKind(), number);
  order.Party("80001")
      .Date({2024, 1, 10})
      .With(&DocHeader::salesman, "赵六")
      .With(&DocHeader::contract, "HT-9")
      .With(&DocHeader::remark, "加急");
  // jhdj is 1.0 here although the goods cost 6, 3 and 0.5, so a profit figured from the line's own
  // value would stand out.
  for (const auto& [code, qty, price] : lines)
    order.Line(code, qty, price, {.values = {{"spmc", "名"}, {"jhdj", 1.0}}});
  order.Save();
}

qint64 OutboundFixture::AddScratch(const QString& number, const QString& code, double qty,
                                   double price, const QString& source) {
  return Shop().ScratchLine(OutboundKind(), number, code, qty, price,
                            {.source = source, .values = {{"spmc", "名"}, {"jhdj", 1.0}}});
}
DocHeader OutboundFixture::Header(const QString& number, const QString& source) const {
  DocHeader h = SampleHeader(number);
  h.source = source;
  return h;
}

void OutboundFixture::Save(const DocHeader& header) {
  PrintContext printed;
  // A failed ASSERT_TRUE returns from this helper only; the calling test runs on.
  ASSERT_TRUE(OutboundStore(Db(), *AppGlobal).Save(header, OperatorName, printed));
}

void OutboundFixture::Load(const QString& number) {
  ScratchLines(OutboundKind(), Db()).Reload(number);
}

double OutboundFixture::Stock(const QString& code) {
  return Scalar("select kcsl from dd_kcb where spbh=:c", {{"c", code}}).toDouble();
}
