#include "documents/PurchaseLinks.h"

#include <QDate>
#include <algorithm>

#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "shell/common/TypedInput.h"

namespace {

const char* const kReceivedSql =
    "select sum(sl) as expr1001 from dd_rkmxb where cgdh= :cgdh and spbh= :spbh";
const char* const kOrderedScratchSql =
    "select sum(sl) as expr1001 from dd_cgmxbls where spbh= :spbh";

}  // namespace

Params PurchaseLineFromOrderLine(Connection& conn, const Query& line, const QString& cgdh) {
  const QString goods = line.AsString(QStringLiteral("spbh"));
  const double price = GoodsPurchasePrice(conn, goods);
  const double ordered = line.AsFloat(QStringLiteral("ddsl"));
  Params row{{QStringLiteral("ddbh"), line.AsString(QStringLiteral("ddbh"))},
             {QStringLiteral("cgdh"), cgdh}};
  for (const char* text : {"khbh", "khmc", "khdz", "khpyzjh", "lxr", "lxdh", "ywy", "spbh", "spmc",
                           "xhgg", "sppyzjh", "dw"})
    row.push_back({QString::fromLatin1(text), line.AsString(QString::fromLatin1(text))});
  row.insert(row.end(), {{QStringLiteral("sl"), ordered},
                         {QStringLiteral("dj"), price},
                         {QStringLiteral("je"), ordered * price},
                         {QStringLiteral("czy"), line.AsString(QStringLiteral("czy"))},
                         {QStringLiteral("drq"), line.Value(QStringLiteral("drq"))},
                         {QStringLiteral("bzsm"), line.AsString(QStringLiteral("bzsm"))},
                         {QStringLiteral("jhdj"), price},
                         {QStringLiteral("htbh"), line.AsString(QStringLiteral("htbh"))}});
  return row;
}

DocHeader PurchaseHeaderFromOrder(const DocHeader& order, const QString& cgdh) {
  DocHeader h;
  h.date = DateText(QDate::currentDate());
  h.number = cgdh;
  h.source = order.number;
  h.contract = order.contract;
  h.remark = order.remark;
  h.salesman = order.salesman;
  return h;
}

double ReceivedQuantity(Connection& conn, const QString& cgdh, const QString& goods) {
  return conn
      .Scalar(QString::fromUtf8(kReceivedSql),
              {{QStringLiteral("cgdh"), cgdh}, {QStringLiteral("spbh"), goods}})
      .toDouble();
}

void AddPurchaseProgress(Connection& conn, const QString& cgdh, const Query& line, Params& values) {
  const QString goods = line.AsString(QStringLiteral("spbh"));
  const double received = ReceivedQuantity(conn, cgdh, goods);
  const double ordered =
      conn.Scalar(QString::fromUtf8(kOrderedScratchSql), {{QStringLiteral("spbh"), goods}})
          .toDouble();
  values.push_back({QStringLiteral("yjsl"), received});
  values.push_back({QStringLiteral("wjsl"), std::max(ordered - received, 0.0)});
}
