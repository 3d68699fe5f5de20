/*
 * Carries goods from a sales order to a purchase order and on to an inbound note, and keeps the
 * received (yjsl) and outstanding (wjsl) quantities of purchase lines. The line builders return
 * SQL for the next document's scratch lines, and the header builders fill the matching header.
 * Progress is worked out afresh from the stored inbound lines, not adjusted by a difference, so
 * repeating it does no harm; inbound lines have to be stored or removed before RelinkPurchaseLine
 * runs.
 */
#include "documents/PurchaseLinks.h"

#include <QDate>
#include <algorithm>

#include "documents/DocConversion.h"
#include "documents/ScratchLines.h"
#include "platform/db/Query.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

const char* const kReceivedSql =
    "select sum(sl) as expr1001 from dd_rkmxb where cgdh= :cgdh and spbh= :spbh";
// Filters by goods alone, so it counts the whole scratch table as one purchase order.
const char* const kOrderedScratchSql =
    "select sum(sl) as expr1001 from dd_cgmxbls where spbh= :spbh";
const char* const kOrderedSql =
    "select sum(sl) as expr1001 from dd_cgmxb where cgdh= :cgdh and spbh= :spbh";
const char* const kSetProgressSql =
    "update dd_cgmxb set yjsl= :yjsl,wjsl= :wjsl where cgdh= :cgdh and spbh= :spbh";

// yjsl and wjsl of a purchase order's goods that it orders `ordered` of.
Params Progress(Connection& conn, const QString& cgdh, const QString& goods, double ordered) {
  const double received = ReceivedQuantity(conn, cgdh, goods);
  // Ordered 10 and received 4 leaves wjsl 6. Received 12 gives wjsl 0, not -2, while yjsl still
  // shows the 12.
  return {{QStringLiteral("yjsl"), received},
          {QStringLiteral("wjsl"), std::max(ordered - received, 0.0)}};
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference may be held. No
// scratch table is set, so it serves for reading the stored tables and not for a ScratchLines.
const DocEditKind& PurchaseOrderTables() {
  static const DocEditKind kind = [] {
    DocEditKind k;
    k.prefix = QStringLiteral("CG");
    k.lineTable = QStringLiteral("dd_cgmxb");
    k.headerTable = QStringLiteral("dd_cghzb");
    k.numberColumn = QStringLiteral("cgdh");
    k.qtyColumn = QStringLiteral("sl");
    k.amountColumn = QStringLiteral("je");
    k.party = PartyKind::Supplier;
    return k;
  }();
  return kind;
}

LineSql PurchaseLineFromOrderLine() {
  const QString price = GoodsPurchasePriceOf(QStringLiteral("spbh"));
  const QString ordered = NumberOf(QStringLiteral("ddsl"));
  // The amount is made from the same two expressions as quantity and price, so the three agree on
  // the line. :number is left for the caller to bind.
  return FromSourceLine({{QStringLiteral("ddbh"), TextOf(QStringLiteral("ddbh"))},
                         {QStringLiteral("cgdh"), QStringLiteral(":number")}},
                        ordered, price, QStringLiteral("%1*%2").arg(ordered, price), price);
}

// Starts from an empty header instead of a copy: the order's party is the customer, whose code and
// address must not pass for the supplier's.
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

// Appends to values, which must not hold yjsl or wjsl yet. Lines of the same goods get the same
// figures: lines of 6 and 4 with 3 received both get yjsl 3 and wjsl 7.
void AddPurchaseProgress(Connection& conn, const QString& cgdh, const Query& line, Params& values) {
  const QString goods = line.AsString(QStringLiteral("spbh"));
  const double ordered =
      conn.Scalar(QString::fromUtf8(kOrderedScratchSql), {{QStringLiteral("spbh"), goods}})
          .toDouble();
  const Params progress = Progress(conn, cgdh, goods, ordered);
  values.insert(values.end(), progress.begin(), progress.end());
}

void RelinkPurchaseLine(Connection& conn, const QString& cgdh, const QString& goods) {
  if (cgdh.isEmpty()) return;
  const Params key{{QStringLiteral("cgdh"), cgdh}, {QStringLiteral("spbh"), goods}};
  const double ordered = conn.Scalar(QString::fromUtf8(kOrderedSql), key).toDouble();
  Params values = Progress(conn, cgdh, goods, ordered);
  // Progress fills :yjsl and :wjsl of the update; the key fills the :cgdh and :spbh of its where.
  values.insert(values.end(), key.begin(), key.end());
  conn.Execute(QString::fromUtf8(kSetProgressSql), values);
}

// Takes what is still to come, not what was ordered: of 10 ordered with 4 received the note gets
// 6. The amount is rounded here, so 3 at 0.333 gives 1.00.
LineSql InboundLineFromPurchaseLine() {
  const QString outstanding = NumberOf(QStringLiteral("wjsl")),
                price = NumberOf(QStringLiteral("dj"));
  return FromSourceLine({{QStringLiteral("ddbh"), QStringLiteral(":number")},
                         {QStringLiteral("cgdh"), TextOf(QStringLiteral("cgdh"))}},
                        outstanding, price,
                        QStringLiteral("round_to_decimals(%1*%2,2)").arg(outstanding, price),
                        NumberOf(QStringLiteral("jhdj")));
}

DocHeader InboundHeaderFromPurchase(const DocHeader& purchase, const QString& number) {
  // A full copy, unlike the purchase header made from an order, because the supplier stays the
  // party.
  DocHeader h = purchase;
  h.source = purchase.number;
  h.number = number;
  h.date = DateText(QDate::currentDate());
  return h;
}
