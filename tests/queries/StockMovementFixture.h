// Goods with stock rows and the four kinds of stock-moving lines, written
// directly, for the stock movement report and the per-goods detail.
#pragma once

#include <QDate>

#include "support/ProgramFixture.h"

class StockMovementFixture : public ProgramFixture {
 protected:
  // A goods item as the goods editor writes it, with its stock row and the
  // opening quantity the opening-stock dialog sets (unset when null).
  void AddGoods(const QString& spbh, const QString& spmc, double jhdj,
                const QVariant& qcsl = QVariant()) {
    Db().Execute(
        "insert into dd_spmcb(spbh,spmc,xhgg,dw,jhdj,xsdj,pyzjh,zdspbh) "
        "values(:spbh,:spmc,:xhgg,'个',:jhdj,0,:pyzjh,:spbh)",
        {{"spbh", spbh},
         {"spmc", spmc},
         {"xhgg", "M-" + spbh},
         {"jhdj", jhdj},
         {"pyzjh", "PY" + spbh}});
    AddStockRow(spbh, spmc, qcsl);
  }
  // A stock row alone, as the goods import leaves one without a goods record.
  void AddStockRow(const QString& spbh, const QString& spmc, const QVariant& qcsl = QVariant()) {
    Db().Execute(
        "insert into dd_kcb(spbh,spmc,xhgg,dw,kcsl,qcsl) values(:spbh,:spmc,:xhgg,'个',0,:qcsl)",
        {{"spbh", spbh}, {"spmc", spmc}, {"xhgg", "M-" + spbh}, {"qcsl", qcsl}});
  }

  // A stored line of a note or return in one of the four line tables; the
  // number goes to the table's own number column.
  void AddLine(const QString& table, const QString& number, const QString& spbh, double sl,
               const QDate& drq, double dj = 0) {
    const QString numberColumn = table.startsWith("dd_ck") ? "xsdh" : "ddbh";
    Db().Execute(QString("insert into %1(%2,spbh,spmc,sl,dj,je,drq,czy,bzsm) "
                         "values(:n,:spbh,:spmc,:sl,:dj,:je,:drq,'admin','')")
                     .arg(table, numberColumn),
                 {{"n", number},
                  {"spbh", spbh},
                  {"spmc", "品" + spbh},
                  {"sl", sl},
                  {"dj", dj},
                  {"je", sl * dj},
                  {"drq", drq}});
  }
  void In(const QString& spbh, double sl, const QDate& drq, double dj = 0) {
    AddLine("dd_rkmxb", "RK" + drq.toString("yyMMdd") + "0001", spbh, sl, drq, dj);
  }
  void InReturn(const QString& spbh, double sl, const QDate& drq) {
    AddLine("dd_rkmxbth", "JT" + drq.toString("yyMMdd") + "0001", spbh, sl, drq);
  }
  void Out(const QString& spbh, double sl, const QDate& drq, double dj = 0) {
    AddLine("dd_ckmxb", "CK" + drq.toString("yyMMdd") + "0001", spbh, sl, drq, dj);
  }
  void OutReturn(const QString& spbh, double sl, const QDate& drq) {
    AddLine("dd_ckmxbth", "CT" + drq.toString("yyMMdd") + "0001", spbh, sl, drq);
  }
};
