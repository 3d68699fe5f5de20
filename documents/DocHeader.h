// The header of the document in an editor, as its fields hold it: what the
// family's saves and prints copy onto the lines and into the stored header.
#pragma once

#include <QString>

struct DocHeader {
  QString date;       // Edit1, "yyyy-MM-dd" text as typed
  QString number;     // Edit2, the document's own number
  QString source;     // Edit9 where it names a source document (outbound, purchase, inbound)
  QString partyCode;  // Edit21
  QString partyName;  // Edit3
  QString contact;    // Edit4
  QString phone;      // Edit16
  QString address;    // Edit5
  QString contract;   // Edit19 (the delivery period on quotations)
  QString salesman;   // ComboBox4
  QString remark;     // Edit20
  QString payment;    // ComboBox5 where it holds the payment method
  QString delivery;   // ComboBox6

  // The contract's delivery terms.
  QString place;         // jhdd, the delivery place (its ComboBox5; the payment is in cbfs)
  QString deliveryDate;  // jhrq, Edit9 as free text
};

// The header field a pick list's column is kept in: fkfs, shfs or jhdd.
inline QString DocHeader::*HeaderListField(const QString& column) {
  if (column == QStringLiteral("shfs")) return &DocHeader::delivery;
  if (column == QStringLiteral("jhdd")) return &DocHeader::place;
  return &DocHeader::payment;
}
