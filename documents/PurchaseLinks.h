// What ties purchase orders to the sales orders they are made from and to
// the inbound notes that receive them: a purchase line made from an order
// line, the order's header as a purchase order's fields, and a purchase
// line's received and outstanding quantity. The order list's conversion,
// the purchase editor's source pick, the purchase save and the inbound save
// share them.
#pragma once

#include <QString>

#include "documents/DocConversion.h"
#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"

class Query;

// The purchase order's tables as other kinds read them (header, lines,
// number, supplier), for the kinds that cannot name its own descriptor.
const DocEditKind& PurchaseOrderTables();

// The purchase scratch line made from one sales-order line under :number: the
// order's number, customer and goods as they stand on the line, the ordered
// quantity, and the goods' current purchase price (0 for goods no longer on
// file) as price, with quantity x price unrounded as amount. The save puts
// the supplier in place of the customer.
LineSql PurchaseLineFromOrderLine();
// The purchase editor's header for the lines of a sales order: today, cgdh,
// the order as source, its contract, remark and salesman, no supplier yet.
DocHeader PurchaseHeaderFromOrder(const DocHeader& order, const QString& cgdh);

// The sum of sl over every stored inbound line of the purchase order and
// goods (returns not subtracted); 0 when there is none.
double ReceivedQuantity(Connection& conn, const QString& cgdh, const QString& goods);
// A save's lineValues hook for a purchase line: yjsl := ReceivedQuantity,
// wjsl := the quantity the purchase order orders of that goods over all its
// scratch lines less that, never below 0.
void AddPurchaseProgress(Connection& conn, const QString& cgdh, const Query& line, Params& values);
// Sets yjsl := ReceivedQuantity and wjsl := the purchase order's ordered
// quantity of the goods (over all its stored lines) less that, never below
// 0, on the purchase order's lines of the goods. Nothing for an empty cgdh.
void RelinkPurchaseLine(Connection& conn, const QString& cgdh, const QString& goods);

// The inbound scratch line of one stored purchase line under the note's
// number (:number): the line's party and goods, quantity := the outstanding
// wjsl, amount := RoundToDecimals(wjsl x dj, 2).
LineSql InboundLineFromPurchaseLine();
// A purchase order's header as an inbound note's fields: today's date, the
// note number, the purchase order as the source.
DocHeader InboundHeaderFromPurchase(const DocHeader& purchase, const QString& number);
