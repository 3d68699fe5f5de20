#include "PurchaseFixture.h"

#include "shell/Global.h"
#include "shell/data/dbware.h"

void PurchaseFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  AddGoods("A", 2.5);
  AddGoods("B", 1.0);
  AddGoods("C", 0.125);
  Db().Execute(
      "insert into dd_gysmcb(gysbh,gysmc,lxr,lxdh,gysdz,pyzjh) values"
      "('90001','华南五金','钱八','020-1','广州','hnwj'),"
      "('90002','华北五金','孙七','010-2','天津','hbwj'),"
      "('91001','东海贸易','周九','021-3','上海','dhmy')");
}

void PurchaseFixture::AddGoods(const QString& code, double jhdj) {
  Db().Execute(
      "insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj,pyzjh) "
      "values(:c,:n,'M3','个',:j,9,:c)",
      {{"c", code}, {"n", "货" + code}, {"j", jhdj}});
}

void PurchaseFixture::AddScratch(const QString& number, const QString& code, double qty,
                                 double price, const QString& source) {
  Db().Execute(
      "insert into dd_cgmxbls(ddbh,cgdh,spbh,spmc,dw,sl,dj,je,czy,jhdj,bzsm) "
      "values(:s,:n,:c,:c,'个',:q,:p,:j,'李四',1,'行备注')",
      {{"s", source}, {"n", number}, {"c", code}, {"q", qty}, {"p", price}, {"j", qty * price}});
}

void PurchaseFixture::AddInbound(const QString& cgdh, const QString& code, double qty) {
  Db().Execute("insert into dd_rkmxb(ddbh,cgdh,spbh,sl) values('RK1',:n,:c,:q)",
               {{"n", cgdh}, {"c", code}, {"q", qty}});
}

void PurchaseFixture::AddSalesOrder(const std::vector<std::pair<QString, double>>& lines) {
  Db().Execute(
      "insert into dd_hzb(ddbh,khbh,khmc,drq,htbh,bzsm,ywy) "
      "values('DD0001','80001','北京销售','2024-01-10','HT-7','急单','赵六')");
  for (const auto& [code, qty] : lines)
    Db().Execute(
        "insert into dd_mxb(ddbh,khbh,khmc,khpyzjh,lxr,spbh,spmc,sppyzjh,dw,ddsl,dj,ddje,czy,"
        "drq,bzsm,htbh,jhdj,yjsl) values('DD0001','80001','北京销售','bjxs','王五',:c,:n,'hw',"
        "'个',:q,9,:a,'李四','2024-01-10','订单行','HT-7',1,1)",
        {{"c", code}, {"n", "货" + code}, {"q", qty}, {"a", qty * 9}});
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
