#include "InboundFixture.h"

#include <QDate>

#include "shell/data/dbware.h"

void InboundFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  Db().Execute(
      "insert into dd_gysmcb(gysbh,gysmc,lxr,lxdh,gysdz,pyzjh) values"
      "('20001','强力五金','王五','010-1234','北京','qlwj'),"
      "('20002','华强电子','孙七','010-5678','深圳','hqdz')");
  AddGoods("A", "螺丝", 2.5);
  AddGoods("B", "螺母", 10);
  AddGoods("C", "垫片", 0.5);
}

void InboundFixture::AddGoods(const QString& code, const QString& name, double jhdj, bool stocked,
                              double kcsl) {
  Db().Execute("insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj) values(:c,:n,'M3','个',:j,:j)",
               {{"c", code}, {"n", name}, {"j", jhdj}});
  if (stocked)
    Db().Execute("insert into dd_kcb(spbh,spmc,kcsl) values(:c,:n,:k)",
                 {{"c", code}, {"n", name}, {"k", kcsl}});
}

void InboundFixture::AddPurchaseOrder(const QString& number, const std::vector<OrderLine>& lines,
                                      const QString& contract) {
  double sl = 0, je = 0;
  for (const OrderLine& l : lines) {
    Db().Execute(
        "insert into dd_cgmxb(cgdh,khbh,khmc,lxr,spbh,spmc,dw,sl,dj,je,jhdj,yjsl,wjsl,czy,drq,"
        "bzsm,htbh) values(:n,'20001','强力五金','王五',:c,'名'||:c,'个',:s,:d,:s*:d,:d,:r,"
        "max(:s-:r,0),'李四',:t,'行备注',:h)",
        {{"n", number},
         {"c", l.code},
         {"s", l.ordered},
         {"d", l.price},
         {"r", l.received},
         {"t", QDate::currentDate()},
         {"h", contract}});
    sl += l.ordered;
    je += l.ordered * l.price;
  }
  Db().Execute(
      "insert into dd_cghzb(cgdh,khbh,khmc,lxr,lxdh,khdz,ywy,sl,je,drq,czy,bzsm,htbh) "
      "values(:n,'20001','强力五金','王五','010-1234','北京','赵六',:s,:j,:t,'李四','采购备注',:h)",
      {{"n", number}, {"s", sl}, {"j", je}, {"t", QDate::currentDate()}, {"h", contract}});
}

qint64 InboundFixture::AddScratch(const QString& number, const QString& order, const QString& code,
                                  double qty, double price, const QString& remark) {
  Db().Execute(
      "insert into dd_rkmxbls(ddbh,cgdh,spbh,spmc,dw,sl,dj,je,czy,bzsm,jhdj) "
      "values(:n,:o,:c,'名'||:c,'个',:s,:d,:s*:d,'李四',:b,1)",
      {{"n", number}, {"o", order}, {"c", code}, {"s", qty}, {"d", price}, {"b", remark}});
  return Db().LastInsertId();
}

DocHeader InboundFixture::Header(const QString& number, const QString& order) const {
  DocHeader h;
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

std::pair<double, double> InboundFixture::Progress(const QString& order, const QString& code) {
  const Params key{{"o", order}, {"c", code}};
  return {Scalar("select yjsl from dd_cgmxb where cgdh=:o and spbh=:c", key).toDouble(),
          Scalar("select wjsl from dd_cgmxb where cgdh=:o and spbh=:c", key).toDouble()};
}
