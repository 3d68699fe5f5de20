/*
 * Adds two customers, three goods, pick lists, two salesmen and the own company's details to what
 * ProgramFixture::SetUp prepares, so that call comes first. The helpers build on these records:
 * Header repeats customer K01 by hand, so a change to that customer has to be made in both places.
 */
#include "OfferFixture.h"

#include <QDate>

#include "shell/Global.h"
#include "shell/data/dbware.h"

void OfferFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  Shop()
      .Customer("K01", "北京华天")
      .Contact("王五")
      .Phone("010-1234")
      .Address("北京")
      .Set("czhm", "010-9")
      .Set("khyh", "工行")
      .Set("gszh", "6222")
      .Set("gssh", "91110");
  Shop().Customer("AK0", "上海天华").Contact("孙七").Phone("021-5678").Address("浦东");
  // The first row fixes the tuple type, so the later ones can be plain braces with values that
  // convert to it.
  for (const auto& [code, name, model, unit, jhdj, xsdj, initials] :
       {std::tuple{"G1", "X12Y", "", "个", 1, 2, "xy"},
        {"G2", "螺母", "M12", "个", 3, 4, "lm"},
        {"A123", "杂项", "", "件", 5, 6, "zx"}})
    Shop().Goods(code).Name(name).Model(model).Unit(unit).Cost(jhdj).Price(xsdj).Initials(initials);
  Shop().PickList("付款方式", {"转账", "现金"});
  Shop().PickList("送货方式", {"自提"});
  Shop().PickList("交货地点", {"工地", "仓库"});
  Shop().PickList("单据状态", {"已发货"});
  Shop().Salesman("赵六", "139");
  Shop().Salesman("周九", "138");
  // Without a where clause this fills the rows already there and inserts none.
  Db().Execute(
      "update dd_yfgsmcb set gsmc='本公司',gsdh='010-1',gsdz='北京',gscz='010-2',gslxr='钱八',"
      "gskhyh='建行',gszh='6227',gssh='91100'");
}

// The goods name is made from the code, G1 giving 名G1, and the cost is 1.0 whatever the price.
qint64 OfferFixture::AddScratch(const DocEditKind& kind, const QString& number, const QString& code,
                                double qty, double price, const QString& remark) {
  return Shop().ScratchLine(kind, number, code, qty, price,
                            {.remark = remark, .values = {{"spmc", "名" + code}, {"jhdj", 1.0}}});
}

DocHeader OfferFixture::Header(const QString& number) const {
  DocHeader h;
  h.date = "2024-01-15";
  h.number = number;
  h.partyCode = "K01";
  h.partyName = "北京华天";
  h.contact = "王五";
  h.phone = "010-1234";
  h.address = "北京";
  h.contract = "30天";
  h.salesman = "赵六";
  h.remark = "加急";
  h.payment = "现金";
  h.delivery = "自提";
  return h;
}

QString OfferFixture::Today(const QString& prefix, const QString& serial) {
  return TodaysNumber(prefix, serial);
}
