#include "SalesOrderFixture.h"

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
  Db().Execute("insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj) values(:c,:n,'M3','个',:j,:x)",
               {{"c", code}, {"n", name}, {"j", jhdj}, {"x", xsdj}});
}

qint64 SalesOrderFixture::AddScratch(const QString& number, const QString& code, double qty,
                                     double price, const QString& status) {
  Params p{{"ddbh", number},      {"spbh", code},  {"spmc", "名" + code},
           {"dw", "个"},          {"ddsl", qty},   {"dj", price},
           {"ddje", qty * price}, {"czy", "李四"}, {"jhdj", 1.0}};
  QString sql = "insert into dd_mxbls(ddbh,spbh,spmc,dw,ddsl,dj,ddje,czy,jhdj";
  QString values = " values(:ddbh,:spbh,:spmc,:dw,:ddsl,:dj,:ddje,:czy,:jhdj";
  if (!status.isEmpty()) {
    sql += ",ddzt";
    values += ",:ddzt";
    p.push_back({"ddzt", status});
  }
  Db().Execute(sql + ")" + values + ")", p);
  return Db().LastInsertId();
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
