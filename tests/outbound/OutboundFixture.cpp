#include "OutboundFixture.h"

#include "documents/ScratchLines.h"
#include "outbound/OutboundKind.h"
#include "outbound/OutboundStore.h"
#include "shell/Global.h"
#include "shell/data/dbware.h"

void OutboundFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  const std::tuple<QString, QString, double, double> goods[] = {
      {"A", "螺丝", 6.0, 12.0}, {"B", "螺母", 3.0, 5.0}, {"C", "垫片", 0.5, 0.8}};
  for (const auto& [code, name, jhdj, xsdj] : goods) {
    Db().Execute("insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj) values(:c,:n,'M3','个',:j,:x)",
                 {{"c", code}, {"n", name}, {"j", jhdj}, {"x", xsdj}});
    Db().Execute("insert into dd_kcb(spbh,spmc,kcsl) values(:c,:n,10)", {{"c", code}, {"n", name}});
  }
  Db().Execute(
      "insert into dd_khmcb(khbh,khmc,lxr,lxdh,khdz,pyzjh) values"
      "('80001','北京销售','王五','010-1234','北京','bjxs')");
  AddOrder("O", {{"A", 5, 10}, {"B", 8, 4}});
}

void OutboundFixture::AddOrder(const QString& number,
                               const std::vector<std::tuple<QString, double, double>>& lines) {
  Db().Execute(
      "insert into dd_hzb(ddbh,khbh,khmc,khdz,lxr,lxdh,ywy,htbh,bzsm,drq) "
      "values(:n,'80001','北京销售','北京','王五','010-1234','赵六','HT-9','加急','2024-01-10')",
      {{"n", number}});
  for (const auto& [code, qty, price] : lines)
    Db().Execute(
        "insert into dd_mxb(ddbh,khbh,khmc,spbh,spmc,dw,ddsl,dj,ddje,jhdj,wjsl,yjsl,czy,drq,"
        "htbh) values(:n,'80001','北京销售',:c,'名',"
        "'个',:q,:p,:q*:p,1,:q,0,'李四','2024-01-10','HT-9')",
        {{"n", number}, {"c", code}, {"q", qty}, {"p", price}});
}

qint64 OutboundFixture::AddScratch(const QString& number, const QString& code, double qty,
                                   double price, const QString& source) {
  Db().Execute(
      "insert into dd_ckmxbls(ddbh,xsdh,spbh,spmc,dw,sl,dj,je,czy,jhdj) "
      "values(:o,:n,:c,'名','个',:q,:p,:q*:p,'李四',1)",
      {{"o", source}, {"n", number}, {"c", code}, {"q", qty}, {"p", price}});
  return Db().LastInsertId();
}

DocHeader OutboundFixture::Header(const QString& number, const QString& source) const {
  DocHeader h;
  h.date = "2024-01-15";
  h.number = number;
  h.source = source;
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

void OutboundFixture::Save(const DocHeader& header) {
  PrintContext printed;
  ASSERT_TRUE(OutboundStore(Db(), *AppGlobal).Save(header, OperatorName, printed));
}

void OutboundFixture::Load(const QString& number) {
  ScratchLines(OutboundKind(), Db()).Reload(number);
}

double OutboundFixture::Stock(const QString& code) {
  return Scalar("select kcsl from dd_kcb where spbh=:c", {{"c", code}}).toDouble();
}
