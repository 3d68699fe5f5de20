// The program fixture with goods items and their stock rows written directly,
// for the stock, stocktaking and import tests.
#pragma once

#include "platform/db/Query.h"
#include "support/ProgramFixture.h"

class StockFixture : public ProgramFixture {
 protected:
  // A goods item with its stock row as the goods editor creates it, then the
  // given quantity and limits.
  void AddGoods(const QString& spbh, const QString& spmc, double kcsl, double jhdj = 0,
                double sx = 50, double xx = 10) {
    Db().Execute(
        "insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj,zdspbh) "
        "values(:spbh,:spmc,:xhgg,'个',:jhdj,0,:spbh)",
        {{"spbh", spbh}, {"spmc", spmc}, {"xhgg", "M-" + spbh}, {"jhdj", jhdj}});
    Db().Execute(
        "insert into dd_kcb(spbh,spmc,xhgg,sppyzjh,dw,kcsl,dj,kcje,kczt,sx,xx) "
        "values(:spbh,:spmc,:xhgg,'','个',:kcsl,0,0,'正常',:sx,:xx)",
        {{"spbh", spbh},
         {"spmc", spmc},
         {"xhgg", "M-" + spbh},
         {"kcsl", kcsl},
         {"sx", sx},
         {"xx", xx}});
  }

  QVariant Stock(const QString& spbh, const QString& column = QStringLiteral("kcsl")) {
    return Scalar("select " + column + " from dd_kcb where spbh= :spbh", {{"spbh", spbh}});
  }
  qint64 StockIid(const QString& spbh) {
    return Scalar("select iid from dd_kcb where spbh= :spbh", {{"spbh", spbh}}).toLongLong();
  }

  // A whole table as text, to show that a failed step changed nothing.
  QString Dump(const QString& table) {
    Query q(&Db());
    q.SetSQL("select * from " + table + " order by iid");
    q.Open();
    QString out;
    for (q.First(); !q.Eof(); q.Next()) {
      for (const QString& f : q.FieldNames()) out += q.AsString(f) + '|';
      out += '\n';
    }
    return out;
  }
};
