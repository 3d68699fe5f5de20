// What ties outbound notes to the sales orders they deliver: an order line's
// delivered and outstanding quantity, an order's shipped amount, an
// outbound line made from an order line, and the order's header as an
// outbound note's fields. The sales order's save, the outbound save, the
// outbound source pick and the order list's conversion share them.
#pragma once

#include <QString>

#include "documents/DocConversion.h"
#include "documents/DocEditKind.h"
#include "documents/DocHeader.h"
#include "platform/db/Connection.h"

class Query;

// The sales order's tables as other kinds read them (header, lines, number),
// for the kinds that cannot name the sales order's own descriptor.
const DocEditKind& SalesOrderTables();

// The sum of sl over every stored outbound line of the order and goods
// (returns not subtracted); 0 when there is none.
double DeliveredQuantity(Connection& conn, const QString& order, const QString& goods);
// Sets yjsl (delivered) and wjsl (ordered - delivered, not below 0) on the
// order's lines of the goods.
void RelinkOrderLine(Connection& conn, const QString& order, const QString& goods);
// The sum of je - thje over the order's outbound notes; 0 when none.
double ShippedAmount(Connection& conn, const QString& order);
// Writes ShippedAmount onto the order's header fhje.
void RelinkShippedAmount(Connection& conn, const QString& order);

// The outbound scratch line of a stored order line under the note number
// (:number): the outstanding quantity wjsl at the line's price, the amount
// rounded to cents; the status is left to the column default.
LineSql OutboundLineFromOrderLine();
// The stored header of the order (empty fields when there is none).
DocHeader ReadOrderHeader(Connection& conn, const QString& order);
// An order's header as an outbound note's fields: today's date, the note
// number, the order as the source.
DocHeader OutboundHeaderFromOrder(const DocHeader& order, const QString& number);
