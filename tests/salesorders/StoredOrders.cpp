#include "StoredOrders.h"

void StoredOrdersFixture::AddOrder(const OrderRow& o) {
  double qty = 0, amount = 0;
  for (int i = 1; i <= o.lines; ++i) {
    qty += i;
    amount += i * 1.5;
    Db().Execute(
        "insert into dd_mxb(ddbh,khbh,khmc,spbh,spmc,xhgg,dw,ddsl,dj,ddje,jhdj,yjsl,drq,czy,"
        "bzsm,ddzt) values(:ddbh,:khbh,:khmc,:spbh,:spmc,'M3','个',:ddsl,1.5,:ddje,1,0,:drq,"
        "'李四','',:ddzt)",
        {{"ddbh", o.number},
         {"khbh", o.code},
         {"khmc", o.name},
         {"spbh", QString("G%1").arg(i, 2, 10, QChar('0'))},
         {"spmc", QString("商品%1").arg(i)},
         {"ddsl", double(i)},
         {"ddje", i * 1.5},
         {"drq", o.date},
         {"ddzt", o.status}});
  }
  Db().Execute(
      "insert into dd_hzb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,htbh,"
      "ddzt) values(:ddbh,:khbh,:khmc,'北京',:pyzjh,'王五',:lxdh,:ywy,:ddsl,:ddje,:drq,'李四',"
      ":bzsm,:htbh,:ddzt)",
      {{"ddbh", o.number},
       {"khbh", o.code},
       {"khmc", o.name},
       {"pyzjh", o.initials},
       {"lxdh", o.phone},
       {"ywy", o.salesman},
       {"ddsl", qty},
       {"ddje", amount},
       {"drq", o.date},
       {"bzsm", o.remark},
       {"htbh", o.contract},
       {"ddzt", o.status}});
}

void StoredOrdersFixture::AddMoneyEntry(const QString& qkdh, double amount) {
  Db().Execute("insert into dd_hkb(zddh,qkdh,hkje,bz) values(:z,:q,:j,'应收款')",
               {{"z", "CW" + qkdh}, {"q", qkdh}, {"j", amount}});
}

void StoredOrdersFixture::AddAttachment(const QString& number) {
  Db().Execute("insert into dd_wjb(ddbh,wjmc,wjpath) values(:d,'合同','/tmp/x.pdf')",
               {{"d", number}});
}

int StoredOrdersFixture::CountWhere(const QString& table, const QString& column,
                                    const QString& value) {
  return Scalar(QString("select count(*) from %1 where %2= :v").arg(table, column), {{"v", value}})
      .toInt();
}
