/*
 * Keeps a sales order's delivery figures in step with the outbound notes and turns an order into
 * the start of a new note. The relink functions sum the stored rows afresh instead of adding
 * differences, so they can be repeated without drift, but they must run after the notes' rows have
 * been written.
 */
#include "documents/OrderLinks.h"

#include <QDate>
#include <algorithm>

#include "documents/DocConversion.h"
#include "documents/DocHeaderRow.h"
#include "platform/db/Query.h"
#include "shell/common/TypedInput.h"
#include "shell/common/temp.h"

namespace {

const char* const kDeliveredSql =
    "select sum(sl) as expr1001 from dd_ckmxb where ddbh= :ddbh and spbh= :spbh";
const char* const kOrderedSql =
    "select sum(ddsl) as expr1001 from dd_mxb where ddbh= :ddbh and spbh= :spbh";
const char* const kSetDeliveredSql =
    "update dd_mxb set yjsl= :yjsl,wjsl= :wjsl where ddbh= :ddbh and spbh= :spbh";
// A note without returns may have a null thje; without ifnull its difference would be null and sum
// would pass over the note. Notes of 500 with null and 300 with 50 returned give 750.
const char* const kShippedSql =
    "select sum(je-ifnull(thje,0)) as expr1001 from dd_ckhzb where ddbh= :ddbh";
const char* const kSetShippedSql = "update dd_hzb set fhje= :fhje  where ddbh= :ddbh";

}  // namespace

const DocEditKind& SalesOrderTables() {
  static const DocEditKind kind = [] {
    DocEditKind k;
    k.headerTable = QStringLiteral("dd_hzb");
    k.lineTable = QStringLiteral("dd_mxb");
    k.numberColumn = QStringLiteral("ddbh");
    return k;
  }();
  return kind;
}

double DeliveredQuantity(Connection& conn, const QString& order, const QString& goods) {
  return conn
      .Scalar(QString::fromUtf8(kDeliveredSql),
              {{QStringLiteral("ddbh"), order}, {QStringLiteral("spbh"), goods}})
      .toDouble();
}

// With 10 ordered and 4 delivered, yjsl becomes 4 and wjsl 6. With 12 delivered, yjsl shows 12
// while wjsl stops at 0.
void RelinkOrderLine(Connection& conn, const QString& order, const QString& goods) {
  const Params pair{{QStringLiteral("ddbh"), order}, {QStringLiteral("spbh"), goods}};
  const double ordered = conn.Scalar(QString::fromUtf8(kOrderedSql), pair).toDouble();
  const double delivered = CheckedNumber(DeliveredQuantity(conn, order, goods));
  Params values{{QStringLiteral("yjsl"), delivered},
                {QStringLiteral("wjsl"), std::max(ordered - delivered, 0.0)}};
  values.insert(values.end(), pair.begin(), pair.end());
  conn.Execute(QString::fromUtf8(kSetDeliveredSql), values);
}

double ShippedAmount(Connection& conn, const QString& order) {
  return conn.Scalar(QString::fromUtf8(kShippedSql), {{QStringLiteral("ddbh"), order}}).toDouble();
}

void RelinkShippedAmount(Connection& conn, const QString& order) {
  conn.Execute(QString::fromUtf8(kSetShippedSql),
               {{QStringLiteral("fhje"), CheckedNumber(ShippedAmount(conn, order))},
                {QStringLiteral("ddbh"), order}});
}

// The order's number stays on the line as ddbh, which is how DeliveredQuantity finds the line once
// it is stored; the note's own number goes into xsdh. An outstanding 4 at a price of 2.5 gives an
// amount of 10.
LineSql OutboundLineFromOrderLine() {
  const QString outstanding = NumberOf(QStringLiteral("wjsl")),
                price = NumberOf(QStringLiteral("dj"));
  return FromSourceLine({{QStringLiteral("ddbh"), TextOf(QStringLiteral("ddbh"))},
                         {QStringLiteral("xsdh"), QStringLiteral(":number")}},
                        outstanding, price,
                        QStringLiteral("round_to_decimals(%1*%2,2)").arg(outstanding, price),
                        NumberOf(QStringLiteral("jhdj")));
}

DocHeader ReadOrderHeader(Connection& conn, const QString& order) {
  return ReadStoredHeader(conn, SalesOrderTables(), order);
}

DocHeader OutboundHeaderFromOrder(const DocHeader& order, const QString& number) {
  DocHeader h = order;
  h.source = order.number;
  h.number = number;
  h.date = DateText(QDate::currentDate());
  // The order's payment and delivery terms are not carried over; the note starts with both empty.
  h.payment.clear();
  h.delivery.clear();
  return h;
}
