#include "OfferFixture.h"

#include <QDate>

#include "shell/Global.h"
#include "shell/data/dbware.h"

void OfferFixture::SetUp() {
  ProgramFixture::SetUp();
  OperatorName = QStringLiteral("张三");
  Db().Execute(
      "insert into dd_khmcb(khbh,khmc,lxr,lxdh,khdz,pyzjh,czhm,khyh,gszh,gssh) values"
      "('K01','北京华天','王五','010-1234','北京','bjht','010-9','工行','6222','91110'),"
      "('AK0','上海天华','孙七','021-5678','浦东','shth','','','','')");
  Db().Execute(
      "insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj,pyzjh) values"
      "('G1','X12Y','','个',1,2,'xy'),('G2','螺母','M12','个',3,4,'lm'),"
      "('A123','杂项','','件',5,6,'zx')");
  Db().Execute(
      "insert into dd_fzb(bz,nr) values('付款方式','转账'),('付款方式','现金'),"
      "('送货方式','自提'),('交货地点','工地'),('交货地点','仓库'),('单据状态','已发货')");
  Db().Execute("insert into dd_ywyb(xm,lxdh) values('赵六','139'),('周九','138')");
  Db().Execute(
      "update dd_yfgsmcb set gsmc='本公司',gsdh='010-1',gsdz='北京',gscz='010-2',gslxr='钱八',"
      "gskhyh='建行',gszh='6227',gssh='91100'");
}

qint64 OfferFixture::AddScratch(const DocEditKind& kind, const QString& number, const QString& code,
                                double qty, double price, const QString& remark) {
  Db().Execute(QStringLiteral("insert into %1(ddbh,spbh,spmc,dw,ddsl,dj,ddje,czy,jhdj,bzsm) "
                              "values(:ddbh,:spbh,:spmc,'个',:ddsl,:dj,:ddje,'李四',1,:bzsm)")
                   .arg(kind.scratchTable),
               {{"ddbh", number},
                {"spbh", code},
                {"spmc", "名" + code},
                {"ddsl", qty},
                {"dj", price},
                {"ddje", qty * price},
                {"bzsm", remark}});
  return Db().LastInsertId();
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
  return prefix + QDate::currentDate().toString("yyMMdd") + serial;
}
